// The settings loader on the values of a damaged Settings.db: each rate of
// table Setup holds whatever another program or a hand edit left there --
// nothing, a whole number, a real, a text, bytes. The loader takes the row
// or refuses the file with one line naming the field; what it takes is a
// rate the Setup panel could have saved.
#include "core/settings/setup_values.h"
#include "fuzz_support.h"
#include "store/settings_store.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <vector>

namespace {

using namespace nettora;

constexpr SetupField kEveryField[] = { SetupField::PensionCont, SetupField::EmployerPenCont, SetupField::EmployeeUIF,
    SetupField::EmployerUIF, SetupField::SkillLevy, SetupField::ProvCont, SetupField::EmployerProvCont,
    SetupField::UIFLimit, SetupField::TAIncRate8020, SetupField::CompCarFBRate8020, SetupField::CompCarMPYesNo };

// The damaged file, and the connection of "another program" that writes
// its values.
QString settingsFile()
{
    static const QString path = [] {
        fuzz::startQt();
        const QString copy = fuzz::scratchFolder() + QStringLiteral("/Settings.db");
        QFile::copy(fuzz::programFolder() + QStringLiteral("/Settings.db"), copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(copy);
        if (!db.open())
            fuzz::fail("cannot open the copy of Settings.db");
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        q.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        return copy;
    }();
    return path;
}

QVariant damagedValue(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return QVariant(); // NULL
    case 1:
        return QVariant(static_cast<qlonglong>(in.ConsumeIntegral<std::int64_t>()));
    case 2: {
        // Any bit pattern: infinities and NaN among them.
        const auto bits = in.ConsumeIntegral<std::uint64_t>();
        double d = 0.0;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    case 3:
        return QVariant(in.ConsumeFloatingPointInRange(-1000.0, 1.0e7));
    case 4:
        return QVariant(QString::fromUtf8(in.ConsumeRandomLengthString(40)));
    default: {
        const std::string bytes = in.ConsumeRandomLengthString(40);
        return QVariant(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    }
}

void checkLoaded(const QString& path, std::span<const SetupField> fields)
{
    SetupValues values;
    const QString problem = LoadSetup(path, fields, values);
    if (!problem.isEmpty()) {
        if (problem.contains(u'\n') || problem.contains(u'\r'))
            fuzz::fail("a refusal on two lines: " + problem.toStdString());
        return;
    }
    for (const SetupField f : fields) {
        if (f == SetupField::CompCarMPYesNo)
            continue;
        if (const std::string why = setupValueProblem(f, setupNumber(values, f)); !why.empty())
            fuzz::fail("loaded a value the panel could not have saved: " + why);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = settingsFile();
    FuzzedDataProvider in(data, size);
    QStringList assignments;
    std::vector<QVariant> values;
    for (const SetupField f : kEveryField) {
        const auto name = setupColumn(f);
        assignments << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral(" = ?");
        values.push_back(damagedValue(in));
    }
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("damage")));
        q.prepare(QStringLiteral("UPDATE Setup SET %1").arg(assignments.join(QStringLiteral(", "))));
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            fuzz::fail("the damage could not be written");
    }
    checkLoaded(path, salaryPackageSetupFields());
    checkLoaded(path, payPeriodSetupFields());
    return 0;
}
