#pragma once

#include <QString>

namespace nettora {

// The program's version as the caption and the About box show it: the minor
// number with at least two digits and the revision with at least three,
// padded with leading zeros and never cut (1.4.0 -> "1.04.000",
// 2.10.123 -> "2.10.123").
QString versionText(int major, int minor, int revision);

// The version this program was built as.
QString programVersionText();

// The main window's caption: "Nettora 2015 Ver: " with the version, then a
// fixed notice.
QString mainWindowCaption(const QString& version);

} // namespace nettora
