// The report renderer on any template text, run against the shipped
// print-record database beside the program's own partials: it renders the
// report or refuses the template with a message; it never crashes, hangs or
// grows past its limits.
#include "report/template_renderer.h"
#include "fuzz_support.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace {

using namespace nettora;

QString folder()
{
    static const QString path = [] {
        fuzz::startQt();
        const QString dir = fuzz::scratchFolder();
        const QDir program(fuzz::programFolder());
        for (const QString& name : program.entryList({ QStringLiteral("*.rpi"), QStringLiteral("Crysprin.db") })) {
            QFile::copy(program.filePath(name), dir + u'/' + name);
            QFile::setPermissions(dir + u'/' + name, QFile::ReadOwner | QFile::WriteOwner);
        }
        return dir;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString dir = folder();
    const QString path = dir + QStringLiteral("/Fuzzed.rpt");
    {
        QFile t(path);
        if (!t.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fuzz::fail("cannot write the template");
        t.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const RenderedReport r = renderReportTemplate(path, dir + QStringLiteral("/Crysprin.db"), QDate(2014, 3, 1));
    if (r.error.isEmpty() && r.html.size() > kMaxReportBytes)
        fuzz::fail("a report beyond its limit");
    return 0;
}
