#include "store/calculation_file.h"

#include "core/common/number_text.h"
#include "store/output_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <charconv>
#include <cmath>

namespace nettora {

namespace {

// What marks a file as a calculation of this program, and the version of its
// layout this program writes and reads.
const QString kFileKind = QStringLiteral("Nettora 2015 calculation");
constexpr int kFileVersion = 1;
// A calculation is a few hundred bytes; anything far larger is no
// calculation of ours and is not read into memory.
constexpr qint64 kLargestFile = qint64 { 4 } * 1024 * 1024;

QString shownName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// A number as a JSON number when the text is a plain number the command
// line reads to the same double; any other text as a string.
QJsonValue jsonOf(const std::string& text)
{
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (!text.empty() && error == std::errc() && stop == end && std::isfinite(value))
        return value;
    return QString::fromStdString(text);
}

std::string textOf(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool() ? "yes" : "no";
    if (v.isDouble())
        return exactText(v.toDouble());
    return v.toString().toStdString();
}

} // namespace

const std::string* SavedCalculation::input(std::string_view option) const
{
    for (const auto& [name, value] : inputs)
        if (name == option)
            return &value;
    return nullptr;
}

QString writeCalculation(const QString& path, const SavedCalculation& c)
{
    // Never over one of the program's own files, nor into its folder.
    if (QString refused = checkOutputFile(path, QStringLiteral("calculation")); !refused.isEmpty())
        return refused;
    QJsonObject inputs;
    for (const auto& [name, value] : c.inputs)
        inputs.insert(QString::fromStdString(name), jsonOf(value));
    QJsonObject root { { QStringLiteral("file"), kFileKind }, { QStringLiteral("version"), kFileVersion },
        { QStringLiteral("calculator"), QString::fromStdString(c.calculator) }, { QStringLiteral("inputs"), inputs } };
    if (!c.registerJson.isEmpty())
        root.insert(QStringLiteral("register"), QJsonDocument::fromJson(c.registerJson).object());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("The calculation could not be saved in %1: %2").arg(path, file.errorString());
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit())
        return QStringLiteral("The calculation could not be saved in %1: %2").arg(path, file.errorString());
    return {};
}

std::variant<SavedCalculation, QString> readCalculation(const QString& path)
{
    const QString name = shownName(path);
    const QString notOne = QStringLiteral("%1 is not a calculation saved by Nettora 2015.").arg(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 could not be opened: %2").arg(name, file.errorString());
    if (file.size() > kLargestFile)
        return notOne;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QStringLiteral("%1 is damaged and cannot be read: %2.").arg(name, error.errorString());
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("file")).toString() != kFileKind)
        return notOne;
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != std::floor(version.toDouble()))
        return QStringLiteral("%1 is damaged and cannot be read: it gives no version.").arg(name);
    if (version.toDouble() > kFileVersion)
        return QStringLiteral("%1 was saved by a later version of Nettora 2015 and cannot be read by this one.")
            .arg(name);
    SavedCalculation c;
    c.calculator = root.value(QStringLiteral("calculator")).toString().toStdString();
    const QJsonValue inputs = root.value(QStringLiteral("inputs"));
    if (c.calculator.empty() || !inputs.isObject())
        return QStringLiteral("%1 is damaged and cannot be read: it names no calculator or no inputs.").arg(name);
    const QJsonObject object = inputs.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isDouble() && !it.value().isString() && !it.value().isBool())
            return QStringLiteral("%1 is damaged and cannot be read: its input %2 is neither a number nor text.")
                .arg(name, it.key());
        c.inputs.emplace_back(it.key().toStdString(), textOf(it.value()));
    }
    const QJsonValue reg = root.value(QStringLiteral("register"));
    if (reg.isObject())
        c.registerJson = QJsonDocument(reg.toObject()).toJson(QJsonDocument::Compact);
    else if (!reg.isUndefined())
        return QStringLiteral("%1 is damaged and cannot be read: its register is not a list of vehicles.").arg(name);
    return c;
}

} // namespace nettora
