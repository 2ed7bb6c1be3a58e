#include "app/widgets/settings_panel.h"

#include "app/base/messages.h"
#include "app/widgets/numeric_edit.h"
#include "core/common/display_format.h"
#include "core/settings/setup_fields.h"
#include "store/settings_store.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace nettora {

namespace {

enum class RowKind { Percent, Money, Rate8020, YesNo };

struct RowDefinition {
    SetupField field;
    RowKind kind;
    const char* control; // the field's control, or the pair's first button
    const char* second; // the pair's second button
    const char* label;
};

// The panel's rows, each with the control names the windows have always
// used for it.
constexpr RowDefinition kRows[] = {
    { SetupField::PensionCont, RowKind::Percent, "numPenContPerc", nullptr, "Employee pension contribution" },
    { SetupField::EmployerPenCont, RowKind::Percent, "numPenPercentage", nullptr, "Employer's pension contribution" },
    { SetupField::EmployeeUIF, RowKind::Percent, "numEmpEUIF", nullptr, "Employee UIF portion" },
    { SetupField::EmployerUIF, RowKind::Percent, "numEmpRUIF", nullptr, "Employer UIF portion" },
    { SetupField::SkillLevy, RowKind::Percent, "numSkillPercent", nullptr, "Skills levy" },
    { SetupField::ProvCont, RowKind::Percent, "numProvContPerc", nullptr, "Employee provident contribution" },
    { SetupField::EmployerProvCont, RowKind::Percent, "numCCProvContPerc", nullptr,
        "Employer's provident contribution" },
    { SetupField::UIFLimit, RowKind::Money, "numUIFLimit", nullptr, "UIF monthly limit" },
    { SetupField::TAIncRate8020, RowKind::Rate8020, "optTAIncRate80", "optTAIncRate20",
        "Travel allowance inclusion rate" },
    { SetupField::CompCarFBRate8020, RowKind::Rate8020, "optCompCarFBRate80", "optCompCarFBRate20",
        "Company car fringe benefit rate" },
    { SetupField::CompCarMPYesNo, RowKind::YesNo, "optCompCarMPYes", "optCompCarMPNo",
        "Company car has maintenance plan" },
};

const RowDefinition& rowFor(SetupField field)
{
    return *std::find_if(
        std::begin(kRows), std::end(kRows), [field](const RowDefinition& r) { return r.field == field; });
}

// The fields whose emptied text becomes 0 when the user leaves them, in the
// windows that ask for it.
bool zeroWhenLeftEmpty(SetupField field)
{
    switch (field) {
    case SetupField::PensionCont:
    case SetupField::EmployerPenCont:
    case SetupField::EmployeeUIF:
    case SetupField::EmployerUIF:
    case SetupField::SkillLevy:
        return true;
    default:
        return false;
    }
}

} // namespace

SettingsPanel::SettingsPanel(QString settingsPath, std::span<const SetupField> fields, LeaveRule rule, QWidget* parent)
    : OverlayPanel<QGroupBox>(QStringLiteral("Setup"), parent)
    , settingsPath_(std::move(settingsPath))
    , fields_(fields.begin(), fields.end())
{
    setObjectName(QStringLiteral("fraSetup"));
    setAutoFillBackground(true); // covers the window's controls beneath it
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    for (SetupField f : fields_) {
        const RowKind kind = rowFor(f).kind;
        if (kind == RowKind::Percent || kind == RowKind::Money)
            addNumberRow(f, rule);
        else
            addChoiceRow(f);
    }
    okButton_ = new QPushButton(QStringLiteral("O&K"), this);
    okButton_->setObjectName(QStringLiteral("cmdSetupOK"));
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cmdSetupCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : { okButton_, cancelButton_ }) {
        b->setAutoDefault(true);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, nextRow_, 0, 1, 3);
    setDefaultButton(okButton_);
    setEscapeButton(cancelButton_);
    connect(okButton_, &QPushButton::clicked, this, &SettingsPanel::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &SettingsPanel::cancel);
    showValues();
    hide();
}

SettingsPanel* SettingsPanel::forSalaryPackage(const QString& settingsPath, QWidget* parent)
{
    return new SettingsPanel(settingsPath, salaryPackageSetupFields(), LeaveRule::EmptyBecomesZero, parent);
}

SettingsPanel* SettingsPanel::forPayPeriod(const QString& settingsPath, QWidget* parent)
{
    return new SettingsPanel(settingsPath, payPeriodSetupFields(), LeaveRule::KeepEmpty, parent);
}

void SettingsPanel::addNumberRow(SetupField field, LeaveRule rule)
{
    const RowDefinition& s = rowFor(field);
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* edit = new NumericEdit(this);
    edit->setObjectName(QString::fromLatin1(s.control));
    // The limit is an amount of rand and shows grouped, as the reports print
    // it ("14 872.00").
    edit->setDisplayPattern(s.kind == RowKind::Percent
            ? QStringLiteral("0.000")
            : QString::fromLatin1(pattern::kMoney.data(), static_cast<qsizetype>(pattern::kMoney.size())));
    edit->setZeroWhenLeftEmpty(rule == LeaveRule::EmptyBecomesZero && zeroWhenLeftEmpty(field));
    // The same range the settings file is held to, so the panel never saves
    // a value the next reading would refuse.
    edit->setLowerLimit(0.0);
    edit->setUpperLimit(s.kind == RowKind::Percent ? 100.0 : setupfield::kLargestUifLimit);
    connect(edit, &NumericEdit::rejected, this, [this, field](double v) {
        Messages::show(this,
            QStringLiteral("%1 %2.").arg(
                QString::fromLatin1(rowFor(field).label), QString::fromStdString(setupValueProblem(field, v))),
            {}, QMessageBox::Warning);
    });
    auto* label = new QLabel(QString::fromLatin1(s.label), this);
    label->setBuddy(edit);
    grid->addWidget(label, nextRow_, 0);
    grid->addWidget(edit, nextRow_, 1);
    grid->addWidget(
        new QLabel(s.kind == RowKind::Percent ? QStringLiteral("%") : QStringLiteral("R"), this), nextRow_, 2);
    ++nextRow_;
    connect(edit, &NumericEdit::unreadable, this, [this, field](const QString& why) {
        Messages::show(this, QStringLiteral("%1: %2").arg(QString::fromLatin1(rowFor(field).label), why), {},
            QMessageBox::Warning);
    });
    // Text the field would refuse leaves the working value at what the field
    // last took.
    connect(edit, &NumericEdit::valueChanged, this,
        [this, field, edit](double v) { setValue(field, edit->holdsAcceptableEntry() ? v : edit->acceptedValue()); });
    numbers_.push_back({ field, edit });
}

void SettingsPanel::addChoiceRow(SetupField field)
{
    const RowDefinition& s = rowFor(field);
    auto* grid = static_cast<QGridLayout*>(layout());
    // Each pair sits in its own box, so choosing in one pair leaves the
    // others alone.
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const bool rate = s.kind == RowKind::Rate8020;
    auto* first = new QRadioButton(rate ? QStringLiteral("80%") : QStringLiteral("Yes"), box);
    auto* second = new QRadioButton(rate ? QStringLiteral("20%") : QStringLiteral("No"), box);
    first->setObjectName(QString::fromLatin1(s.control));
    second->setObjectName(QString::fromLatin1(s.second));
    first->setChecked(true);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    // The answers alone ("80%", "20%") do not say what they answer.
    const QString question = QString::fromLatin1(s.label).remove(QLatin1Char(':')).trimmed();
    box->setAccessibleName(question);
    for (QRadioButton* b : { first, second })
        b->setAccessibleDescription(question);
    grid->addWidget(new QLabel(QString::fromLatin1(s.label), this), nextRow_, 0);
    grid->addWidget(box, nextRow_, 1, 1, 2);
    ++nextRow_;
    // Only a choice of the user changes the working value: showing a stored
    // value checks a button without a click.
    const double firstValue = rate ? 0.8 : 1.0;
    const double secondValue = rate ? 0.2 : 0.0;
    connect(first, &QRadioButton::clicked, this, [this, field, firstValue] { setValue(field, firstValue); });
    connect(second, &QRadioButton::clicked, this, [this, field, secondValue] { setValue(field, secondValue); });
    choices_.push_back({ field, first, second });
}

void SettingsPanel::setValue(SetupField field, double value)
{
    setSetupNumber(values_, field, value);
    emit valuesChanged();
}

SetupValues SettingsPanel::defaultRates()
{
    SetupValues v;
    v.taIncRate8020 = 0.8;
    v.compCarFBRate8020 = 0.8;
    v.compCarMPYesNo = false;
    return v;
}

bool SettingsPanel::loadSetup()
{
    SetupValues read = values_;
    const QString problem = LoadSetup(settingsPath_, fields_, read);
    if (!problem.isEmpty()) {
        // What the window calculates with is what the panel shows, and the
        // window says so for as long as it lasts.
        values_ = defaultRates();
        showValues();
        setUsingDefaults(true);
        emit valuesChanged();
        Messages::error(window(), problem);
        return false;
    }
    values_ = read;
    showValues();
    setUsingDefaults(false);
    emit valuesChanged();
    return true;
}

void SettingsPanel::setUsingDefaults(bool inUse)
{
    if (usingDefaults_ == inUse)
        return;
    usingDefaults_ = inUse;
    emit defaultRatesInUseChanged(inUse);
}

void SettingsPanel::showValues()
{
    // The fields show the stored figures in their patterns while the working
    // copy keeps the figures exactly as stored.
    for (const NumberRow& row : numbers_) {
        const QSignalBlocker block(row.edit);
        row.edit->setValue(setupNumber(values_, row.field));
    }
    for (const ChoiceRow& row : choices_) {
        const double v = setupNumber(values_, row.field);
        if (row.field == SetupField::CompCarMPYesNo)
            (v != 0.0 ? row.first : row.second)->setChecked(true);
        else if (v == 0.2)
            row.second->setChecked(true);
        else
            // 0.8, and any other stored share, shows the first button; the
            // working value stays what was stored until the user chooses.
            row.first->setChecked(true);
    }
}

void SettingsPanel::setLockedWhileOpen(const QList<QWidget*>& controls)
{
    locked_.clear();
    for (QWidget* w : controls)
        locked_.append(w);
}

void SettingsPanel::open()
{
    // Only the controls enabled now are switched off, and only they come
    // back on: one the window had switched off stays off.
    if (!isVisible()) {
        disabledByOpening_.clear();
        for (const auto& w : locked_)
            if (w && w->isEnabled()) {
                w->setEnabled(false);
                disabledByOpening_.append(w);
            }
    }
    whenOpened_ = values_;
    showOverWindow(numbers_.empty() ? static_cast<QWidget*>(okButton_) : numbers_.front().edit);
}

void SettingsPanel::unlock()
{
    for (const auto& w : disabledByOpening_)
        if (w)
            w->setEnabled(true);
    disabledByOpening_.clear();
    hideFromWindow();
}

void SettingsPanel::cancel()
{
    if (isVisible()) {
        values_ = whenOpened_;
        showValues();
        emit valuesChanged();
    }
    unlock();
}

bool SettingsPanel::confirm()
{
    // A figure still refused is never saved: its field says why again.
    for (const auto& n : numbers_)
        if (!n.edit->holdsAcceptableEntry() && !n.edit->finishEditing())
            return false;
    // The working copy is what the window calculates with, so it is what is
    // kept: saved and calculated figures never differ.
    const QString problem = SaveSetup(settingsPath_, fields_, values_);
    if (!problem.isEmpty()) {
        Messages::error(window(), problem);
        return false;
    }
    setUsingDefaults(false);
    unlock();
    // The panel disappears from the screen before the window recalculates.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    emit saved();
    return true;
}

} // namespace nettora
