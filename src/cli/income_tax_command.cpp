/*
 * Builds the income-tax command, which takes an annual income and an age and shows the tax with
 * the steps that lead to it. Inputs are bound straight to the job's members, incomeTaxFigures does
 * the calculation in one call, and the outputs only pick figures from its result or put them into
 * words. Readable text and machine-readable figures are separate outputs: the sheet gets one
 * bracket line where JSON and CSV get the rate, floor and ceiling apart. The optional working is
 * made afresh from the income and age, not taken from the result.
 */
#include "cli/cli_context.h"
#include "cli/kit/command.h"

#include "core/common/display_format.h"
#include "core/taxyear/income_tax.h"
#include "core/taxyear/income_tax_fields.h"
#include "core/taxyear/tax_year.h"

#include <string>

namespace nettora::cli {

namespace {

struct IncomeTaxJob {
    double income = 0.0;
    // Stays 0 when no age is given, and is then used in the calculation and shown as "Rebate (age
    // 0)".
    int age = 0;
    bool explain = false; // the working under the figures
};

using Job = IncomeTaxJob;
using Res = IncomeTaxFigures;

// The member is a template argument, so each instance is a plain function that fits the output's
// value slot without a lambda for every figure. It reaches only members of r.table; the rebate and
// the tax after it lie on the result itself and need their own lambdas.
template <auto Member> kit::Value ofTable(const Job&, const Res& r)
{
    return r.table.*Member;
}

// A figure of the table look-up that only --json and --csv give.
template <auto Member> kit::Output<Job, Res> lookUpFigure(std::string_view key)
{
    return { .key = key, .format = kit::Format::Figure, .value = ofTable<Member>, .where = kit::kJsonAndCsv };
}

std::string rateText(const Res& r)
{
    // The rate is formatted as it stands, with no multiplying by 100, so the table must hold it as
    // a percentage: 18 gives "18", to which callers add the percent sign.
    return formatNumber(r.table.marginalRate, "##");
}

// The bracket, the rate and the rebate, as the readable breakdown explains
// them; --json and --csv give the same figures unrounded.
std::vector<kit::Output<Job, Res>> outputs()
{
    using kit::Format;
    return {
        { .key = "TaxableIncome",
            .label = "Taxable income",
            .format = Format::Figure,
            .value = ofTable<&IncomeTaxValues::taxableIncome> },
        lookUpFigure<&IncomeTaxValues::marginalRate>("MarginalRate"),
        lookUpFigure<&IncomeTaxValues::bracketFloor>("BracketFloor"),
        lookUpFigure<&IncomeTaxValues::bracketCeiling>("BracketCeiling"),
        { .label = "Bracket",
            .format = Format::Text,
            .value = [](const Job&, const Res& r) -> kit::Value {
                // The top bracket has no real upper end, only a ceiling at or above
                // kTopBracketCeiling, so the sheet says "no limit" there. JSON and CSV still give
                // that ceiling as a number.
                const IncomeTaxValues& v = r.table;
                return formatNumber(v.bracketFloor, pattern::kMoney) + " - "
                    + (v.bracketCeiling >= taxyear::kTopBracketCeiling
                            ? std::string("no limit")
                            : formatNumber(v.bracketCeiling, pattern::kMoney))
                    + " at " + rateText(r) + "%";
            },
            .where = kit::kSheet },
        { .key = "BracketBaseTax",
            .format = Format::Figure,
            .value = ofTable<&IncomeTaxValues::bracketBaseTax>,
            .labelOf
            = [](const Job&,
                  const Res& r) { return "Tax up to " + formatNumber(r.table.bracketFloor, pattern::kMoney); } },
        { .key = "BracketExcessTax",
            .format = Format::Figure,
            .value = ofTable<&IncomeTaxValues::bracketExcessTax>,
            .labelOf = [](const Job&, const Res& r) { return rateText(r) + "% of the excess"; } },
        { .key = "NormalTax",
            .label = "Normal tax",
            .format = Format::Figure,
            .value = ofTable<&IncomeTaxValues::normalTax> },
        { .key = "Rebate",
            .format = Format::Figure,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.rebate; },
            .labelOf = [](const Job& j, const Res&) { return "Rebate (age " + std::to_string(j.age) + ")"; } },
        { .key = "TaxAfterRebate",
            .label = "Tax after rebate",
            .format = Format::Figure,
            .value = [](const Job&, const Res& r) -> kit::Value { return r.taxAfterRebate; } },
        kit::working<Job, Res>([](const Job& j, const Res&) { return incomeTaxWorking(j.income, j.age); },
            [](const Job& j, const Res&) { return j.explain; }),
    };
}

} // namespace

void addIncomeTaxCommand(CLI::App& app, Context& ctx)
{
    kit::Command<Job, Res> c { .name = "income-tax",
        .description = "Normal tax on an annual taxable income, its bracket and the age rebate",
        .inputs = {
            kit::input<Job>(incometaxfield::kTaxableIncome, &Job::income, "(annual, rand)").need(),
            kit::input<Job>(incometaxfield::kAge, &Job::age, "(the taxpayer's, default 0)"),
            kit::flag<Job>("explain",
                "Show the working behind the tax: on the sheet after the figures, with --json as the list \"working\"",
                &Job::explain),
        },
        .outputs = outputs() };
    // Income and age go on unchecked from here; whatever limits apply come from the field
    // definitions the inputs were built with.
    c.calculate
        = [](const Job& job) -> kit::Calculated<Res> { return { .results = incomeTaxFigures(job.income, job.age) }; };
    // The note repeats the working under the sheet's figures only when explain is set; otherwise
    // it is an empty string. It makes the same incomeTaxWorking call as the working output, so a
    // change to the arguments belongs in both places.
    c.sheet = { .moneyPrefix = "R ", .note = [](const Job& job, const Res&) {
                   return job.explain ? kit::workingNote(incomeTaxWorking(job.income, job.age)) : std::string();
               } };
    kit::addCommand(app, ctx, std::move(c));
}

} // namespace nettora::cli
