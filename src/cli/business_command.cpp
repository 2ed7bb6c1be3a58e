#include "cli/cli_context.h"
#include "cli/kit/command.h"
#include "cli/kit/print_path.h"

#include "core/business/business_records.h"
#include "core/business/daily_balance.h"
#include "core/business/inflation.h"
#include "core/business/loan_buster.h"
#include "core/business/loan_comparison.h"
#include "core/business/loan_schedule.h"
#include "core/business/loans.h"
#include "core/common/day_number.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nettora::cli {

namespace {

// An output that repeats a column of the calculator's print record, keyed
// by the column's name.
template <class Job, class Res>
kit::Output<Job, Res> column(std::string_view key, std::string_view label,
    PrintRecord (*record)(const Job&, const Res&), kit::Format format = kit::Format::Figure)
{
    return { .key = key,
        .label = label,
        .format = format,
        .value = [key, record](const Job& j, const Res& r) -> kit::Value {
            const PrintRecord rec = record(j, r);
            const PrintValue* v = rec.find(std::string(key));
            return v ? std::get<double>(*v) : 0.0;
        } };
}

// A refused case of a business calculator says why in its "Refusal"
// column, its figures' cells left empty.
template <class Job, class Res> void refuseInColumn(kit::Command<Job, Res>& c)
{
    c.refusalColumn = "Refusal";
    c.refusesCellsInColumn = true;
}

// Adds a business calculator whose print is its one record with the
// report's template.
template <class Job, class Res>
void addRecordCommand(CLI::App& app, Context& ctx, kit::Command<Job, Res> c,
    PrintRecord (*record)(const Job&, const Res&), const BusinessReport& report)
{
    refuseInColumn(c);
    c.print = { .record = [record](const Job& j, const Res& r) -> PrintBatch { return record(j, r); },
        .reportTemplate = [&report](const Job&) { return std::string(report.templateName); } };
    kit::addCommand(app, ctx, std::move(c));
}

// ---- loan

struct LoanJob {
    LoanInputs inputs;
    // principal, period, rate, repayment given
    std::array<bool, 4> given {};
    std::optional<ScheduleKind> schedule;
};

struct LoanCase {
    LoanResults results;
    LoanPrintout printout = {}; // what --pdf writes; with --schedule, the schedule's lines
};

// The loan's four values in the order of the window's fields.
constexpr std::array<const FieldSpec*, 4> kLoanValues { &loanfield::kPrincipal, &loanfield::kPeriod, &loanfield::kRate,
    &loanfield::kRepayment };

constexpr nettora::Choice<ScheduleKind> kSchedules[] = {
    { "monthly", ScheduleKind::Monthly },
    { "annual", ScheduleKind::Annual },
};

template <std::size_t K, auto Member> kit::Input<LoanJob> loanValue()
{
    return kit::input<LoanJob>(*kLoanValues[K], [](LoanJob& j, double v) {
        j.inputs.*Member = v;
        j.given[K] = true;
    });
}

std::vector<kit::Input<LoanJob>> loanInputs()
{
    using Job = LoanJob;
    return {
        kit::input<Job>(loanfield::kMode, [](Job& j, double mode) { j.inputs.mode = static_cast<LoanMode>(mode); })
            .need("repayment, principal, period or rate"),
        loanValue<0, &LoanInputs::principal>(),
        loanValue<1, &LoanInputs::period>(),
        loanValue<2, &LoanInputs::rate>(),
        loanValue<3, &LoanInputs::repayment>(),
        kit::choice<Job>(
            "schedule", "Also the amortisation schedule", kSchedules, [](Job& j, ScheduleKind k) { j.schedule = k; }),
    };
}

// The three values the mode solves from are given, and the one it solves
// is not.
void checkLoanJob(const LoanJob& j)
{
    const FieldSpec& solved = solvedField(j.inputs.mode);
    for (std::size_t k = 0; k < kLoanValues.size(); ++k) {
        const std::string option(kLoanValues[k]->option);
        if (kLoanValues[k] == &solved && j.given[k])
            throw nettora::BadInput(option,
                "is what --solve " + std::string(loanfield::kModes[static_cast<std::size_t>(j.inputs.mode)].word)
                    + " finds: leave it out");
        if (kLoanValues[k] != &solved && !j.given[k])
            throw nettora::BadInput(option, "a value is required");
    }
}

template <auto Member> kit::Value ofLoan(const LoanJob&, const LoanCase& r)
{
    return r.results.loan.*Member;
}

std::vector<kit::Output<LoanJob, LoanCase>> loanOutputs()
{
    using F = kit::Format;
    using Res = LoanCase;
    return {
        { .key = "LoanCalcMode",
            .label = "Solved",
            .format = F::Text,
            .value
            = [](const LoanJob&, const Res& r) -> kit::Value { return std::string(loanModeText(r.results.loan.mode)); },
            .where = kit::kSheet },
        { .key = "LoanPrincipal",
            .label = "Principal amount",
            .format = F::Figure,
            .value = ofLoan<&LoanInputs::principal> },
        { .key = "LoanPeriod", .label = "Period (months)", .format = F::Whole, .value = ofLoan<&LoanInputs::period> },
        { .key = "LoanRate",
            .label = "Interest rate (% p.a.)",
            .format = F::Figure,
            .value = ofLoan<&LoanInputs::rate> },
        { .key = "LoanRepayment",
            .label = "Monthly repayment",
            .format = F::Figure,
            .value = ofLoan<&LoanInputs::repayment> },
        { .key = "TotalInterest",
            .label = "Total Interest",
            .format = F::Figure,
            .value = [](const LoanJob&, const Res& r) -> kit::Value { return r.results.totalInterest; } },
        { .key = "TotalRepayments",
            .label = "Total Repayments",
            .format = F::Figure,
            .value = [](const LoanJob&, const Res& r) -> kit::Value { return r.results.totalRepayments; } },
        { .key = "ErrorMarker",
            .label = "Rate above 50% (Error)",
            .format = F::Flag,
            .value = [](const LoanJob&, const Res& r) -> kit::Value { return r.results.errorMarker; } },
    };
}

void addLoanCommand(CLI::App& app, Context& ctx)
{
    using Job = LoanJob;
    using Res = LoanCase;
    kit::Command<Job, Res> c { .name = "loan",
        .description = "A loan repaid monthly: solve the repayment, principal, period or interest rate, with its "
                       "amortisation schedule" };
    c.inputs = loanInputs();
    c.check = checkLoanJob;
    c.calculate = [](const Job& j) -> kit::Calculated<Res> {
        // The totals are the "F&in. charges" figures: always given here.
        LoanInputs inputs = j.inputs;
        inputs.finChargesShown = true;
        Res r { .results = solveLoan(inputs) };
        if (r.results.refusal)
            return { .results = r, .refusal = r.results.refusal->message };
        r.printout = LoanPrint(r.results.loan, j.schedule);
        return { .results = std::move(r) };
    };
    c.outputs = loanOutputs();
    using F = kit::Format;
    c.table = kit::RowTable<Job, Res> { .key = "Amort",
        .columns = { "Year", "Capital", "Interest", "Required" },
        .formats = { F::Whole, F::Figure, F::Figure, F::Figure },
        .rows = [](const Job&, const Res& r) {
            std::vector<std::vector<double>> rows;
            rows.reserve(r.printout.schedule.size());
            for (const ScheduleRow& s : r.printout.schedule)
                rows.push_back({ static_cast<double>(s.year), s.capital, s.interest, s.Required });
            return rows;
        } };
    refuseInColumn(c);
    c.print = kit::Print<Job, Res> {
        .record = [](const Job&, const Res& r) { return loanPrintBatch(r.printout, kit::loanChartDataUri); },
        .reportTemplate = [](const Job& j) { return std::string(loanReport(j.inputs.mode, j.schedule).templateName); }
    };
    kit::addCommand(app, ctx, std::move(c));
}

// ---- loan-buster

PrintRecord busterRecordOf(const LoanBusterInputs& j, const BusterResults& r)
{
    // The record holds the extra payment as the calculation raised it.
    LoanBusterInputs shown = j;
    shown.extra = r.loan.extra;
    return bondBustRecord(shown, r);
}

void addLoanBusterCommand(CLI::App& app, Context& ctx)
{
    using Job = LoanBusterInputs;
    using Res = BusterResults;
    kit::Command<Job, Res> c { .name = "loan-buster",
        .description = "What a fixed extra payment every month saves on a loan" };
    c.inputs = {
        kit::input<Job>(loanbusterfield::kPrincipal, &Job::principal),
        kit::input<Job>(loanbusterfield::kPeriod, &Job::period),
        kit::input<Job>(loanbusterfield::kRate, &Job::rate),
        kit::input<Job>(loanbusterfield::kExtra, &Job::extra),
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> {
        Res r = BBCalc(j);
        std::string refusal = r.refusal ? r.refusal->message : std::string();
        return { .results = std::move(r), .refusal = std::move(refusal) };
    };
    using F = kit::Format;
    c.outputs = {
        column<Job, Res>("PAmt", "Principal amount", busterRecordOf),
        column<Job, Res>("Period", "Period (months)", busterRecordOf, F::Whole),
        column<Job, Res>("IntRate", "Interest rate (% p.a.)", busterRecordOf),
        column<Job, Res>("MonRep", "Monthly repayment", busterRecordOf),
        column<Job, Res>("TotIntPaid", "Total interest", busterRecordOf),
        column<Job, Res>("TotRep", "Total repayments", busterRecordOf),
        column<Job, Res>("XtraPay", "Extra voluntary payments", busterRecordOf),
        column<Job, Res>("Xper", "Period with the extra payment (months)", busterRecordOf, F::Whole),
        column<Job, Res>("XMonRep", "Monthly payment with the extra", busterRecordOf),
        column<Job, Res>("XTotIntPaid", "Total interest with the extra", busterRecordOf),
        column<Job, Res>("XTotRep", "Total repayments with the extra", busterRecordOf),
        column<Job, Res>("XTotSavings", "Total saving", busterRecordOf),
    };
    addRecordCommand(app, ctx, std::move(c), busterRecordOf, kLoanBusterReport);
}

// ---- loan-compare

void addLoanCompareCommand(CLI::App& app, Context& ctx)
{
    using Job = LoanComparisonInputs;
    using Res = ComparisonResults;
    kit::Command<Job, Res> c { .name = "loan-compare",
        .description = "One bond over 5, 10, 15, 20, 25 and 30 years: repayments, interest and totals" };
    c.inputs = {
        kit::input<Job>(loancomparisonfield::kPrincipal, &Job::principal),
        kit::input<Job>(loancomparisonfield::kRate, &Job::rate),
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> { return { .results = CompareLoans(j) }; };
    c.outputs = {
        column<Job, Res>("PAmt", "Bond amount", bondCompRecord),
        column<Job, Res>("IntRate", "Interest rate (% p.a.)", bondCompRecord),
    };
    // The keys of BondComp for 5 to 30 years: MonRep1, IntPaid1, Total1 ...
    // Total6. Static: the outputs keep views of the keys and labels.
    static const std::vector<std::pair<std::string, std::string>> kColumns = [] {
        std::vector<std::pair<std::string, std::string>> columns;
        for (int k = 1; k <= 6; ++k) {
            const std::string n = std::to_string(k);
            const std::string years = std::to_string(5 * k) + " yrs.: ";
            columns.emplace_back("MonRep" + n, years + "monthly repayment");
            columns.emplace_back("IntPaid" + n, years + "total interest");
            columns.emplace_back("Total" + n, years + "total paid");
        }
        return columns;
    }();
    for (const auto& [key, label] : kColumns)
        c.outputs.push_back(column<Job, Res>(key, label, bondCompRecord));
    addRecordCommand(app, ctx, std::move(c), bondCompRecord, kLoanComparisonReport);
}

// ---- daily-balance

void addDailyBalanceCommand(CLI::App& app, Context& ctx)
{
    using Job = DailyBalanceInputs;
    using Res = DailyBalanceResults;
    kit::Command<Job, Res> c { .name = "daily-balance",
        .description = "Simple interest on a capital amount between two dates, on a year of 365 days" };
    c.inputs = {
        kit::input<Job>(dailybalancefield::kCapital, &Job::capital),
        kit::input<Job>(dailybalancefield::kRate, &Job::rate),
        kit::input<Job>(dailybalancefield::kStartDate, &Job::start).need("a date"),
        kit::input<Job>(dailybalancefield::kEndDate, &Job::end).need("a date"),
    };
    c.check = [](const Job& j) {
        if (j.end < j.start)
            throw nettora::BadInput("end-date", "must not be before the start date");
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> {
        if (auto refusal = checkDailyBalanceDates(j))
            return { .refusal = refusal->message };
        return { .results = CalcDailyBalance(j) };
    };
    const auto date = [](std::string_view key, std::string_view label, DayNumber Job::*member) {
        return kit::Output<Job, Res> { .key = key,
            .label = label,
            .format = kit::Format::Text,
            .value = [member](const Job& j, const Res&) -> kit::Value { return formatDayNumber(j.*member); } };
    };
    c.outputs = {
        column<Job, Res>("CapAmount", "Capital amount", dailyBalRecord),
        date("StartDate", "Start date", &Job::start),
        date("EndDate", "End date", &Job::end),
        column<Job, Res>("IntRate", "Interest rate (% p.a.)", dailyBalRecord),
        column<Job, Res>("ANS1", "Interest accrued", dailyBalRecord),
        column<Job, Res>("ANS2", "Number of days", dailyBalRecord, kit::Format::Whole),
    };
    addRecordCommand(app, ctx, std::move(c), dailyBalRecord, kDailyBalanceReport);
}

// ---- inflation

void addInflationCommand(CLI::App& app, Context& ctx)
{
    using Job = InflationInputs;
    using Res = InflationResults;
    kit::Command<Job, Res> c { .name = "inflation",
        .description = "The future cost of a present amount and its buying power, compounded yearly" };
    c.inputs = {
        kit::input<Job>(inflationfield::kPresentCost, &Job::presentCost),
        kit::input<Job>(inflationfield::kYears, &Job::years),
        kit::input<Job>(inflationfield::kRate, &Job::rate),
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> { return { .results = CalcInflation(j) }; };
    c.outputs = {
        column<Job, Res>("PresCost", "Present cost", inflationRecord),
        column<Job, Res>("Period", "Period (years)", inflationRecord, kit::Format::Whole),
        column<Job, Res>("InflaRate", "Inflation rate (% p.a.)", inflationRecord),
        column<Job, Res>("Ans1", "Future value/cost", inflationRecord),
        column<Job, Res>("ANS2", "Buying power", inflationRecord),
    };
    c.sheet.note = [](const Job&, const Res& r) {
        return r.tooLarge ? std::string("Future value/cost: ") + kAmountTooLargeText : std::string();
    };
    addRecordCommand(app, ctx, std::move(c), inflationRecord, kInflationReport);
}

} // namespace

void addBusinessCommands(CLI::App& app, Context& ctx)
{
    addLoanCommand(app, ctx);
    addLoanBusterCommand(app, ctx);
    addLoanCompareCommand(app, ctx);
    addDailyBalanceCommand(app, ctx);
    addInflationCommand(app, ctx);
}

} // namespace nettora::cli
