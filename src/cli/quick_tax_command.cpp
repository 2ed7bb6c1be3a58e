#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/period/quick_tax.h"

#include <string>
#include <vector>

namespace nettora::cli {

namespace {

struct QuickTaxCase {
    QuickTaxResults results;
};

using Job = QuickTaxInputs;
using Res = QuickTaxCase;

template <auto Member> kit::Value ofResults(const Job&, const Res& r)
{
    return static_cast<double>(r.results.*Member);
}

// The columns of the quick tax print record, labelled as the window labels
// its boxes.
std::vector<kit::Output<Job, Res>> outputs()
{
    using kit::Format;
    return {
        { .key = "AGE", .label = "Age", .format = Format::Whole, .value = ofResults<&QuickTaxResults::age> },
        { .key = "TAXINCOME",
            .label = "Taxable Income",
            .format = Format::Figure,
            .value = [](const Job& j, const Res&) -> kit::Value { return j.income; } },
        { .key = "TAXTOPAY",
            .label = "Tax on taxable income",
            .format = Format::Figure,
            .value = ofResults<&QuickTaxResults::taxOnIncome> },
        { .key = "MARGRATE",
            .label = "Marginal rate, %",
            .format = Format::Figure,
            .value = ofResults<&QuickTaxResults::marginalRate> },
        { .key = "PORTION",
            .label = "Portion at the marginal rate",
            .format = Format::Figure,
            .value = ofResults<&QuickTaxResults::marginalPortion> },
        { .key = "TOTTAX",
            .label = "Total tax",
            .format = Format::Figure,
            .value = ofResults<&QuickTaxResults::totalTax> },
        { .key = "REBATE",
            .label = "Less rebates",
            .format = Format::Figure,
            .value = ofResults<&QuickTaxResults::rebates> },
        { .key = "TAXCOM4",
            .label = "Tax commitment",
            .format = Format::Figure,
            .value = ofResults<&QuickTaxResults::taxPayable> },
        { .key = "AVRATE",
            .label = "Average rate before rebates, %",
            .format = Format::Figure,
            .value = ofResults<&QuickTaxResults::averageRateBefore> },
        { .key = "AVRATEAFT",
            .label = "Average rate after rebates, %",
            .format = Format::Figure,
            .value = ofResults<&QuickTaxResults::averageRateAfter> },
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
    c.print = kit::Print<Job, Res> { .record
        = [](const Job& job, const Res& r) { return PrintBatch { brizzTaxRecord(job, r.results) }; },
        .reportTemplate = [](const Job&) { return std::string("brizztep.rpt"); } };
    kit::addCommand(app, ctx, std::move(c));
}

} // namespace nettora::cli
