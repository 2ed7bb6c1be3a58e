#pragma once

// The command-line kit: every nettora-cli calculator is declared with it.
//
// A calculator is a declaration, not a program: a table of inputs, a table
// of outputs and a calculate function. The kit makes the options and their
// help from the inputs, reads every value with the parser of its kind
// (amounts, whole numbers, choices, yes/no, dates: each refused the same way,
// as one line naming the option, status 2; a value outside the limits of a
// field with its own message is refused as the window refuses it: that
// message, status 1), and makes the readable sheet,
// the --json object and the --csv columns from the one output table. It
// runs --csv batches a row at a time, and --pdf through one print path.
// Exit statuses: 0 done, 1 the calculation was refused (the window's
// message, on standard error), 2 a bad argument or an unusable file.
//
//     struct LoanJob { double principal = 0; int months = 0; };
//     struct LoanResult { double repayment = 0; };
//
//     void addLoanCommand(CLI::App& app, Context& ctx)
//     {
//         kit::Command<LoanJob, LoanResult> c { .name = "loan", .description = "Monthly repayment of a loan" };
//         c.inputs = {
//             kit::amount<LoanJob>("principal", loanfield::kPrincipal, &LoanJob::principal).need(),
//             kit::wholeNumber<LoanJob>("period", loanfield::kPeriod, &LoanJob::months).need(),
//         };
//         c.outputs = {
//             { .key = "LoanRepayment", .label = "Repayment",
//               .value = [](const LoanJob&, const LoanResult& r) -> kit::Value { return r.repayment; } },
//         };
//         c.calculate = [](const LoanJob& j) -> kit::Calculated<LoanResult> {
//             if (j.months == 0)
//                 return { .refusal = "The period must be at least one month" };
//             return { .results = { repaymentOf(j.principal, j.months) } };
//         };
//         // Optional, for --pdf: the print record and the report it fills.
//         c.print = kit::Print<LoanJob, LoanResult> {
//             .record = [](const LoanJob& j, const LoanResult& r) { return loanRecord(j, r); },
//             .reportTemplate = [](const LoanJob&) { return std::string("Loan.rpt"); } };
//         kit::addCommand(app, ctx, std::move(c));
//     }
#include "cli/cli_context.h"
#include "cli/kit/case.h"
#include "cli/kit/declaration.h"
#include "cli/kit/inputs.h"
#include "cli/kit/outputs.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace nettora::cli::kit {

// Adds the subcommand: its options, --json, --csv FILE|- and (when it
// prints) --pdf FILE.
void addCommand(CLI::App& app, Context& ctx, CommandInfo info);

// Whether a run sets up this command's options: the one it names, or every
// command when it names none. The others are added by name and description.
bool setsUp(const Context& ctx, const std::string& name, std::string_view description, CLI::App& app);

template <class Job, class Res> void addCommand(CLI::App& app, Context& ctx, Command<Job, Res> command)
{
    if (!setsUp(ctx, command.name, command.description, app))
        return;
    auto c = std::make_shared<const Command<Job, Res>>(std::move(command));
    CommandInfo info { .name = c->name,
        .description = c->description,
        .inputs = {},
        .outputs = {},
        .costHeading = std::string(c->sheet.costHeading),
        .moneyPrefix = std::string(c->sheet.moneyPrefix),
        .refusalColumn = c->refusalColumn,
        .refusesCellsInColumn = c->refusesCellsInColumn && !c->refusalColumn.empty(),
        .prints = c->print.has_value(),
        .printsBatch = c->print.has_value() && static_cast<bool>(c->print->batch),
        .start = [c](const Context& context) -> std::unique_ptr<Case> {
            return std::make_unique<TypedCase<Job, Res>>(c, c->start ? c->start(context) : Job {});
        } };
    for (const Input<Job>& i : c->inputs)
        info.inputs.push_back({ i.name, i.help, i.typeName, i.repeatable, i.flag, i.required, i.keptWhole });
    for (const Output<Job, Res>& o : c->outputs)
        info.outputs.push_back({ std::string(o.key), std::string(o.label), o.format, o.where, o.column, o.asShown });
    if (c->table) {
        info.tableKey = std::string(c->table->key);
        for (const std::string_view column : c->table->columns)
            info.tableColumns.emplace_back(column);
        info.tableFormats = c->table->formats;
    }
    if (c->report) {
        info.reportOption = c->report->name;
        info.reportHelp = c->report->help;
    }
    addCommand(app, ctx, std::move(info));
}

// Parses the command line and runs the subcommand it names, reporting a
// bad argument as one line on standard error. Returns the exit status.
int runCommandLine(CLI::App& app, Context& ctx, int argc, const char* const* argv);

} // namespace nettora::cli::kit
