// The help library of the desktop program (see help_library.h): loaded the
// first time the help is asked for.
#include "app/shell/help_library.h"

#include "app/shell/help_window.h"

namespace nettora {

namespace {

class Library final : public HelpLibrary {
public:
    QWidget* openHelpWindow(const QString& documentPath) override
    {
        auto* help = new HelpWindow(documentPath);
        help->showAndLoad();
        return help;
    }
};

} // namespace

} // namespace nettora

extern "C" Q_DECL_EXPORT nettora::HelpLibrary* nettoraHelpLibrary()
{
    static nettora::Library library;
    return &library;
}
