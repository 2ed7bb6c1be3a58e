#include "cli/cli_context.h"
#include "cli/kit/command.h"
#include "cli/kit/print_path.h"

#include "core/business/business_fields.h"
#include "core/business/business_records.h"
#include "core/business/daily_balance.h"
#include "core/business/inflation.h"
#include "core/business/loan_buster.h"
#include "core/business/loan_comparison.h"
#include "core/business/loan_schedule.h"
#include "core/business/loans.h"
#include "core/common/day_number.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nettora::cli {

namespace {

// The field as the command line reads it. A field with its own window
// message takes any value here: the calculation refuses it with that
// message (status 1), as the window does. The other limits the parser
// holds, naming them (status 2).
const FieldSpec& cliSpec(const BusinessField& field)
{
    static std::map<const BusinessField*, FieldSpec> specs;
    auto [at, added] = specs.try_emplace(&field, fieldSpec(field));
    if (added && !field.message.empty()) {
        at->second.highest.reset();
        if (field.messageCoversLowest)
            at->second.lowest.reset();
    }
    return at->second;
}

const BusinessField& field(std::span<const BusinessField> fields, std::string_view control)
{
    return *findField(fields, control);
}

// What a refusal of the window's fields says on the command line.
std::string refusalText(const FieldRefusal& r)
{
    return r.message;
}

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

// ---- loan

struct LoanJob {
    LoanValues loan;
    bool modeGiven = false;
    // principal, period, rate, repayment given
    std::array<bool, 4> given {};
    std::optional<ScheduleKind> schedule;
};

struct LoanResult {
    LoanValues loan;
    LoanCalcResult calc;
    std::vector<ScheduleRow> rows; // with --schedule: the lines the print writes
};

constexpr kit::Choice<std::string_view> kSolve[] = {
    { "repayment", kLoanModeRepayment },
    { "principal", kLoanModePrincipal },
    { "period", kLoanModePeriod },
    { "rate", kLoanModeRate },
};

constexpr kit::Choice<ScheduleKind> kSchedules[] = {
    { "monthly", ScheduleKind::Monthly },
    { "annual", ScheduleKind::Annual },
};

// The loan values in the order of the window's fields.
constexpr std::array<std::string_view, 4> kLoanControls { "numPrinAmount", "numPeriod", "numIntRate", "numMonRePay" };

template <std::size_t K> kit::Input<LoanJob> loanInput(std::string name, double LoanValues::*member)
{
    const BusinessField& f = field(loanFields(), kLoanControls[K]);
    auto set = [member](LoanJob& j, double v) {
        j.loan.*member = v;
        j.given[K] = true;
    };
    if (f.kind == BusinessFieldKind::Whole)
        return kit::wholeNumber<LoanJob>(std::move(name), cliSpec(f), set);
    return kit::amount<LoanJob>(std::move(name), cliSpec(f), set);
}

PrintBatch loanBatch(const LoanJob& j, const LoanResult& r)
{
    PrintRecord loans = loansRecord(r.loan, j.schedule);
    PrintBatch batch;
    if (!j.schedule) {
        batch.update(std::move(loans));
        return batch;
    }
    loans.add("Chart", kit::loanChartDataUri(scheduleChart(r.rows, r.loan.loanPrincipal, *j.schedule)));
    batch.update(std::move(loans));
    batch.replace("Amort", amortRecords(r.rows));
    return batch;
}

void addLoanCommand(CLI::App& app, Context& ctx)
{
    using Job = LoanJob;
    using Res = LoanResult;
    kit::Command<Job, Res> c { .name = "loan",
        .description = "A loan repaid monthly: solve the repayment, principal, period or interest rate, with its "
                       "amortisation schedule" };
    c.inputs = {
        kit::choice<Job>("solve", "The quantity to solve", kSolve,
            [](Job& j, std::string_view mode) {
                j.loan.loanCalcMode = std::string(mode);
                j.modeGiven = true;
            })
            .need("repayment, principal, period or rate"),
        loanInput<0>("principal", &LoanValues::loanPrincipal),
        loanInput<1>("period", &LoanValues::loanPeriod),
        loanInput<2>("rate", &LoanValues::loanRate),
        loanInput<3>("repayment", &LoanValues::loanRepayment),
        kit::choice<Job>(
            "schedule", "Also the amortisation schedule", kSchedules, [](Job& j, ScheduleKind k) { j.schedule = k; }),
    };
    c.check = [](const Job& j) {
        static constexpr std::array<const char*, 4> kNames { "principal", "period", "rate", "repayment" };
        const LoanMode* mode = loanMode(j.loan.loanCalcMode);
        for (std::size_t k = 0; k < kLoanControls.size(); ++k) {
            const bool solved = mode && mode->solvedField == kLoanControls[k];
            if (solved && j.given[k])
                throw kit::BadInput(
                    kNames[k], "is what --solve " + std::string(mode->cliName) + " finds: leave it out");
            if (!solved && !j.given[k])
                throw kit::BadInput(kNames[k], "a value is required");
        }
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> {
        Res r;
        r.loan = j.loan;
        if (auto refusal = checkLoanInputs(r.loan))
            return { .results = r, .refusal = refusalText(*refusal) };
        // The totals are the "&Fin. charges" figures: always given here.
        r.loan.finChargeState = kFinChargesShown;
        r.calc = LoanCalc(r.loan);
        if (!r.calc.message.empty())
            return { .results = r, .refusal = r.calc.message };
        if (j.schedule) {
            // The store is large: one per case, on the heap.
            auto store = std::make_unique<LoanSchedule>();
            LoanPrint(r.loan, *store, j.schedule);
            r.rows = scheduleRows(*store, *j.schedule, r.loan.loanPeriod);
        }
        return { .results = std::move(r) };
    };
    using F = kit::Format;
    c.outputs = {
        { .key = "LoanCalcMode",
            .label = "Solved",
            .format = F::Text,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.loan.loanCalcMode; },
            .where = kit::kSheet },
        { .key = "LoanPrincipal",
            .label = "Principal amount",
            .format = F::Figure,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.loan.loanPrincipal; } },
        { .key = "LoanPeriod",
            .label = "Period (months)",
            .format = F::Whole,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.loan.loanPeriod; } },
        { .key = "LoanRate",
            .label = "Interest rate (% p.a.)",
            .format = F::Figure,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.loan.loanRate; } },
        { .key = "LoanRepayment",
            .label = "Monthly repayment",
            .format = F::Figure,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.loan.loanRepayment; } },
        { .key = "TotalInterest",
            .label = "Total Interest",
            .format = F::Figure,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.calc.totalInterest; } },
        { .key = "TotalRepayments",
            .label = "Total Repayments",
            .format = F::Figure,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.calc.totalRepayments; } },
        { .key = "ErrorMarker",
            .label = "Rate above 50% (Error)",
            .format = F::Flag,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.calc.errorMarker; } },
    };
    c.table = kit::RowTable<Job, Res> { .key = "Amort",
        .columns = { "Year", "Capital", "Interest", "Required" },
        .formats = { F::Whole, F::Figure, F::Figure, F::Figure },
        .rows = [](const Job&, const Res& r) {
            std::vector<std::vector<double>> rows;
            rows.reserve(r.rows.size());
            for (const ScheduleRow& s : r.rows)
                rows.push_back({ static_cast<double>(s.year), s.capital, s.interest, s.Required });
            return rows;
        } };
    c.refusalColumn = "Refusal";
    c.print = kit::Print<Job, Res> { .record = loanBatch, .reportTemplate = [](const Job& j) {
                                        const LoanMode* mode = loanMode(j.loan.loanCalcMode);
                                        return std::string(
                                            loanReport(mode ? *mode : loanModes().front(), j.schedule).templateName);
                                    } };
    kit::addCommand(app, ctx, std::move(c));
}

// ---- loan-buster

struct BusterJob {
    LoanBusterValues buster;
    std::int16_t period = 0;
};

struct BusterResult {
    LoanBusterValues buster; // BusterExtra as the calculation raised it
    BusterResults results;
};

PrintRecord busterRecordOf(const BusterJob& j, const BusterResult& r)
{
    return bondBustRecord(r.buster, j.period, r.results);
}

void addLoanBusterCommand(CLI::App& app, Context& ctx)
{
    using Job = BusterJob;
    using Res = BusterResult;
    const auto fields = loanBusterFields();
    kit::Command<Job, Res> c { .name = "loan-buster",
        .description = "What a fixed extra payment every month saves on a loan" };
    c.inputs = {
        kit::amount<Job>("principal", cliSpec(field(fields, "numPrinAmount")),
            [](Job& j, double v) { j.buster.busterPrincipal = v; }),
        kit::wholeNumber<Job>("period", cliSpec(field(fields, "numPeriod")),
            [](Job& j, int v) { j.period = static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }),
        kit::amount<Job>("rate", cliSpec(field(fields, "numIntRate")),
            [](Job& j, double v) { j.buster.busterRate = static_cast<float>(v); }),
        kit::amount<Job>(
            "extra", cliSpec(field(fields, "numXtraPay")), [](Job& j, double v) { j.buster.busterExtra = v; }),
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> {
        Res r;
        r.buster = j.buster;
        if (auto refusal = checkLoanBusterInputs(r.buster, j.period))
            return { .results = r, .refusal = refusalText(*refusal) };
        double LoanRepayment = 0.0;
        r.results = BBCalc(r.buster, j.period, LoanRepayment);
        if (!r.results.message.empty())
            return { .results = r, .refusal = r.results.message };
        return { .results = r };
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
    c.refusalColumn = "Refusal";
    c.print = kit::Print<Job, Res> { .record
        = [](const Job& j, const Res& r) -> PrintBatch { return busterRecordOf(j, r); },
        .reportTemplate = [](const Job&) { return std::string(kLoanBusterReport.templateName); } };
    kit::addCommand(app, ctx, std::move(c));
}

// ---- loan-compare

struct CompareResult {
    ComparisonResults results;
};

PrintRecord compareRecordOf(const LoanComparisonValues& j, const CompareResult& r)
{
    return bondCompRecord(j, r.results);
}

void addLoanCompareCommand(CLI::App& app, Context& ctx)
{
    using Job = LoanComparisonValues;
    using Res = CompareResult;
    const auto fields = loanComparisonFields();
    kit::Command<Job, Res> c { .name = "loan-compare",
        .description = "One bond over 5, 10, 15, 20, 25 and 30 years: repayments, interest and totals" };
    c.inputs = {
        kit::amount<Job>("principal", cliSpec(field(fields, "numBAmt")), &LoanComparisonValues::compPrincipal),
        kit::amount<Job>(
            "rate", cliSpec(field(fields, "numIntRate")), [](Job& j, double v) { j.compRate = static_cast<float>(v); }),
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> {
        if (auto refusal = checkLoanComparisonInputs(j))
            return { .refusal = refusalText(*refusal) };
        return { .results = { CompareLoans(j) } };
    };
    c.outputs = {
        column<Job, Res>("PAmt", "Bond amount", compareRecordOf),
        column<Job, Res>("IntRate", "Interest rate (% p.a.)", compareRecordOf),
    };
    // The keys of BondComp: MonRep1, IntPaid1, Total1 ... Total6, 5 to 30 years.
    static const std::vector<std::array<std::string, 3>> kRows = [] {
        std::vector<std::array<std::string, 3>> rows;
        for (int k = 1; k <= 6; ++k)
            rows.push_back(
                { "MonRep" + std::to_string(k), "IntPaid" + std::to_string(k), "Total" + std::to_string(k) });
        return rows;
    }();
    static const std::vector<std::array<std::string, 3>> kLabels = [] {
        std::vector<std::array<std::string, 3>> rows;
        for (int k = 1; k <= 6; ++k) {
            const std::string years = std::to_string(5 * k) + " yrs.: ";
            rows.push_back({ years + "monthly repayment", years + "total interest", years + "total paid" });
        }
        return rows;
    }();
    for (std::size_t k = 0; k < kRows.size(); ++k)
        for (std::size_t m = 0; m < 3; ++m)
            c.outputs.push_back(column<Job, Res>(kRows[k][m], kLabels[k][m], compareRecordOf));
    c.refusalColumn = "Refusal";
    c.print = kit::Print<Job, Res> { .record
        = [](const Job& j, const Res& r) -> PrintBatch { return compareRecordOf(j, r); },
        .reportTemplate = [](const Job&) { return std::string(kLoanComparisonReport.templateName); } };
    kit::addCommand(app, ctx, std::move(c));
}

// ---- daily-balance

PrintRecord dailyRecordOf(const DailyBalanceValues& j, const DailyBalanceResults& r)
{
    return dailyBalRecord(j, r);
}

void addDailyBalanceCommand(CLI::App& app, Context& ctx)
{
    using Job = DailyBalanceValues;
    using Res = DailyBalanceResults;
    const auto fields = dailyBalanceFields();
    kit::Command<Job, Res> c { .name = "daily-balance",
        .description = "Simple interest on a capital amount between two dates, on a year of 365 days" };
    c.inputs = {
        kit::amount<Job>("capital", cliSpec(field(fields, "numCapAmount")),
            [](Job& j, double v) { j.dayCapital = static_cast<float>(v); }),
        kit::amount<Job>(
            "rate", cliSpec(field(fields, "numIntRate")), [](Job& j, double v) { j.dayRate = static_cast<float>(v); }),
        kit::date<Job>("start-date", cliSpec(field(fields, "dtStartDate")), &DailyBalanceValues::dayStart)
            .need("a date"),
        kit::date<Job>("end-date", cliSpec(field(fields, "dtEndDate")), &DailyBalanceValues::dayEnd).need("a date"),
    };
    c.check = [](const Job& j) {
        if (j.dayEnd < j.dayStart)
            throw kit::BadInput("end-date", "must not be before the start date");
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> {
        if (auto refusal = checkDailyBalanceInputs(j))
            return { .refusal = refusalText(*refusal) };
        return { .results = CalcDailyBalance(j) };
    };
    const auto date = [](std::string_view key, std::string_view label, DayNumber DailyBalanceValues::*member) {
        return kit::Output<Job, Res> { .key = key,
            .label = label,
            .format = kit::Format::Text,
            .value = [member](const Job& j, const Res&) -> kit::Value { return formatDayNumber(j.*member); } };
    };
    c.outputs = {
        column<Job, Res>("CapAmount", "Capital amount", dailyRecordOf),
        date("StartDate", "Start date", &DailyBalanceValues::dayStart),
        date("EndDate", "End date", &DailyBalanceValues::dayEnd),
        column<Job, Res>("IntRate", "Interest rate (% p.a.)", dailyRecordOf),
        column<Job, Res>("ANS1", "Interest accrued", dailyRecordOf),
        column<Job, Res>("ANS2", "Number of days", dailyRecordOf, kit::Format::Whole),
    };
    c.refusalColumn = "Refusal";
    c.print
        = kit::Print<Job, Res> { .record = [](const Job& j, const Res& r) -> PrintBatch { return dailyRecordOf(j, r); },
              .reportTemplate = [](const Job&) { return std::string(kDailyBalanceReport.templateName); } };
    kit::addCommand(app, ctx, std::move(c));
}

// ---- inflation

struct InflationResult {
    InflationValues values;
    bool tooLarge = false;
};

PrintRecord inflationRecordOf(const InflationValues&, const InflationResult& r)
{
    return inflationRecord(r.values);
}

void addInflationCommand(CLI::App& app, Context& ctx)
{
    using Job = InflationValues;
    using Res = InflationResult;
    const auto fields = inflationFields();
    kit::Command<Job, Res> c { .name = "inflation",
        .description = "The future cost of a present amount and its buying power, compounded yearly" };
    c.inputs = {
        kit::wholeNumber<Job>("present-cost", cliSpec(field(fields, "numPresCost")), &InflationValues::presentCost),
        kit::wholeNumber<Job>("years", cliSpec(field(fields, "numPeriod")), &InflationValues::inflaPeriod),
        kit::amount<Job>("rate", cliSpec(field(fields, "numInflaRate")), &InflationValues::inflationRate),
    };
    c.calculate = [](const Job& j) -> kit::Calculated<Res> {
        Res r;
        r.values = j;
        if (auto refusal = checkInflationInputs(j))
            return { .results = r, .refusal = refusalText(*refusal) };
        r.tooLarge = CalcInflation(r.values);
        return { .results = r };
    };
    c.outputs = {
        column<Job, Res>("PresCost", "Present cost", inflationRecordOf),
        column<Job, Res>("Period", "Period (years)", inflationRecordOf, kit::Format::Whole),
        column<Job, Res>("InflaRate", "Inflation rate (% p.a.)", inflationRecordOf),
        column<Job, Res>("Ans1", "Future value/cost", inflationRecordOf),
        column<Job, Res>("ANS2", "Buying power", inflationRecordOf),
    };
    c.sheet.note = [](const Job&, const Res& r) {
        return r.tooLarge ? std::string("Future value/cost: ") + kAmountTooLargeText : std::string();
    };
    c.refusalColumn = "Refusal";
    c.print = kit::Print<Job, Res> { .record
        = [](const Job& j, const Res& r) -> PrintBatch { return inflationRecordOf(j, r); },
        .reportTemplate = [](const Job&) { return std::string(kInflationReport.templateName); } };
    kit::addCommand(app, ctx, std::move(c));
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
