#include "package/salary_package_window.h"

#include "common/display_format.h"
#include "package/package_windows.h"
#include "package/ra_explained.h"
#include "package/ra_explained_panel.h"
#include "package/sal_package_record.h"
#include "shell/app_context.h"
#include "shell/messages.h"
#include "shell/window_registry.h"
#include "widgets/busy_cursor.h"
#include "widgets/numeric_edit.h"
#include "widgets/print_panel.h"
#include "widgets/report_printing.h"
#include "widgets/settings_panel.h"
#include "widgets/text_edit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace nettora {

namespace {

// Amounts show two decimals with the thousands grouped: 1 500.00.
const QString kAmountPattern = QString::fromLatin1(pattern::kMoney.data(), static_cast<qsizetype>(pattern::kMoney.size()));

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// What a field of the window is: an amount typed in, a whole number typed
// in, a result of Calculate, or a cost-to-company figure that repeats the
// main column's amount on its row.
enum class Cell { Amount, Whole, Result, Mirror };

// Fields and rows that only one direction has.
enum class Only { Both, NetToGross, GrossToNet };

bool belongs(Only only, PackageDirection direction)
{
    return only == Only::Both || (only == Only::NetToGross) == (direction == PackageDirection::NetToGross);
}

// Labels that differ from window to window.
enum class LabelFrom { Text, MainInput, MainResult, SkillsLevy };

using Store = void (*)(PackageInputs&, double);
using ReadBack = double (*)(const PackageInputs&);

template <auto Member> void store(PackageInputs& in, double value)
{
    in.*Member = value;
}

template <auto Member> double readBack(const PackageInputs& in)
{
    return static_cast<double>(in.*Member);
}

// Whole numbers are only stored once they are within their field's limits,
// so they always fit the working value.
void storeAge(PackageInputs& in, double value)
{
    in.age = static_cast<std::int16_t>(value);
}

void storeBeneficiaries(PackageInputs& in, double value)
{
    in.beneficiaries = static_cast<int>(value);
}

struct Slot {
    const char* name = nullptr; // the control; none when the cell is empty
    Cell cell = Cell::Amount;
    Store store = nullptr; // where a typed figure goes
    double PackageFields::*result = nullptr; // what Calculate shows here
    ReadBack corrected = nullptr; // an input that Calculate may correct
    int highest = 0; // whole numbers: from 0 to this
    const char* outOfRange = nullptr; // and the message when outside
    Only only = Only::Both;
};

struct Row {
    LabelFrom labelFrom = LabelFrom::Text;
    const char* label = nullptr;
    Slot main;
    Slot cost; // the cost-to-company column
    Only only = Only::Both;
    bool lineAbove = false;
    bool directiveBelow = false; // the R/A directive's Yes / No
};

// The window from the age down to the tax deduction; the other expenses
// and the totals follow.
const Row kRows[] = {
    { .label = "Taxpayer's age",
        .main = { .name = "numAge",
            .cell = Cell::Whole,
            .store = storeAge,
            .highest = 150,
            .outOfRange = "Taxpayer's age must be a whole number from 0 to 150." },
        .cost = {} },
    { .labelFrom = LabelFrom::MainInput,
        .main = { .name = "numNetMonSalReq", .store = store<&PackageInputs::mainAmount> },
        .cost = { .name = "numCCNetMonSalReq", .cell = Cell::Mirror, .only = Only::GrossToNet } },
    { .label = "Company car value",
        .main = { .name = "numCompCar", .store = store<&PackageInputs::carValue> },
        .cost = { .name = "numCCCompCar", .store = store<&PackageInputs::employerCarCost> } },
    { .label = "Travel allowance",
        .main = { .name = "numTravAll", .store = store<&PackageInputs::travelAllowance> },
        .cost = { .name = "numCCTravAll", .cell = Cell::Mirror } },
    { .label = "Med. aid fund contributions",
        .main = { .name = "numMedAidCont", .store = store<&PackageInputs::medicalAid> },
        .cost = { .name = "numCCMedAidCont", .store = store<&PackageInputs::employerMedicalAid> } },
    { .label = "Med. aid fund beneficiaries",
        .main = { .name = "numPMems",
            .cell = Cell::Whole,
            .store = storeBeneficiaries,
            .corrected = readBack<&PackageInputs::beneficiaries>,
            .highest = 32767,
            .outOfRange = "Med. aid fund beneficiaries must be a whole number from 0 to 32767." },
        .cost = {} },
    { .label = "Other taxable f/benefits",
        .main = { .name = "numOTaxFB", .store = store<&PackageInputs::otherFringeBenefits> },
        .cost = { .name = "numCCOTaxFB", .cell = Cell::Mirror } },
    { .label = "Pension deducted",
        .main = { .name = "numPenDeduct", .cell = Cell::Result, .result = &PackageFields::numPenDeduct },
        .cost = { .name = "numCCPenDeduct", .cell = Cell::Result, .result = &PackageFields::numCCPenDeduct },
        .lineAbove = true },
    { .label = "Provident fund",
        .main = { .name = "numProvFund", .cell = Cell::Result, .result = &PackageFields::numProvFund },
        .cost = { .name = "numCCProvFund", .cell = Cell::Result, .result = &PackageFields::numCCProvFund } },
    // Typed as the contribution, shown after Calculate as the deduction
    // allowed.
    { .label = "R/A ded. (directive?)",
        .main = { .name = "numRADeduct",
            .store = store<&PackageInputs::retirementAnnuity>,
            .corrected = readBack<&PackageInputs::retirementAnnuity> },
        .cost = {},
        .directiveBelow = true },
    { .label = "Medical deductions",
        .main = { .name = "numMedDeduct",
            .store = store<&PackageInputs::medicalDeductions>,
            .corrected = readBack<&PackageInputs::medicalDeductions> },
        .cost = {},
        .only = Only::NetToGross },
    { .label = "UIF contribution",
        .main = { .name = "numUIFCont", .cell = Cell::Result, .result = &PackageFields::numUIFCont },
        .cost = { .name = "numCCUIFCont", .cell = Cell::Result, .result = &PackageFields::numCCUIFCont } },
    { .labelFrom = LabelFrom::SkillsLevy,
        .main = {},
        .cost = { .name = "numCCSkillLev", .cell = Cell::Result, .result = &PackageFields::numCCSkillLev } },
    { .label = "Tax due",
        .main = { .name = "numMAns", .cell = Cell::Result, .result = &PackageFields::numMAns },
        .cost = {} },
    { .label = "Tax credit",
        .main = { .name = "numTaxCredit", .cell = Cell::Result, .result = &PackageFields::numTaxCredit },
        .cost = {} },
    { .label = "Tax deduction",
        .main = { .name = "numTaxDeduct", .cell = Cell::Result, .result = &PackageFields::numTaxDeduct },
        .cost = {} },
};

const Row kTotals[] = {
    { .labelFrom = LabelFrom::MainResult,
        .main = { .name = "numGrossSal", .cell = Cell::Result, .result = &PackageFields::numGrossSal },
        .cost = {},
        .lineAbove = true },
    { .label = "Total cost to company R",
        .main = { .name = "numTotCostComp", .cell = Cell::Result, .result = &PackageFields::numTotCostComp },
        .cost = {} },
};

constexpr int kOtherDeductionRows = 4;

QString indexed(const char* name, int index)
{
    return QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index);
}

// Puts a panel in the middle of the window, on top of its controls.
void centreOver(QWidget* panel)
{
    panel->adjustSize();
    if (QWidget* host = panel->parentWidget())
        panel->move(
            std::max(0, (host->width() - panel->width()) / 2), std::max(0, (host->height() - panel->height()) / 2));
}

} // namespace

// A field of the window with the row definition it was made from.
struct SalaryPackageWindow::Bound {
    const Slot* slot;
    NumericEdit* edit;
};

SalaryPackageWindow::SalaryPackageWindow(AppContext& context, PackageKind kind, QWidget* parent)
    : QWidget(parent)
    , ctx_(context)
    , kind_(kind)
{
    const PackageWindow& w = packageWindow(kind);
    setObjectName(text(w.windowName));
    setWindowTitle(text(w.caption));

    auto* column = new QVBoxLayout(this);
    // The window keeps one size: nothing on it grows or moves.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(3);
    column->addLayout(grid);
    buildFields(grid);
    column->addSpacing(8);
    buildButtons(column);
    buildPanels();
    setTabOrderDownTheColumns();

    // Without the settings file the user has been told which file is at
    // fault; the window still opens and calculates with zero rates.
    settingsPanel_->loadSetup();
}

SalaryPackageWindow::~SalaryPackageWindow() = default;

void SalaryPackageWindow::buildFields(QGridLayout* grid)
{
    const PackageWindow& w = packageWindow(kind_);
    const PackageDirection direction = kind_.direction;
    const int amountWidth = fontMetrics().horizontalAdvance(QStringLiteral("00 000 000 000.00")) + 12;
    int row = 0;

    auto addLabel = [&](const QString& caption, QWidget* buddy, int at) {
        auto* label = new QLabel(caption, this);
        if (buddy)
            label->setBuddy(buddy);
        grid->addWidget(label, at, 0);
        return label;
    };
    auto addLine = [&] {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        grid->addWidget(line, row++, 0, 1, 3);
    };
    auto makeField = [&](const Slot& slot) {
        NumericEdit* edit = slot.cell == Cell::Whole ? new WholeNumberEdit(this) : new NumericEdit(this);
        edit->setObjectName(QString::fromLatin1(slot.name));
        edit->setFixedWidth(amountWidth);
        if (slot.cell != Cell::Whole)
            edit->setDisplayPattern(kAmountPattern);
        if (slot.cell == Cell::Result || slot.cell == Cell::Mirror) {
            // Shown, not typed: Tab passes them by, a click still lets the
            // user select and copy the figure.
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::ClickFocus);
        }
        if (slot.cell == Cell::Whole) {
            edit->setLowerLimit(0);
            edit->setUpperLimit(slot.highest);
            const QString message = QString::fromUtf8(slot.outOfRange);
            connect(edit, &NumericEdit::rejected, this,
                [this, message] { Messages::show(this, message, {}, QMessageBox::Warning); });
        }
        bound_.push_back({ &slot, edit });
        return edit;
    };

    auto* costHeading = new QLabel(QStringLiteral("Cost to company"), this);
    QFont bold = costHeading->font();
    bold.setBold(true);
    costHeading->setFont(bold);
    grid->addWidget(costHeading, row++, 2, Qt::AlignRight);

    auto addRow = [&](const Row& r) {
        if (!belongs(r.only, direction))
            return;
        if (r.lineAbove)
            addLine();
        QString caption;
        switch (r.labelFrom) {
        case LabelFrom::Text:
            caption = QString::fromUtf8(r.label);
            break;
        case LabelFrom::MainInput:
            caption = text(w.mainInputLabel);
            break;
        case LabelFrom::MainResult:
            caption = text(w.mainResultLabel);
            break;
        case LabelFrom::SkillsLevy:
            caption = text(w.skillsLevyLabel);
            break;
        }
        NumericEdit* main = nullptr;
        NumericEdit* cost = nullptr;
        if (r.main.name) {
            main = makeField(r.main);
            grid->addWidget(main, row, 1);
            if (r.main.store)
                mainColumnInputs_.push_back(main);
        }
        if (r.cost.name && belongs(r.cost.only, direction)) {
            cost = makeField(r.cost);
            grid->addWidget(cost, row, 2);
            if (r.cost.store)
                costColumnInputs_.push_back(cost);
        }
        addLabel(caption, main ? main : cost, row);
        ++row;

        if (main && r.main.store) {
            const Slot* slot = &r.main;
            NumericEdit* mirror = cost && r.cost.cell == Cell::Mirror ? cost : nullptr;
            connect(main, &NumericEdit::valueChanged, this, [this, slot, main, mirror](double v) {
                // A whole number outside its limits is not stored; Calculate
                // refuses until it is corrected.
                if (slot->cell == Cell::Whole && !main->isWithinLimits(v))
                    return;
                slot->store(inputs_, v);
                if (mirror)
                    mirror->setValue(v);
            });
        }
        if (cost && r.cost.store) {
            const Slot* slot = &r.cost;
            connect(cost, &NumericEdit::valueChanged, this, [this, slot](double v) { slot->store(inputs_, v); });
        }

        if (r.directiveBelow) {
            auto* box = new QWidget(this);
            auto* pair = new QHBoxLayout(box);
            pair->setContentsMargins(0, 0, 0, 0);
            directiveYes_ = new QRadioButton(QStringLiteral("&Yes"), box);
            directiveYes_->setObjectName(QStringLiteral("Option3_0"));
            directiveNo_ = new QRadioButton(QStringLiteral("&No"), box);
            directiveNo_->setObjectName(QStringLiteral("Option3_1"));
            directiveNo_->setChecked(true);
            pair->addWidget(directiveYes_);
            pair->addWidget(directiveNo_);
            pair->addStretch(1);
            grid->addWidget(box, row++, 1);
            mainColumnInputs_.push_back(directiveYes_);
            mainColumnInputs_.push_back(directiveNo_);
            connect(directiveYes_, &QRadioButton::toggled, this, [this](bool yes) {
                inputs_.hasDirective = yes;
                tabToTheChosenDirective();
            });
            tabToTheChosenDirective();
        }
    };

    for (const Row& r : kRows)
        addRow(r);

    // Other expenses: a description and an amount, which the cost-to-company
    // column takes over until the user types the company's own figure.
    addLine();
    auto* heading = new QLabel(QStringLiteral("Other Expenses :"), this);
    heading->setFont(bold);
    grid->addWidget(heading, row++, 0);
    for (int i = 0; i < kOtherDeductionRows; ++i) {
        const auto at = static_cast<std::size_t>(i);
        auto* description = new TextEdit(32767, this);
        description->setObjectName(indexed("txtOtherDet", i));
        auto* amount = new NumericEdit(this);
        amount->setObjectName(indexed("numOtherDet", i));
        amount->setFixedWidth(amountWidth);
        amount->setDisplayPattern(kAmountPattern);
        auto* employer = new NumericEdit(this);
        employer->setObjectName(indexed("numOtherDetCC", i));
        employer->setFixedWidth(amountWidth);
        employer->setDisplayPattern(kAmountPattern);
        grid->addWidget(description, row, 0);
        grid->addWidget(amount, row, 1);
        grid->addWidget(employer, row, 2);
        ++row;
        mainColumnInputs_.push_back(description);
        mainColumnInputs_.push_back(amount);
        costColumnInputs_.push_back(employer);
        connect(description, &QLineEdit::textChanged, this,
            [this, at](const QString& t) { inputs_.otherDeductions[at].description = t.toStdString(); });
        connect(amount, &NumericEdit::valueChanged, this, [this, at, employer](double v) {
            setOtherDeductionAmount(inputs_, at, v);
            employer->setValue(v);
        });
        connect(employer, &NumericEdit::valueChanged, this,
            [this, at](double v) { inputs_.otherDeductions[at].employerAmount = v; });
    }

    for (const Row& r : kTotals)
        addRow(r);

    // The company-car notice: shown only after a Calculate that finds a car
    // with no running cost entered. Its place is kept while it is hidden so
    // the window does not change size.
    onceOffBefore_ = new QLabel(QStringLiteral("(plus a \"once-off\" cost of R"), this);
    onceOff_ = new NumericEdit(this);
    onceOff_->setObjectName(QStringLiteral("numOnceOff"));
    onceOff_->setFixedWidth(amountWidth);
    onceOff_->setDisplayPattern(kAmountPattern);
    onceOff_->setReadOnly(true);
    onceOff_->setFocusPolicy(Qt::ClickFocus);
    onceOffAfter_
        = new QLabel(QStringLiteral("for the company car and this does not include fuel, maintenance etc)."), this);
    grid->addWidget(onceOffBefore_, row, 0, Qt::AlignRight);
    grid->addWidget(onceOff_, row++, 1);
    grid->addWidget(onceOffAfter_, row++, 0, 1, 3);
    for (QWidget* notice : { static_cast<QWidget*>(onceOffBefore_), static_cast<QWidget*>(onceOff_),
             static_cast<QWidget*>(onceOffAfter_) }) {
        QSizePolicy keep = notice->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        notice->setSizePolicy(keep);
        notice->hide();
    }
}

void SalaryPackageWindow::buildButtons(QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Enter on a button that has the focus presses that button; Enter
        // anywhere else in the window means Calculate.
        b->setAutoDefault(true);
        row->addWidget(b);
        return b;
    };
    ok_ = button("cmdOk", QStringLiteral("&OK"));
    calculate_ = button("cmdCalculate", QStringLiteral("&Calculate"));
    settings_ = button("cmdSettings", QStringLiteral("&Settings"));
    raExplained_ = button("cmdRAExpl", QStringLiteral("&R/A Explained"));
    print_ = button("cmdPrint", QStringLiteral("&Print"));
    calculate_->setDefault(true);
    column->addLayout(row);

    connect(ok_, &QPushButton::clicked, this, [this] { closeCalculatorWindow(this); });
    connect(calculate_, &QPushButton::clicked, this, &SalaryPackageWindow::calculate);
    connect(settings_, &QPushButton::clicked, this, &SalaryPackageWindow::openSettings);
    connect(raExplained_, &QPushButton::clicked, this, &SalaryPackageWindow::explainRetirementAnnuity);
    connect(print_, &QPushButton::clicked, this, &SalaryPackageWindow::print);
}

void SalaryPackageWindow::buildPanels()
{
    // The panels lie over the fields, outside the window's layout.
    settingsPanel_ = SettingsPanel::forSalaryPackage(ctx_.settingsDatabase(), this);
    settingsPanel_->setLockedWhileOpen({ ok_, calculate_, settings_, print_, raExplained_ });
    connect(settingsPanel_, &SettingsPanel::saved, this, &SalaryPackageWindow::calculate);

    raPanel_ = new RAExplainedPanel(this);

    printPanel_ = new PrintPanel(PrintPanel::Style::FlagDriven, this);
    printPanel_->addNameBox();
    // "&Print" stays usable: pressing it again recalculates.
    printPanel_->setLockedWhileOpen({ ok_, calculate_, settings_, raExplained_ });
    connect(printPanel_, &PrintPanel::printDirect, this, [this] { printTo(ReportDestination::Printer); });
    connect(printPanel_, &PrintPanel::viewReport, this, [this] { printTo(ReportDestination::Preview); });
}

void SalaryPackageWindow::setTabOrderDownTheColumns()
{
    std::vector<QWidget*> chain = mainColumnInputs_;
    chain.insert(chain.end(), costColumnInputs_.begin(), costColumnInputs_.end());
    chain.insert(chain.end(), { ok_, calculate_, settings_, raExplained_, print_ });
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void SalaryPackageWindow::tabToTheChosenDirective()
{
    // Tab stops once at the pair, on the answer chosen; the arrow keys move
    // between the two.
    const bool yes = directiveYes_->isChecked();
    directiveYes_->setFocusPolicy(yes ? Qt::StrongFocus : Qt::ClickFocus);
    directiveNo_->setFocusPolicy(yes ? Qt::ClickFocus : Qt::StrongFocus);
}

void SalaryPackageWindow::keyPressEvent(QKeyEvent* event)
{
    // Calculate is the default button: Enter that no field or button took
    // runs it, unless a panel has it switched off.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && calculate_->isEnabled()) {
        event->accept();
        calculate();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SalaryPackageWindow::acceptWholeNumbers()
{
    for (const Bound& b : bound_) {
        if (b.slot->cell == Cell::Whole && !b.edit->isWithinLimits(b.edit->value())) {
            // Says why and puts the focus back on the field.
            b.edit->finishEditing();
            return false;
        }
    }
    return true;
}

bool SalaryPackageWindow::calculate()
{
    if (!acceptWholeNumbers())
        return false;
    {
        BusyCursor busy;
        last_ = calculatePackage(inputs_, settingsPanel_->values(), kind_, last_);
        showResults();
        if (last_.incomeTax)
            ctx_.state.incomeTax = *last_.incomeTax;
        if (raPanel_->isVisible())
            raPanel_->setLines(raExplainedLines(last_, kind_.period));
    }
    if (!last_.message.empty())
        Messages::show(this, QString::fromStdString(last_.message));
    return true;
}

void SalaryPackageWindow::showResults()
{
    const PackageFields& f = last_.fields;
    for (const Bound& b : bound_) {
        if (b.slot->result)
            b.edit->setValue(f.*(b.slot->result));
        else if (b.slot->corrected)
            // Setting the field stores it again, so the working value is
            // what the field now shows.
            b.edit->setValue(b.slot->corrected(last_.correctedInputs));
    }
    onceOff_->setValue(f.numOnceOff);
    onceOffBefore_->setVisible(f.onceOffShown);
    onceOff_->setVisible(f.onceOffShown);
    onceOffAfter_->setVisible(f.onceOffShown);
}

void SalaryPackageWindow::openSettings()
{
    settingsPanel_->open();
}

void SalaryPackageWindow::explainRetirementAnnuity()
{
    raPanel_->setLines(raExplainedLines(last_, kind_.period));
    raPanel_->open();
}

void SalaryPackageWindow::print()
{
    if (!calculate())
        return;
    centreOver(printPanel_);
    printPanel_->open();
    printPanel_->nameBox()->setFocus(Qt::OtherFocusReason);
}

void SalaryPackageWindow::printTo(ReportDestination destination)
{
    const PackageWindow& w = packageWindow(kind_);
    const PrintRecord record = salPackageRecord(kind_, last_, printPanel_->name().toStdString());
    // A failed write or run has told the user; the window keeps its figures
    // and the panel closes as after a print.
    printRecord(ctx_, record, text(w.reportTemplate), text(w.previewTitle), destination, this);
    printPanel_->done();
}

} // namespace nettora
