#pragma once

#include "app/widgets/overlay_panel.h"
#include "core/settings/setup_values.h"

#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <QString>

#include <span>
#include <vector>

class QAbstractButton;
class QPushButton;
class QRadioButton;

namespace nettora {

class NumericEdit;

// The "Setup" panel of a calculator window: the company's adjustable rates
// of table Setup, read when the window opens and written back by "O&K".
// The panel holds the window's working copy of the rates; every edit and
// every choice of an option button changes it at once, and the window's
// calculation reads it through values(). The panel starts hidden. While
// shown it keeps the keyboard: Enter means "O&K", Escape means "&Cancel".
class SettingsPanel final : public OverlayPanel<QGroupBox> {
    Q_OBJECT
public:
    // What leaving one of the pension, UIF and levy fields does: nothing
    // more than showing the figure tidily, or also turning an emptied field
    // into 0 (the salary-package windows).
    enum class LeaveRule { KeepEmpty, EmptyBecomesZero };

    SettingsPanel(QString settingsPath, std::span<const SetupField> fields, LeaveRule rule, QWidget* parent = nullptr);

    // The panels of the two families of windows that keep settings.
    static SettingsPanel* forSalaryPackage(const QString& settingsPath, QWidget* parent);
    static SettingsPanel* forPayPeriod(const QString& settingsPath, QWidget* parent);

    // Reads the panel's fields from the settings file into the working copy
    // and shows them; the window calls it when it opens. When the file is
    // missing, locked or damaged the user is told, naming the file, the
    // working copy becomes the program's default rates (which the panel
    // then shows), usingDefaultRates() turns true and false is returned: the
    // window stays usable.
    bool loadSetup();

    // The rates a window calculates with when its settings file cannot be
    // read: no fund contributions, UIF or levy, the 80% inclusion rates and
    // no maintenance plan.
    static SetupValues defaultRates();
    // True from a failed loadSetup() until "O&K" has saved to the file.
    bool usingDefaultRates() const { return usingDefaults_; }

    const SetupValues& values() const { return values_; }
    std::span<const SetupField> fields() const { return fields_; }
    const QString& settingsPath() const { return settingsPath_; }

    // Controls the window disables while the panel is open (its OK,
    // Calculate, Settings, Print ... buttons); "O&K" enables them again.
    void setLockedWhileOpen(const QList<QWidget*>& controls);

    // "&Settings": shows the panel on top of the window's other controls.
    void open();

    // "&Cancel" (and Escape): hides the panel without saving, puts back the
    // rates the working copy held when the panel opened and enables the
    // locked controls. The one way out when the file cannot be written.
    void cancel();

    // "O&K": saves the working copy to the settings file, hides the panel,
    // enables the locked controls and emits `saved` (the window then
    // recalculates). When the save fails the user is told, naming the file,
    // and the panel stays open with everything typed, so the user can retry.
    bool confirm();

signals:
    // The working copy changed (an edit or an option button).
    void valuesChanged();
    // "O&K" saved the settings and closed the panel.
    void saved();
    // usingDefaultRates() changed.
    void defaultRatesInUseChanged(bool inUse);

private:
    struct NumberRow {
        SetupField field;
        NumericEdit* edit;
    };
    struct ChoiceRow {
        SetupField field;
        QRadioButton* first; // 80% / Yes
        QRadioButton* second; // 20% / No
    };

    void addNumberRow(SetupField field, LeaveRule rule);
    void addChoiceRow(SetupField field);
    void showValues();
    void setValue(SetupField field, double value);
    void setUsingDefaults(bool inUse);
    void unlock();

    QString settingsPath_;
    std::vector<SetupField> fields_;
    SetupValues values_ = defaultRates();
    SetupValues whenOpened_;
    bool usingDefaults_ = false;
    std::vector<NumberRow> numbers_;
    std::vector<ChoiceRow> choices_;
    QList<QPointer<QWidget>> locked_;
    QList<QPointer<QWidget>> disabledByOpening_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    int nextRow_ = 0;
};

} // namespace nettora
