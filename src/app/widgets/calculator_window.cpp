/*
 * Builds the frame that calculator windows share and runs their calculation. A derived window adds
 * its form and buttons, then calls finishLayout, which relies on both being in place to set the
 * Tab order, the panels' locks and the size. The Calculate button, Enter, a saved Setup panel and
 * restored inputs all lead to calculate(), which has the form accept its fields, calls the
 * window's runCalculation and passes the outcome on to the program's tax figures, the message box
 * and the working panel. A spin button takes a shorter path that calls runCalculation directly.
 */
#include "app/widgets/calculator_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/base/window_registry.h"
#include "app/widgets/busy_cursor.h"
#include "app/widgets/calculator_form.h"
#include "app/widgets/numeric_edit.h"
#include "app/widgets/report_printing.h"
#include "app/widgets/settings_panel.h"
#include "app/widgets/working_panel.h"
#include "core/business/spin_button.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace nettora {

CalculatorWindow::CalculatorWindow(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , ctx_(context)
{
    auto* column = new QVBoxLayout(this);
    // The window keeps one size: nothing on it grows or moves. Narrow
    // margins leave the form room on a small screen.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(9, 6, 9, 6);
    column->setSpacing(4);

    defaultRatesNotice_ = new QLabel(this);
    defaultRatesNotice_->setObjectName(QStringLiteral("lblDefaultRates"));
    QFont bold = defaultRatesNotice_->font();
    bold.setBold(true);
    defaultRatesNotice_->setFont(bold);
    QPalette warning = defaultRatesNotice_->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
    defaultRatesNotice_->setPalette(warning);
    // Stays hidden until the Setup panel reports through showDefaultRatesNotice that default rates
    // are in use.
    defaultRatesNotice_->hide();
    column->addWidget(defaultRatesNotice_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollForm"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // No sideways bar is needed: when the form has to scroll, fitToRoom widens the area by the
    // width of the vertical bar.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab goes from field to field; the form scrolls to the field it reaches.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    formArea_ = new QWidget;
    formArea_->setObjectName(QStringLiteral("formArea"));
    scroll_->setWidget(formArea_);
    column->addWidget(scroll_);

    buttonRow_ = new QHBoxLayout;
    // The stretch comes before any button, so the buttons gather at the right end of the row.
    buttonRow_->addStretch(1);
    column->addLayout(buttonRow_);

    // A field reached by Tab, by a message sending the user back to it or
    // by the program comes into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal covers the whole application and gives null when focus leaves it, so only
        // widgets inside this window's form may scroll it.
        if (now && formArea_->isAncestorOf(now))
            scroll_->ensureWidgetVisible(now, 4, 4);
    });
}

CalculatorWindow::~CalculatorWindow() = default;

// The order of calls sets both the place in the row and the Tab order. Add every button before
// finishLayout, which copies the list for the Tab chain and the panels' locks.
QPushButton* CalculatorWindow::addButton(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // Enter on a button that has the focus presses that button; Enter
    // anywhere else in the window means Calculate.
    b->setAutoDefault(true);
    buttonRow_->addWidget(b);
    buttons_.push_back(b);
    return b;
}

QPushButton* CalculatorWindow::addOkButton()
{
    QPushButton* ok = addButton("cmdOk", QStringLiteral("&OK"));
    markAsClosingButton(ok);
    connect(ok, &QPushButton::clicked, this, [this] { closeCalculatorWindow(this); });
    return ok;
}

QPushButton* CalculatorWindow::addCalculateButton()
{
    calculate_ = addButton("cmdCalculate", QStringLiteral("&Calculate"));
    calculate_->setDefault(true);
    connect(calculate_, &QPushButton::clicked, this, &CalculatorWindow::calculate);
    return calculate_;
}

// The panel must not be null. Its signals are connected here, ahead of the loadSetup call in
// finishLayout, so that a report of default rates during loading reaches the notice.
QPushButton* CalculatorWindow::addSettingsButton(SettingsPanel* panel)
{
    settingsPanel_ = panel;
    QPushButton* settings = addButton("cmdSettings", QStringLiteral("&Settings"));
    connect(settings, &QPushButton::clicked, panel, &SettingsPanel::open);
    connect(panel, &SettingsPanel::saved, this, &CalculatorWindow::calculate);
    connect(panel, &SettingsPanel::defaultRatesInUseChanged, this, &CalculatorWindow::showDefaultRatesNotice);
    return settings;
}

// `working` must be callable: calculate() calls it without a check once the panel exists, and an
// empty std::function would throw.
QPushButton* CalculatorWindow::addWorkingButton(std::function<std::vector<WorkingStep>()> working)
{
    working_ = std::move(working);
    workingPanel_ = new WorkingPanel(this);
    QPushButton* button = addButton("cmdWorking", QStringLiteral("Wor&king"));
    connect(button, &QPushButton::clicked, workingPanel_, &WorkingPanel::open);
    return button;
}

void CalculatorWindow::finishLayout()
{
    std::vector<QWidget*> chain = form_ ? form_->tabStops() : std::vector<QWidget*> {};
    chain.insert(chain.end(), buttons_.begin(), buttons_.end());
    // Each call links one neighbouring pair, so the chain has to be walked from front to back;
    // with fewer than two widgets nothing is linked.
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    QList<QWidget*> all(buttons_.begin(), buttons_.end());
    if (settingsPanel_)
        settingsPanel_->setLockedWhileOpen(all);
    if (printPanel_) {
        // "&Print" stays usable: pressing it again recalculates.
        all.removeAll(print_);
        printPanel_->setLockedWhileOpen(all);
    }
    // Sizes the window before the settings load; if loading brings up the notice,
    // showDefaultRatesNotice fits it again.
    fitToRoom();

    // Without its settings file the window says which file is at fault,
    // and still opens and calculates with the program's default rates.
    if (settingsPanel_)
        settingsPanel_->loadSetup();
}

bool CalculatorWindow::calculate()
{
    // Leaving here keeps the previous results, tax figures and working steps untouched.
    if (form_ && !form_->acceptInputs())
        return false;
    Outcome outcome;
    {
        // The inner block ends the busy cursor before a message box can open and wait for the
        // user.
        BusyCursor busy;
        outcome = runCalculation();
    }
    // The one place a window's calculation changes the program's tax
    // figures.
    if (outcome.taxLookUp)
        ctx_.state.incomeTax = *outcome.taxLookUp;
    if (!outcome.message.empty())
        Messages::show(this, QString::fromStdString(outcome.message), QString::fromStdString(outcome.title),
            outcome.error ? QMessageBox::Critical : QMessageBox::NoIcon);
    // print() reads this to beep when a calculation was refused without a message.
    silentRefusal_ = !outcome.calculated && outcome.message.empty();
    if (workingPanel_)
        workingPanel_->setSteps(outcome.calculated ? working_() : std::vector<WorkingStep> {});
    return outcome.calculated;
}

void CalculatorWindow::setForm(FormLayout& form)
{
    form_ = &form;
}

// A window captioned "Loan" with one field "Rate" showing 5 gives "Loan", a line break, "Rate", a
// tab, "5" and a final line break.
QString CalculatorWindow::resultsText() const
{
    QStringList lines { windowTitle() };
    if (form_)
        for (const auto& [label, value] : form_->shownFields())
            lines << label + QLatin1Char('\t') + value;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void CalculatorWindow::copyResults() const
{
    QGuiApplication::clipboard()->setText(resultsText());
}

SavedInputs CalculatorWindow::savedInputs() const
{
    return form_ ? form_->savedInputs() : SavedInputs {};
}

// An empty return means the inputs were taken, not that they calculated: the result of calculate()
// is dropped, as it shows its own message. Without a form the inputs are ignored and nothing is
// calculated.
std::optional<std::string> CalculatorWindow::applySaved(const SavedInputs& inputs)
{
    if (!form_)
        return std::nullopt;
    if (auto refused = form_->applySaved(inputs))
        return refused;
    calculate();
    return std::nullopt;
}

void CalculatorWindow::clearInputs()
{
    if (form_)
        form_->clear();
}

// The base class handles the event first, so that closing() is sent only for a close that was
// accepted.
void CalculatorWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closing();
}

void CalculatorWindow::focusOk()
{
    for (QPushButton* b : buttons_) {
        if (b->objectName().compare(QStringLiteral("cmdOk"), Qt::CaseInsensitive) == 0) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void CalculatorWindow::beep()
{
    ++beeps_;
    QApplication::beep();
}

// Calls runCalculation and not calculate(), so the fields are not checked again, no message box
// appears and the program's tax figures stay as they are. The new value is set first because the
// calculation works on the window's inputs.
void CalculatorWindow::applySpin(NumericEdit* field, const SpinResult& spin)
{
    if (spin.applies) {
        if (spin.beep)
            beep();
        field->setValue(spin.value);
        runCalculation();
    }
    focusOk();
}

void CalculatorWindow::showDefaultRatesNotice(bool inUse)
{
    if (inUse && settingsPanel_) {
        // Only the name is shown, without folders: "conf/rates.ini" becomes "rates.ini".
        const QString file = QFileInfo(settingsPanel_->settingsPath()).fileName();
        defaultRatesNotice_->setText(QStringLiteral("The settings file %1 could not be read:\n"
                                                    "this window calculates with the program's default rates.")
                                         .arg(file));
    }
    defaultRatesNotice_->setVisible(inUse);
    // Showing or hiding the notice changes the height left for the form, so the window must be
    // measured again.
    fitToRoom();
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event)
{
    // Calculate is the default button: Enter that no field or button took
    // runs it, unless a panel has it switched off.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && calculate_ && calculate_->isEnabled()) {
        event->accept();
        calculate();
        return;
    }
    // Other keys take the normal route, and so does Enter when there is no Calculate button or it
    // is disabled.
    QWidget::keyPressEvent(event);
}

} // namespace nettora
