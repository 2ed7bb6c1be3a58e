/*
 * Lays out the rows of a business calculator's form and runs the activation and printing that its
 * windows share. BusinessForm turns field descriptions into edits with captions and units, four
 * grid columns to a block. BusinessWindow owns such a form and leaves the figures to its
 * subclasses through activated(), recordToPrint() and report(). Printing takes two steps:
 * readyToPrint() writes the record, then printTo() runs the report.
 */
#include "app/business/business_window.h"

#include "app/base/app_context.h"
#include "app/base/messages.h"
#include "app/widgets/report_printing.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

namespace nettora {

namespace {

// Joins the label and its tail with one space; without a tail the label stands alone, with no
// trailing blank.
QString caption(const BusinessField& f)
{
    QString text = fromView(f.label);
    if (!f.labelTail.empty())
        text += QStringLiteral(" ") + fromView(f.labelTail);
    return text;
}

} // namespace

BusinessForm::BusinessForm(QWidget* area, QWidget* window)
    : LegacyFormLayout(area, window)
{
}

QLabel* BusinessForm::addCaption(const QString& text, QWidget* buddy, int row, int block)
{
    auto* label = new QLabel(text, area());
    if (buddy)
        label->setBuddy(buddy);
    place(label, row, block * kColumnsPerBlock);
    // The label is filed under the name its field has now, so the field must be named before its
    // caption is added; labelOf() would not find a name given later.
    if (buddy)
        labels_.emplace_back(buddy->objectName(), label);
    return label;
}

QLabel* BusinessForm::addText(const QString& text, int row, int column, int columnSpan)
{
    auto* label = new QLabel(text, area());
    place(label, row, column, columnSpan);
    return label;
}

// Returns the first label filed under the name, or nullptr when the field was added without a
// caption or is not on this form.
QLabel* BusinessForm::labelOf(const QString& control) const
{
    for (const auto& [name, label] : labels_)
        if (name == control)
            return label;
    return nullptr;
}

NumericEdit* BusinessForm::addField(const BusinessField& field, int row, int block)
{
    FieldSpec spec = fieldSpec(field);
    // The field's message comes with its title and the error icon, below.
    spec.outOfRange = {};
    NumericEdit* edit = makeNumber(spec, CellKind::Input, fromView(field.control));
    if (field.kind == BusinessFieldKind::Amount)
        edit->setDisplayPattern(fromView(field.pattern));
    edit->setZeroWhenLeftEmpty(true);
    // The left block uses column 0 for the label, 1 for the field and 2 for the unit; the right
    // block uses 4, 5 and 6.
    place(edit, row, block * kColumnsPerBlock + 1);
    if (!field.unit.empty())
        place(new QLabel(fromView(field.unit), area()), row, block * kColumnsPerBlock + 2);
    addCaption(caption(field), edit, row, block);
    addMainStop(edit);
    if (!field.message.empty()) {
        const QString message = fromView(field.message);
        const QString title = fromView(field.title);
        // The window is the connection's context, so the connection ends with it. The texts are
        // captured by value, because the locals are gone when a value is refused.
        QObject::connect(edit, &NumericEdit::rejected, window(),
            [w = window(), message, title] { Messages::error(w, message, title); });
    }
    return edit;
}

NumericEdit* BusinessForm::addResult(
    const QString& name, const QString& label, const QString& pattern, const QString& unit, int row, int block)
{
    // A result has no limits, so it gets an empty specification. Unlike the typed fields, it is
    // not added as a main stop.
    const FieldSpec none {};
    NumericEdit* edit = makeNumber(none, CellKind::Result, name);
    edit->setDisplayPattern(pattern);
    place(edit, row, block * kColumnsPerBlock + 1);
    if (!unit.isEmpty())
        place(new QLabel(unit, area()), row, block * kColumnsPerBlock + 2);
    if (!label.isEmpty())
        addCaption(label, edit, row, block);
    return edit;
}

DateEdit* BusinessForm::addDate(const BusinessField& field, int row)
{
    // Dates go in the left block, and no unit is placed beside them.
    DateEdit* edit = makeDate(fieldSpec(field), fromView(field.control));
    place(edit, row, 1);
    addCaption(caption(field), edit, row, 0);
    addMainStop(edit);
    return edit;
}

void fillGrid(QTableWidget* grid, const GridText& rows)
{
    // Updates go back on only at the end, after the columns have been sized to the new texts.
    grid->setUpdatesEnabled(false);
    grid->clearContents();
    grid->setColumnCount(4);
    grid->setRowCount(static_cast<int>(rows.size()));
    QFont bold = grid->font();
    bold.setBold(true);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The first column is right-aligned except in the heading: cell (0,0) is centred, (1,0)
        // goes to the right and (1,1) is centred.
        for (std::size_t c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The heading and the amounts are centred; the row's number or
            // label keeps to the right of its cell like a figure.
            item->setTextAlignment(r == 0 || c > 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            if (r == 0)
                item->setFont(bold);
            grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    grid->resizeColumnsToContents();
    grid->setUpdatesEnabled(true);
}

// The base class is constructed first, so formArea() can be used to build form_. The form is
// handed over in the body, once it exists.
BusinessWindow::BusinessWindow(AppContext& context, const char* name, const char* caption, QWidget* parent)
    : CalculatorWindow(context, parent)
    , form_(formArea(), this)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromLatin1(caption));
    setForm(form_);
}

BusinessWindow::~BusinessWindow() = default;

void BusinessWindow::addStandardButtons()
{
    // focusOk() relies on this pointer and does nothing until the button has been added.
    ok_ = addOkButton();
    addCalculateButton();
}

void BusinessWindow::addPrint()
{
    addPrintButton(PrintPanel::Style::Business);
}

void BusinessWindow::beep()
{
    ++beeps_;
    QApplication::beep();
}

void BusinessWindow::focusOk()
{
    if (ok_)
        ok_->setFocus(Qt::OtherFocusReason);
}

bool BusinessWindow::readyToPrint()
{
    // Without a record the focus moves to the OK button, and false tells the caller that printing
    // is not ready.
    std::optional<PrintBatch> record = recordToPrint();
    if (!record) {
        focusOk();
        return false;
    }
    // The record is written now, from the figures shown; the panel's buttons
    // run the report. A failed write has told the user and opens no panel.
    const BusinessReport r = report();
    // An empty result means that the record was written; another text means failure.
    return writeReportRecord(context(), *record, fromView(r.templateName), this).isEmpty();
}

void BusinessWindow::printTo(ReportDestination destination)
{
    // Only the preview title is passed, because the record and its template name went to
    // writeReportRecord() in readyToPrint(), which has to succeed first.
    runReport(context(), fromView(report().previewTitle), destination, this);
}

void BusinessWindow::showEvent(QShowEvent* event)
{
    CalculatorWindow::showEvent(event);
    // Inside the main window: every activation of the child window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        QMdiArea* mdi = sub->mdiArea();
        // A window can be shown many times. Without this test each showing would add a connection,
        // and one activation would then call activated() several times.
        if (mdi && mdi != watchedMdi_) {
            watchedMdi_ = mdi;
            connect(mdi, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* now) {
                // The signal reports whichever child window is active now, and also null when none
                // is; only this window's own turn counts, and only while it is visible.
                if (now == sub && isVisible())
                    activated();
            });
        }
    }
    // Showing counts as activation in itself, and outside an MDI area it is the only trigger here.
    // One opening can bring both this call and the signal, so activated() must bear being
    // repeated.
    activated();
}

} // namespace nettora
