#pragma once

#include "core/period/payroll_run.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace nettora {

// The grid of a payroll run: one line per row of the file, in the order
// and selection the user chose. It shows the run's compact rows as they
// are (a figure is formatted when it is painted), so a grid of a hundred
// thousand employees costs little more than the rows themselves. Sorting
// and filtering work on the kept figures, and the totals are always those
// of the lines shown.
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
    // Filtering by every column at once.
    static constexpr int kAllColumns = -1;

    explicit PayrollRunModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Starts an empty run; the file's columns come with setColumns(), the
    // rows with append().
    void clear();
    void setColumns(const std::vector<std::string>& columns) { run_.setColumns(columns); }
    // Rows just read: they show at once when they pass the filter, at the
    // end (a sorted grid is sorted again by finishAppending()).
    void append(const std::vector<PayrollRowRead>& rows);
    void finishAppending();

    // Shows only the lines whose text in `column` (or in any column)
    // holds `text`, letter case aside, and with `refusedOnly` only the
    // refused rows.
    void setFilter(int column, const QString& text, bool refusedOnly);
    bool isFiltered() const { return !filterText_.isEmpty() || refusedOnly_; }

    const PayrollRun& run() const { return run_; }
    // The run's rows in the order and selection shown.
    const std::vector<std::uint32_t>& shownRows() const { return shown_; }
    // The run's row shown on a line of the grid.
    const PayrollRun::Row& rowAt(int line) const { return run_[shown_[static_cast<std::size_t>(line)]]; }
    // The totals of the lines shown.
    PayrollTotals shownTotals() const { return run_.totals(shown_); }

    // A cell's text as the grid shows it.
    QString text(const PayrollRun::Row& row, int column) const;

private:
    bool passes(const PayrollRun::Row& row) const;
    void rebuild();
    void sortShown();

    PayrollRun run_;
    std::vector<std::uint32_t> shown_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int filterColumn_ = kAllColumns;
    QString filterText_;
    bool refusedOnly_ = false;
};

} // namespace nettora
