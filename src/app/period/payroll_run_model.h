#pragma once

#include "core/period/payroll_run.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace nettora {

// The grid of a payroll run: one line per row of the file, in the file's
// order. It shows the run's compact rows as they are (a figure is
// formatted when it is painted), so a grid of a hundred thousand employees
// costs little more than the rows themselves. The order and selection the
// user chooses are PayrollRunFilter's, above it.
class PayrollRunModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        RowColumn,
        NumberColumn,
        NameColumn,
        KindColumn,
        PayeColumn,
        UifEmployeeColumn,
        UifEmployerColumn,
        SdlColumn,
        NetPayColumn,
        MessageColumn,
        ColumnCount,
    };

    explicit PayrollRunModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Starts an empty run; the file's columns come with setColumns(), the
    // rows with append().
    void clear();
    void setColumns(const std::vector<std::string>& columns) { run_.setColumns(columns); }
    // Rows just read, at the end.
    void append(const std::vector<PayrollRowRead>& rows);

    const PayrollRun& run() const { return run_; }

    // A cell's text as the grid shows it.
    QString text(const PayrollRun::Row& row, int column) const;
    // Whether the row's text in `column` holds `text`, letter case aside (a
    // figure also as typed, without the blanks grouping its thousands).
    bool holds(const PayrollRun::Row& row, int column, const QString& text) const;
    // How two rows of the run compare by a column: figures by their cents
    // (refused rows first), names and numbers as people order them.
    int compare(std::uint32_t x, std::uint32_t y, int column) const;

private:
    PayrollRun run_;
};

// The order and selection of the grid's lines: sorted by any column and
// filtered by the text of one column or any, and to the refused rows only.
// The totals under the grid are always those of the lines shown.
class PayrollRunFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // Filtering by every column at once.
    static constexpr int kAllColumns = -1;

    explicit PayrollRunFilter(PayrollRunModel& model, QObject* parent = nullptr);

    // Shows only the lines whose text in `column` (or in any column)
    // holds `text`, and with `refusedOnly` only the refused rows.
    void setFilter(int column, const QString& text, bool refusedOnly);
    bool isFiltered() const { return !filterText_.isEmpty() || refusedOnly_; }

    // The run's rows in the order and selection shown.
    std::vector<std::uint32_t> shownRows() const;
    // The run's row shown on a line of the grid.
    const PayrollRun::Row& rowAt(int line) const;
    // The totals of the lines shown.
    PayrollTotals shownTotals() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    PayrollRunModel& model_;
    int filterColumn_ = kAllColumns;
    QString filterText_;
    bool refusedOnly_ = false;
};

} // namespace nettora
