/*
 * Puts together the version number and the main window's caption, which takes the finished version
 * text.
 */
#include "app/shell/version_text.h"

namespace nettora {

QString versionText(int major, int minor, int revision)
{
    // The widths are minimums: 3, 7 and 12 give "3.07.012".
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 3, 10, QLatin1Char('0'));
}

QString programVersionText()
{
    return versionText(NETTORA_VERSION_MAJOR, NETTORA_VERSION_MINOR, NETTORA_VERSION_PATCH);
}

QString mainWindowCaption(const QString& version)
{
    return QStringLiteral("Nettora 2015 Ver: ") + version
        + QStringLiteral("  -  tax year 1 March 2014 to 28 February 2015");
}

} // namespace nettora
