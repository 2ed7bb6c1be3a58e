#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include "app/widgets/overlay_panel.h"
#include "core/print/print_record.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace nettora {

// The print-choice panel every calculator window holds: a cyan frame,
// hidden until "&Print" brings it to the front, with "P&rint directly to
// printer" (cmdPD), "&View/Export report" (cmdVR) and a cancel button.
// A window switches on the parts it needs: the name box, the English /
// Afrikaans choice, or its own options (the loan schedule). The window does
// the printing on printDirect / viewReport and calls done() afterwards;
// cancel hides the panel by itself. While shown it keeps the keyboard:
// Enter views the report, Escape cancels.
class PrintPanel final : public OverlayPanel<QFrame> {
    Q_OBJECT
public:
    // The flag-driven windows (salary package, pay periods, quick tax, car
    // allowance, company car) cancel with "&Cancel" (cmdCancel); the
    // business calculators with "C&ancel" (cmdPrintCancel).
    enum class Style { FlagDriven, Business };

    explicit PrintPanel(Style style, QWidget* parent = nullptr);

    // The name box (txtName, at most 50 characters) with its label and hint.
    // The name stays while the window is open.
    QLineEdit* addNameBox(const QString& label = QStringLiteral("Employee name : "),
        const QString& hint = QStringLiteral("(max.50 chrs.)"));
    // "En&glish print" (optEnglish, selected) and "&Afrikaans print"
    // (optAfrikaans).
    void addLanguageChoice();
    // A window's own options, shown above the buttons; the panel takes it.
    void addOptions(QWidget* options);

    // The typed name; empty without a name box.
    QString name() const;
    // The chosen language; empty when neither is selected (or the panel has
    // no language choice).
    std::optional<PrintLanguage> language() const;

    // Controls the window disables while the panel is open; done() and
    // cancel enable again those that were enabled when it opened (a button
    // the window had switched off, company-car Back with one vehicle, stays
    // off).
    void setLockedWhileOpen(const QList<QWidget*>& controls);

    // "&Print": shows the panel in front of the window's other controls,
    // in the middle of the window, with the focus in the name box when there
    // is one.
    void open();
    // The window has finished printing (or failed to): hides the panel and
    // enables the locked controls.
    void done();

    QPushButton* directButton() const { return direct_; }
    QPushButton* viewButton() const { return view_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLineEdit* nameBox() const { return name_; }

signals:
    void printDirect();
    void viewReport();
    void cancelled();

private:
    void setLocked(bool locked);

    QVBoxLayout* extras_ = nullptr;
    QPushButton* direct_ = nullptr;
    QPushButton* view_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QRadioButton* english_ = nullptr;
    QRadioButton* afrikaans_ = nullptr;
    QList<QPointer<QWidget>> locked_;
    QList<QPointer<QWidget>> disabledByOpening_;
    bool isLocked_ = false;
};

} // namespace nettora
