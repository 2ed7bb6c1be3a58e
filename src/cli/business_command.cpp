/*
 * Defines five business calculators as subcommands, each a kit::Command made of inputs, a
 * calculation, outputs and a print, with a check where the options depend on each other. Options
 * are stored in a Job, the calculation turns it into a Res or a refusal, and outputs and print
 * read both. Apart from loan, the commands go through addRecordCommand, and most of their outputs
 * read the print record itself, so the sheet and the report show the same figures. loan sets up
 * its own print, because its template changes with the mode and the schedule.
 */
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
    // The value function builds the whole record to read one column from it: reading the 20
    // columns of loan-compare once each builds its record 20 times. The record function should
    // therefore be cheap and give the same answer for the same job and results. The key is
    // captured as a view, so its text must outlive the command.
    return { .key = key,
        .label = label,
        .format = format,
        .value = [key, record](const Job& j, const Res& r) -> kit::Value {
            const PrintRecord rec = record(j, r);
            const PrintValue* v = rec.find(std::string(key));
            // A key the record lacks reads as 0, so a misspelt key shows as zeros rather than an
            // error. A column that is found must hold a double, since std::get throws on another
            // kind; text, such as the dates of daily-balance, needs an output of its own.
            return v ? std::get<double>(*v) : 0.0;
        } };
}

// The column of a field of the window, labelled as the window labels it.
template <class Job, class Res>
kit::Output<Job, Res> column(std::string_view key, const FieldSpec& field,
    PrintRecord (*record)(const Job&, const Res&), kit::Format format = kit::Format::Figure)
{
    return column<Job, Res>(key, field.label, record, format);
}

// How the sheet words a unit after a label.
constexpr std::string_view kMonths = " (months)";
constexpr std::string_view kYearly = " (% p.a.)";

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
    // The record function is captured by value but the report by reference, so the report must
    // live as long as the command: pass a constant, not a temporary.
    c.print = { .record = [record](const Job& j, const Res& r) -> PrintBatch { return record(j, r); },
        .reportTemplate = [&report](const Job&) { return std::string(report.templateName); } };
    kit::addCommand(app, ctx, std::move(c));
}

// ---- loan

// A loan over no months (a period that rounds to 0) has no repayment and
// no interest: every loan command refuses it rather than show a negative
// interest.
const std::string kNoMonthsRefusal
    = "A loan is repaid over at least one month: a period that rounds to 0 months is no loan.";

// The options of one loan case. The flags in `given` are kept because a value of 0 that was typed
// must count as given, which the number alone can't tell. They stand in the order of kLoanValues.
// An empty `schedule` means none was asked for.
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

// The input for one of the four loan values. K picks the option and its flag, Member the place its
// number goes, so the two must name the same field: with <1, &LoanInputs::period>, a period of 240
// sets inputs.period to 240 and given[1] to true. A mismatched pair would still compile, and
// checkLoanJob would then test the wrong flag.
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
    // The loop below compares fields by address, not by content. solvedField must return a
    // reference to one of the objects in kLoanValues; with a copy nothing would match, and all
    // four values would be required.
    const FieldSpec& solved = solvedField(j.inputs.mode);
    for (std::size_t k = 0; k < kLoanValues.size(); ++k) {
        const std::string option(kLoanValues[k]->option);
        // When kRepayment is the solved field, `given` must read true, true, true, false. The
        // message finds the mode's word by using the mode as an index, so the values of LoanMode
        // must follow the order of kModes.
        if (kLoanValues[k] == &solved && j.given[k])
            throw nettora::BadInput(option,
                "is what --solve " + std::string(loanfield::kModes[static_cast<std::size_t>(j.inputs.mode)].word)
                    + " finds: leave it out");
        if (kLoanValues[k] != &solved && !j.given[k])
            throw nettora::BadInput(option, "a value is required");
    }
}

// Reads the loan held in the results, not the job's inputs, so the value that was solved appears
// beside the three that were given.
template <auto Member> kit::Value ofLoan(const LoanJob&, const LoanCase& r)
{
    return r.results.loan.*Member;
}

template <auto Member> kit::Value ofLoanResults(const LoanJob&, const LoanCase& r)
{
    return r.results.*Member;
}

// The keys set here with `keyed` replace what the fields would give, and they name the columns
// apart from the window's labels. Values come from two places: ofLoan reads the solved loan,
// ofLoanResults the totals beside it.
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
        kit::output<LoanJob, Res>(loanfield::kPrincipal, ofLoan<&LoanInputs::principal>, F::Figure)
            .keyed("LoanPrincipal"),
        kit::output<LoanJob, Res>(loanfield::kPeriod, ofLoan<&LoanInputs::period>, F::Whole)
            .keyed("LoanPeriod")
            .followedBy(kMonths),
        kit::output<LoanJob, Res>(loanfield::kRate, ofLoan<&LoanInputs::rate>, F::Figure)
            .keyed("LoanRate")
            .followedBy(kYearly),
        kit::output<LoanJob, Res>(loanfield::kRepayment, ofLoan<&LoanInputs::repayment>, F::Figure)
            .keyed("LoanRepayment"),
        kit::output<LoanJob, Res>(loanfield::kTotalInterest, ofLoanResults<&LoanResults::totalInterest>, F::Figure)
            .keyed("TotalInterest"),
        kit::output<LoanJob, Res>(loanfield::kTotalRepayments, ofLoanResults<&LoanResults::totalRepayments>, F::Figure)
            .keyed("TotalRepayments"),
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
        // Period mode is let through because there the period is the answer: checkLoanJob has
        // already refused a job that gives one. In the other modes a period of 0 stops here,
        // before solveLoan sees it.
        if (inputs.mode != LoanMode::Period && inputs.period == 0.0)
            return { .refusal = kNoMonthsRefusal };
        Res r { .results = solveLoan(inputs) };
        // A refusal leaves before the printout is made, so its printout stays as initialised. The
        // results still go back with the message.
        if (r.results.refusal)
            return { .results = r, .refusal = r.results.refusal->message };
        // Made from the solved loan and not from the inputs, so the schedule runs on the value
        // just found. The table and the print below both read this one printout.
        r.printout = loanPrintout(r.results.loan, j.schedule);
        return { .results = std::move(r) };
    };
    c.outputs = loanOutputs();
    using F = kit::Format;
    // The rows of the schedule as a table of their own. Columns, formats and the numbers pushed in
    // each row must keep the same order and count, four of each. The year is turned into a double
    // because a row holds only doubles, and F::Whole goes with it.
    c.table = kit::RowTable<Job, Res> { .key = "Amort",
        .columns = { "Year", "Capital", "Interest", "Required" },
        .formats = { F::Whole, F::Figure, F::Figure, F::Figure },
        .rows = [](const Job&, const Res& r) {
            std::vector<std::vector<double>> rows;
            rows.reserve(r.printout.schedule.size());
            for (const ScheduleRow& s : r.printout.schedule)
                rows.push_back({ static_cast<double>(s.year), s.capital, s.interest, s.required });
            return rows;
        } };
    refuseInColumn(c);
    // Does the work of addRecordCommand by hand: the template depends on the job's mode and
    // schedule, where that helper has one fixed report. The function that makes the chart's data
    // address is passed in to loanPrintBatch.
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
    // The calculation's own input struct serves as the Job, so each option binds straight to a
    // member. No record of which options were given is needed, as no value is solved from the
    // others.
    c.inputs = {
        kit::input<Job>(loanbusterfield::kPrincipal, &Job::principal),
        kit::input<Job>(loanbusterfield::kPeriod, &Job::period),
        kit::input<Job>(loanbusterfield::kRate, &Job::rate),
        kit::input<Job>(loanbusterfield::kExtra, &Job::extra),
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> {
        if (j.period == 0)
            return { .refusal = kNoMonthsRefusal };
        Res r = calculateLoanBuster(j);
        // The message is copied out before the results are moved away on the next line. An empty
        // string stands for no refusal.
        std::string refusal = r.refusal ? r.refusal->message : std::string();
        return { .results = std::move(r), .refusal = std::move(refusal) };
    };
    using F = kit::Format;
    namespace fb = loanbusterfield;
    // Each column reads through busterRecordOf, so "XtraPay" shows the extra payment the
    // calculation used, which may differ from the one typed.
    c.outputs = {
        column<Job, Res>("PAmt", fb::kPrincipal, busterRecordOf),
        column<Job, Res>("Period", fb::kPeriod, busterRecordOf, F::Whole).followedBy(kMonths),
        column<Job, Res>("IntRate", fb::kRate, busterRecordOf).followedBy(kYearly),
        column<Job, Res>("MonRep", fb::kRepayment, busterRecordOf),
        column<Job, Res>("TotIntPaid", fb::kInterest, busterRecordOf),
        column<Job, Res>("TotRep", fb::kTotal, busterRecordOf),
        column<Job, Res>("XtraPay", fb::kExtra, busterRecordOf),
        column<Job, Res>("Xper", fb::kNewPeriod, busterRecordOf, F::Whole).followedBy(kMonths),
        column<Job, Res>("XMonRep", fb::kNewRepayment, busterRecordOf),
        column<Job, Res>("XTotIntPaid", fb::kNewInterest, busterRecordOf),
        column<Job, Res>("XTotRep", fb::kNewTotal, busterRecordOf),
        column<Job, Res>("XTotSavings", fb::kSaving, busterRecordOf),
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
    // No refusal is ever returned here; the terms are fixed, so there is no period to test as the
    // other loan commands do.
    c.calculate = [](const Job& j) -> kit::Calculated<Res> { return { .results = compareLoans(j) }; };
    c.outputs = {
        column<Job, Res>("PAmt", loancomparisonfield::kPrincipal, bondCompRecord),
        column<Job, Res>("IntRate", loancomparisonfield::kRate, bondCompRecord).followedBy(kYearly),
    };
    // The keys of BondComp for 5 to 30 years: MonRep1, IntPaid1, Total1 ...
    // Total6. Static: the outputs keep views of the keys and labels.
    static const std::vector<std::pair<std::string, std::string>> kColumns = [] {
        std::vector<std::pair<std::string, std::string>> columns;
        // Each pass adds three columns for a term of 5 * k years. For k = 3 they are MonRep3,
        // IntPaid3 and Total3, labelled "15 yrs.: monthly repayment" and so on; six passes make 18
        // columns.
        for (int k = 1; k <= 6; ++k) {
            const std::string n = std::to_string(k);
            const std::string years = std::to_string(5 * k) + " yrs.: ";
            columns.emplace_back("MonRep" + n, years + "monthly repayment");
            columns.emplace_back("IntPaid" + n, years + "total interest");
            columns.emplace_back("Total" + n, years + "total paid");
        }
        return columns;
    }();
    // Views are taken only now that the list is complete. While it was still growing, the strings
    // could have moved and left the views pointing at old memory.
    for (const auto& [key, label] : kColumns)
        c.outputs.push_back(column<Job, Res>(key, std::string_view(label), bondCompRecord));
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
    // Equal dates pass this test; only an end before the start is thrown out, as an error on the
    // end date's option. Refusals from checkDailyBalanceDates take the other way, returned by the
    // calculation as a message for the "Refusal" column.
    c.check = [](const Job& j) {
        if (j.end < j.start)
            throw nettora::BadInput(
                std::string(dailybalancefield::kEndDate.option), "must not be before the start date");
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> {
        if (auto refusal = checkDailyBalanceDates(j))
            return { .refusal = refusal->message };
        return { .results = calculateDailyBalance(j) };
    };
    // Makes an output for a date, read from the job and written as text, since `column` can only
    // carry doubles. The member pointer picks which of the two dates is shown.
    const auto date = [](std::string_view key, const FieldSpec& field, DayNumber Job::*member) {
        return kit::Output<Job, Res> { .key = key,
            .label = field.label,
            .format = kit::Format::Text,
            .value = [member](const Job& j, const Res&) -> kit::Value { return formatDayNumber(j.*member); } };
    };
    namespace fd = dailybalancefield;
    c.outputs = {
        column<Job, Res>("CapAmount", fd::kCapital, dailyBalRecord),
        date("StartDate", fd::kStartDate, &Job::start),
        date("EndDate", fd::kEndDate, &Job::end),
        column<Job, Res>("IntRate", fd::kRate, dailyBalRecord).followedBy(kYearly),
        column<Job, Res>("ANS1", fd::kInterest, dailyBalRecord),
        column<Job, Res>("ANS2", fd::kDays, dailyBalRecord, kit::Format::Whole),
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
    c.calculate = [](const Job& j) -> kit::Calculated<Res> { return { .results = calculateInflation(j) }; };
    namespace fi = inflationfield;
    c.outputs = {
        column<Job, Res>("PresCost", fi::kPresentCost, inflationRecord),
        column<Job, Res>("Period", fi::kYears, inflationRecord, kit::Format::Whole).followedBy(" (years)"),
        column<Job, Res>("InflaRate", fi::kRate, inflationRecord).followedBy(kYearly),
        column<Job, Res>("Ans1", fi::kFutureCost, inflationRecord),
        column<Job, Res>("ANS2", fi::kBuyingPower, inflationRecord),
    };
    // An amount too large doesn't refuse the case: the results are returned as usual and this
    // note, headed by the future cost's label, says so. An empty string means there is nothing to
    // note.
    c.sheet.note = [](const Job&, const Res& r) {
        return r.tooLarge ? std::string(inflationfield::kFutureCost.label) + ": " + kAmountTooLargeText : std::string();
    };
    addRecordCommand(app, ctx, std::move(c), inflationRecord, kInflationReport);
}

} // namespace

// The order matches the business rows of the table in addAllCommands, which calls this once for
// all five.
void addBusinessCommands(CLI::App& app, Context& ctx)
{
    addLoanCommand(app, ctx);
    addLoanBusterCommand(app, ctx);
    addLoanCompareCommand(app, ctx);
    addDailyBalanceCommand(app, ctx);
    addInflationCommand(app, ctx);
}

} // namespace nettora::cli
