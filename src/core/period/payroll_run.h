#pragma once

#include "core/common/field_spec.h"
#include "core/period/emp201.h"
#include "core/period/payroll_figures.h"
#include "core/period/period.h"
#include "core/period/period_job.h"
#include "core/print/print_record.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nettora {

// A payroll run: one pay period of many employees, read from a file with
// one employee a row, each row calculated by the pay-period calculator of
// its kind. What the run shows of each employee is in cents, as a field
// with two decimals shows the figure, so that every total is the exact sum
// of the figures above it.

inline constexpr FieldSpec kNetPayField { .name = "NetPay", .label = "Net pay" };

// The run's figures as columns of its grid and report, in that order: each
// with its field (the pay-period windows' result it shows, under the
// window's control name and label; the net pay's own).
struct PayrollFigureColumn {
    const FieldSpec* field;
    std::int64_t PayrollFigures::*cents;
};
std::span<const PayrollFigureColumn> payrollFigureColumns();

// What the employer pays over for the rows a run covers, and how many rows
// gave no figures (each refused with its message).
struct PayrollTotals {
    PayrollFigures sum;
    long calculated = 0;
    long refused = 0;

    void add(const PayrollFigures& figures);
    // PAYE, both UIF portions and S.D.L.
    std::int64_t payOver() const { return sum.paye + sum.uifEmployee + sum.uifEmployer + sum.sdl; }
};

// One row of a payroll file as it was read and calculated.
struct PayrollRowRead {
    long row = 0; // among the file's rows, 1 the first under the header
    long line = 0; // the line of the file it starts on
    std::optional<PeriodKind> kind; // none when the row did not say
    std::vector<std::string> cells; // as the file holds them
    // Set when the row gave figures; the refusal's message otherwise.
    std::optional<PayrollFigures> figures;
    std::string message;
    // What the employer's monthly return reads of a calculated row (none
    // for an annual one), and whether the row states the employer's S.D.L.
    // exemption.
    std::optional<Emp201Row> monthly;
    bool sdlExempt = false;
};

// The rows of a run, kept compactly: the figures in cents, and the row's
// cells as the file holds them in one block of text, from which its name
// and number are shown and its inputs read again when they are wanted (to
// open the row in its window, print its check sheet, export it). A hundred
// thousand rows take a few tens of megabytes.
class PayrollRun {
public:
    struct Row {
        PayrollFigures figures;
        std::int32_t row = 0;
        std::int32_t line = 0;
        std::uint32_t cells = 0; // where the cells start in the block
        std::uint32_t message = 0;
        std::uint16_t cellCount = 0;
        std::uint16_t messageLength = 0;
        std::int8_t kind = -1; // a PeriodKind, or -1
        bool calculated = false;
        // For the monthly return: the pay date, the remuneration and the
        // incentive's inputs (inReturn false: the row is not in it).
        bool inReturn = false;
        bool etiQualifies = false;
        std::int16_t age = 0;
        std::int16_t etiMonths = 0;
        std::int32_t payDate = 0;
        std::int32_t employedSince = 0;
        double remuneration = 0.0;

        std::optional<PeriodKind> periodKind() const
        {
            return kind < 0 ? std::nullopt : std::optional(static_cast<PeriodKind>(kind));
        }
    };

    // The file's columns, as its header names them: the name and number
    // are found under theirs.
    void setColumns(const std::vector<std::string>& columns);
    const std::vector<std::string>& columns() const { return columns_; }

    void add(const PayrollRowRead& read);
    void clear();

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const Row& operator[](std::size_t i) const { return rows_[i]; }
    std::string_view name(const Row& r) const { return cell(r, nameColumn_); }
    std::string_view number(const Row& r) const { return cell(r, numberColumn_); }
    std::string_view message(const Row& r) const { return std::string_view(texts_).substr(r.message, r.messageLength); }
    // A cell of the row (empty past its last), and all of them.
    std::string_view cell(const Row& r, std::size_t column) const;
    std::vector<std::string> cells(const Row& r) const;

    // The totals of the rows given by index (each row counted once).
    PayrollTotals totals(std::span<const std::uint32_t> rows) const;
    PayrollTotals totals() const;

    // The employer's monthly returns of the rows given by index, and of all.
    std::vector<Emp201Month> emp201(std::span<const std::uint32_t> rows) const;
    std::vector<Emp201Month> emp201() const;
    // Whether a row stated the employer's S.D.L. exemption.
    bool sdlExempt() const { return sdlExempt_; }

    // The totals of the rows given by index for each kind of pay period and
    // each calendar month paid in (by the pay date), so that a week's
    // figures are never added to a month's without saying so; refused rows
    // and annual ones are left out.
    struct GroupTotals {
        PeriodKind kind = PeriodKind::Monthly;
        int year = 0;
        int month = 0;
        PayrollTotals totals;
    };
    std::vector<GroupTotals> totalsByKindAndMonth(std::span<const std::uint32_t> rows) const;
    // The kinds the rows hold, in the order of PeriodKind.
    std::vector<PeriodKind> kinds(std::span<const std::uint32_t> rows) const;

    // The memory the run holds, in bytes.
    std::size_t bytes() const;

private:
    static constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

    std::vector<Row> rows_;
    std::string texts_;
    std::vector<std::string> columns_;
    std::size_t nameColumn_ = kNoColumn;
    std::size_t numberColumn_ = kNoColumn;
    bool sdlExempt_ = false;

    Emp201Row emp201Row(const Row& r) const;
};

// ---- What a run prints.

// The word of a kind in the language of a printout: "Monthly", "Maandeliks".
std::string_view periodKindWord(PeriodKind kind, PrintLanguage language);

// The record of table PayRunTotals: the totals a run pays over with the
// count of rows they cover and of rows refused, the labels in the chosen
// language, the file the rows came from and the pay period (the kind, or
// "per row"). The run's report and the summary page after its check sheets
// both read it.
PrintRecord payrollTotalsRecord(
    const PayrollTotals& totals, std::string_view source, std::optional<PeriodKind> kind, PrintLanguage language);

// What a printed or exported run covers beyond its totals: whether rows
// are left out by a filter (and which), the whole run's totals beside those
// of the rows printed, and the kinds of pay period the rows hold.
struct PayrollRunScope {
    std::string filter; // how the rows were chosen; empty: every row
    long rowsShown = 0;
    long rowsAll = 0;
    PayrollTotals whole;
    std::vector<PeriodKind> kinds;
};

// The kind a summary names as its pay period: the one kind its rows hold,
// or none when they hold several (or none).
std::optional<PeriodKind> payrollSummaryKind(const std::vector<PeriodKind>& kinds);

// The scope's lines added to a PayRunTotals record: FilterText, the whole
// run's WholeTotalNum, and KindsText naming the kinds.
void addPayrollScope(PrintRecord& totals, const PayrollRunScope& scope, PrintLanguage language);

// Rows of table PayRun for the summary page after the refused ones: the
// totals of each kind of pay period in each month (GroupText set), then the
// employer's monthly return of each month (MonthText set).
std::vector<PrintRecord> payrollMonthRecords(
    const PayrollRun& run, std::span<const std::uint32_t> rows, PrintLanguage language);

// A row of table PayRun: the row's number, employee, kind, figures (none
// for a refused row) and message.
PrintRecord payrollRowRecord(const PayrollRun& run, const PayrollRun::Row& row, PrintLanguage language);

// The run's report (every row and the totals) and the summary page after
// its check sheets.
inline constexpr std::string_view kPayrollRunTemplate = "PayRun.rpt";
inline constexpr std::string_view kPayrollSummaryTemplate = "PayRunSummary.rpt";

// What the summary page lists of the refused rows at the most; the count
// of the others is given.
inline constexpr std::size_t kMostRefusedListed = 200;

} // namespace nettora
