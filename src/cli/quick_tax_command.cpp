/*
 * Registers the quick-tax subcommand as a table of inputs, outputs and small functions rather than
 * as hand-written parsing and printing. The income and age options fill a QuickTaxInputs, quickTax
 * turns it into results, and the output table, sheet and print record read the job and those same
 * results. kit::addCommand takes the description over last, so it must be complete by then.
 */
#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/period/quick_tax.h"

#include <string>
#include <string_view>
#include <vector>

namespace nettora::cli {

namespace {

struct QuickTaxCase {
    QuickTaxResults results;
};

using Job = QuickTaxInputs;
using Res = QuickTaxCase;

// The member is a template argument, so each use is a plain function that fits the function
// pointer `figure` takes; a lambda capturing the member would not convert to one.
template <auto Member> kit::Value ofResults(const Job&, const Res& r)
{
    // The cast gives the figures one type, double, whichever arithmetic type the member has.
    return static_cast<double>(r.results.*Member);
}

// The columns of the quick tax print record, labelled as the window labels
// its boxes.
std::vector<kit::Output<Job, Res>> outputs()
{
    namespace qf = quicktaxfield;
    using kit::Format;
    using R = QuickTaxResults;
    const auto figure = [](const FieldSpec& field, kit::Value (*value)(const Job&, const Res&)) {
        return kit::recordOutput<Job, Res>(field, value);
    };
    // A rate in percent: the sheet says so where the window's box has its
    // sign after it.
    constexpr std::string_view kPercent = ", %";
    // Income is what the user gave and comes from the job; the other figures come from the
    // results.
    return {
        kit::recordOutput<Job, Res>(qf::kAge, ofResults<&R::age>, Format::Whole),
        figure(qf::kIncome, [](const Job& j, const Res&) -> kit::Value { return j.income; }),
        figure(qf::kTaxOnIncome, ofResults<&R::taxOnIncome>),
        figure(qf::kMarginalRate, ofResults<&R::marginalRate>).followedBy(kPercent),
        figure(qf::kPortion, ofResults<&R::marginalPortion>),
        figure(qf::kTotalTax, ofResults<&R::totalTax>),
        figure(qf::kRebates, ofResults<&R::rebates>),
        figure(qf::kCommitment, ofResults<&R::taxPayable>),
        figure(qf::kAverageBefore, ofResults<&R::averageRateBefore>).followedBy(kPercent),
        figure(qf::kAverageAfter, ofResults<&R::averageRateAfter>).followedBy(kPercent),
    };
}

} // namespace

void addQuickTaxCommand(CLI::App& app, Context& ctx)
{
    kit::Command<Job, Res> c { .name = "quick-tax",
        .description = "Quick tax: the bracket breakdown, rebates and average rates of one annual taxable income",
        .inputs = {
            kit::input<Job>(quicktaxfield::kIncome, &Job::income, "(annual, rand)").need(),
            kit::input<Job>(quicktaxfield::kAge, &Job::age).need(),
        },
        .outputs = outputs() };
    c.calculate = [](const Job& job) -> kit::Calculated<Res> { return { .results = { quickTax(job) } }; };
    c.sheet = { .title = [](const Job&) { return std::string("Brisko"); } };
    // The record is built from the results already calculated, so printing does not work the tax
    // out again.
    c.print = kit::Print<Job, Res> { .record
        = [](const Job& job, const Res& r) { return PrintBatch { brizzTaxRecord(job, r.results) }; },
        .reportTemplate = [](const Job&) { return std::string("brizztep.rpt"); } };
    kit::addCommand(app, ctx, std::move(c));
}

} // namespace nettora::cli
