#pragma once

class QString;
class QWidget;

namespace nettora {

// The help window (help_window.h) and what only it needs, Qt Pdf and its
// widgets (with Qt Network under them), in a library of its own
// (nettora-help.so, beside the program in the build folder, in the library
// folder of an install) that the program loads the first time the help is
// asked for, so that start-up never loads them.
class HelpLibrary {
public:
    virtual ~HelpLibrary() = default;
    // A new help window on the document at documentPath, shown and loading
    // it; it deletes itself when closed.
    virtual QWidget* openHelpWindow(const QString& documentPath) = 0;
};

inline constexpr const char* kHelpLibraryFile = "nettora-help.so";
// The name of the function the library gives itself by.
inline constexpr const char* kHelpLibraryEntry = "nettoraHelpLibrary";

} // namespace nettora
