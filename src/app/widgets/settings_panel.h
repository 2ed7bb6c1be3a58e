#pragma once

#include "settings/setup_values.h"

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
// calculation reads it through values(). The panel starts hidden.
class SettingsPanel final : public QGroupBox {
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
    // working copy keeps its values and false is returned: the window stays
    // usable.
    bool loadSetup();

    const SetupValues& values() const { return values_; }
    std::span<const SetupField> fields() const { return fields_; }
    const QString& settingsPath() const { return settingsPath_; }

    // Controls the window disables while the panel is open (its OK,
    // Calculate, Settings, Print ... buttons); "O&K" enables them again.
    void setLockedWhileOpen(QList<QWidget*> controls);

    // "&Settings": shows the panel on top of the window's other controls.
    void open();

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

    QString settingsPath_;
    std::vector<SetupField> fields_;
    SetupValues values_;
    std::vector<NumberRow> numbers_;
    std::vector<ChoiceRow> choices_;
    QList<QPointer<QWidget>> locked_;
    QPushButton* okButton_ = nullptr;
    int nextRow_ = 0;
};

} // namespace nettora
