/*
 * Makes a print dialog that reads as a printer setup. A small helper object attached to the dialog
 * rewrites its title and button, once at the start and again whenever an event suggests that the
 * dialog has reset them.
 */
#include "app/shell/printer_setup.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QPrintDialog>
#include <QPushButton>

namespace nettora {

namespace {

// The print dialog names its confirming button "Print" again whenever it
// is shown or another printer is chosen; this puts "OK" back each time.
class SetupWording final : public QObject {
public:
    // The dialog is the parent and so deletes this object, which keeps dialog_ valid while events
    // arrive.
    explicit SetupWording(QPrintDialog* dialog)
        : QObject(dialog)
        , dialog_(dialog)
    {
        dialog->installEventFilter(this);
        apply();
    }

    void apply() const
    {
        dialog_->setWindowTitle(QStringLiteral("Printer Setup"));
        for (QDialogButtonBox* box : dialog_->findChildren<QDialogButtonBox*>()) {
            if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
                // A label that is already right is left alone, so that answering a layout request
                // does not bring on another.
                if (ok->text() != QLatin1String("OK"))
                    ok->setText(QStringLiteral("OK"));
                ok->setToolTip(QStringLiteral("Direct printing will use this printer"));
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dialog_ && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest))
            apply();
        // The event goes on to the dialog, which still has to act on it.
        return false;
    }

private:
    QPrintDialog* dialog_;
};

} // namespace

std::unique_ptr<QPrintDialog> makePrinterSetupDialog(QPrinter& printer, QWidget* parent)
{
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    // This replaces the whole set of options, so those not named here are off.
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Not a leak: the dialog owns it.
    new SetupWording(dialog.get());
    return dialog;
}

} // namespace nettora
