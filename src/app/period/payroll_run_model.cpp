/*
 * Presents a PayrollRun as a table, and filters and sorts it for a grid. PayrollRunModel holds the
 * run and changes it in clear and append, which announce the change to the views. PayrollRunFilter
 * sits on top and asks the model directly, through holds to choose rows and through compare to
 * order them, rather than through data. shownRows turns the lines of the grid back into indexes
 * into the run, which shownTotals then adds up.
 */
#include "app/period/payroll_run_model.h"

#include "app/widgets/calculator_form.h"
#include "core/common/display_format.h"
#include "core/period/period_windows.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <array>
#include <cctype>

namespace nettora {

namespace {

struct Heading {
    const char* text;
    const FieldSpec* field; // where the column comes from, for its tip
};

// Short words over the columns, so that the grid fits a small screen; the
// tip of each gives the field's full label.
const std::array<Heading, PayrollRunModel::ColumnCount>& headings()
{
    // Entries stand in column order, and the five figure headings rely on payrollFigureColumns()
    // listing PAYE, the two UIF parts, S.D.L. and net pay in that order.
    static const auto columns = payrollFigureColumns();
    static const std::array<Heading, PayrollRunModel::ColumnCount> h { {
        { "Row", nullptr },
        { "Number", &kEmployeeNumberField },
        { "Employee", &kEmployeeNameField },
        { "Period", nullptr },
        { "PAYE", columns[0].field },
        { "UIF employee", columns[1].field },
        { "UIF employer", columns[2].field },
        { "S.D.L.", columns[3].field },
        { "Net pay", columns[4].field },
        { "Why refused", nullptr },
    } };
    return h;
}

bool isFigure(int column)
{
    return column >= PayrollRunModel::PayeColumn && column <= PayrollRunModel::NetPayColumn;
}

// Valid only for columns isFigure accepts: the distance from PayeColumn picks the entry in
// payrollFigureColumns(), and that entry's member pointer picks the amount. S.D.L., three columns
// after PAYE, takes entry 3.
std::int64_t centsIn(const PayrollRun::Row& r, int column)
{
    return r.figures.*(payrollFigureColumns()[static_cast<std::size_t>(column - PayrollRunModel::PayeColumn)].cents);
}

QString textOf(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Texts in the order people expect of names and employee numbers: letter
// case aside, and a run of digits by its number ("E9" before "E10").
int naturalCompare(std::string_view a, std::string_view b)
{
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ei = i;
            std::size_t ej = j;
            // Leading zeros are skipped, so "E007" and "E7" compare equal, and runs made up of
            // zeros alone become empty and equal too.
            while (ei < a.size() && a[ei] == '0')
                ++ei;
            while (ej < b.size() && b[ej] == '0')
                ++ej;
            std::size_t ni = ei;
            std::size_t nj = ej;
            while (ni < a.size() && digit(a[ni]))
                ++ni;
            while (nj < b.size() && digit(b[nj]))
                ++nj;
            // With the zeros gone, more digits means a larger number, and equal lengths can be
            // compared as text. Nothing is converted to an integer, so a long employee number
            // cannot overflow. "E9" has one digit and "E10" two, which gives -1.
            if (ni - ei != nj - ej)
                return ni - ei < nj - ej ? -1 : 1;
            if (const int c = a.substr(ei, ni - ei).compare(b.substr(ej, nj - ej)); c != 0)
                return c;
            i = ni;
            j = nj;
            continue;
        }
        // The cast keeps bytes above 127 from reaching tolower as negative values, which it does
        // not accept.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[j]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // At least one text has run out: a longer one comes after it, so "Ann" sorts before "Anna".
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

} // namespace

PayrollRunModel::PayrollRunModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int PayrollRunModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(run_.size());
}

int PayrollRunModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString PayrollRunModel::text(const PayrollRun::Row& r, int column) const
{
    switch (column) {
    case RowColumn:
        return QString::number(r.row);
    case NumberColumn:
        return textOf(run_.number(r));
    case NameColumn:
        return textOf(run_.name(r));
    case KindColumn:
        return r.periodKind() ? fromView(periodWindow(*r.periodKind()).title) : QString();
    case MessageColumn:
        return textOf(run_.message(r));
    default:
        break;
    }
    // The remaining columns are figures, left blank for a refused row rather than shown as 0.
    if (!r.calculated)
        return {};
    return QString::fromStdString(formatNumber(static_cast<double>(centsIn(r, column)) / 100.0, pattern::kMoney));
}

QVariant PayrollRunModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PayrollRun::Row& r = run_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return text(r, index.column());
    // The reason shows over every cell of a refused row, so it can be read without scrolling to
    // the last column.
    case Qt::ToolTipRole:
        return r.calculated ? QVariant() : QVariant(textOf(run_.message(r)));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            (isFigure(index.column()) || index.column() == RowColumn ? Qt::AlignRight : Qt::AlignLeft)
            | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // A refused row stands out in place, with its reason in the last
        // column.
        return r.calculated ? QVariant() : QVariant(QBrush(QColor(255, 228, 225)));
    case Qt::ForegroundRole:
        return r.calculated || index.column() != MessageColumn ? QVariant() : QVariant(QBrush(QColor(160, 0, 0)));
    default:
        return {};
    }
}

QVariant PayrollRunModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    const Heading& h = headings()[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(h.text);
    if (role == Qt::ToolTipRole && h.field)
        return fromView(h.field->label);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((isFigure(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

void PayrollRunModel::clear()
{
    beginResetModel();
    run_.clear();
    endResetModel();
}

void PayrollRunModel::append(const std::vector<PayrollRowRead>& rows)
{
    // An empty batch must stop here, as beginInsertRows needs a last row that is not before the
    // first. With 200 rows held and 50 read it announces rows 200 to 249, so run_.add has to add
    // exactly one row for each, refused or not.
    if (rows.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (const PayrollRowRead& read : rows)
        run_.add(read);
    endInsertRows();
}

// x and y are indexes into the run, not grid lines. The result is negative, zero or positive, and
// only its sign counts.
int PayrollRunModel::compare(std::uint32_t x, std::uint32_t y, int column) const
{
    const PayrollRun::Row& a = run_[x];
    const PayrollRun::Row& b = run_[y];
    switch (column) {
    case RowColumn:
        return a.row < b.row ? -1 : (a.row > b.row ? 1 : 0);
    case NumberColumn:
        return naturalCompare(run_.number(a), run_.number(b));
    case NameColumn:
        return naturalCompare(run_.name(a), run_.name(b));
    case KindColumn:
        return a.kind < b.kind ? -1 : (a.kind > b.kind ? 1 : 0);
    case MessageColumn:
        return naturalCompare(run_.message(a), run_.message(b));
    default:
        break;
    }
    // Refused rows have no figures: they come before every figure.
    if (a.calculated != b.calculated)
        return a.calculated ? 1 : -1;
    const std::int64_t ca = centsIn(a, column);
    const std::int64_t cb = centsIn(b, column);
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

// A figure can match in two spellings: as the grid shows it, or as centsText writes it, the form
// the export's totals line uses as well.
bool PayrollRunModel::holds(const PayrollRun::Row& r, int column, const QString& text) const
{
    if (this->text(r, column).contains(text, Qt::CaseInsensitive))
        return true;
    return isFigure(column) && r.calculated && QString::fromStdString(centsText(centsIn(r, column))).contains(text);
}

// The filter keeps its own reference to the model for typed access to the rows, so the model must
// outlive it.
PayrollRunFilter::PayrollRunFilter(PayrollRunModel& model, QObject* parent)
    : QSortFilterProxyModel(parent)
    , model_(model)
{
    setSourceModel(&model);
}

void PayrollRunFilter::setFilter(int column, const QString& text, bool refusedOnly)
{
    filterColumn_ = column;
    // Trimming makes a text of blanks alone count as no filter. All three settings are stored
    // before the single invalidateFilter, so no row is tested against a mix of old and new ones.
    filterText_ = text.trimmed();
    refusedOnly_ = refusedOnly;
    invalidateFilter();
}

bool PayrollRunFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const PayrollRun::Row& r = model_.run()[static_cast<std::size_t>(sourceRow)];
    if (refusedOnly_ && r.calculated)
        return false;
    if (filterText_.isEmpty())
        return true;
    if (filterColumn_ != kAllColumns)
        return model_.holds(r, filterColumn_, filterText_);
    for (int c = 0; c < PayrollRunModel::ColumnCount; ++c)
        if (model_.holds(r, c, filterText_))
            return true;
    return false;
}

bool PayrollRunFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int c = model_.compare(
        static_cast<std::uint32_t>(left.row()), static_cast<std::uint32_t>(right.row()), left.column());
    // Rows that compare equal keep the order of the file.
    return c != 0 ? c < 0 : left.row() < right.row();
}

// Lists the rows from the top of the grid to the bottom. The list is a snapshot and must be taken
// again after a sort, a filter change or an append.
std::vector<std::uint32_t> PayrollRunFilter::shownRows() const
{
    std::vector<std::uint32_t> rows;
    const int n = rowCount();
    rows.reserve(static_cast<std::size_t>(n));
    for (int line = 0; line < n; ++line)
        rows.push_back(static_cast<std::uint32_t>(mapToSource(index(line, 0)).row()));
    return rows;
}

// line counts grid lines from 0 and must be below rowCount(). The reference points into the run,
// so it should not be held across append or clear.
const PayrollRun::Row& PayrollRunFilter::rowAt(int line) const
{
    return model_.run()[static_cast<std::size_t>(mapToSource(index(line, 0)).row())];
}

PayrollTotals PayrollRunFilter::shownTotals() const
{
    const std::vector<std::uint32_t> rows = shownRows();
    return model_.run().totals(rows);
}

} // namespace nettora
