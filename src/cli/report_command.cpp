/*
 * Registers the report subcommand, which renders one template of the program folder to a PDF from
 * the print records as they stand. The callback vets the template name, resolves it against the
 * program folder and leaves the rendering to kit::renderToPdf, passing no record of its own.
 */
#include "cli/cli_context.h"
#include "cli/kit/print_path.h"

#include <QString>

#include <ostream>

namespace nettora::cli {

void addReportCommand(CLI::App& app, Context& ctx)
{
    struct Options {
        std::string templateName;
        std::string pdf;
    };
    // Shared with the callback, which runs after this function has returned.
    auto opts = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "report", "Render a report template from the current print-record database (Crysprin.db) to a PDF file");
    cmd->add_option("template", opts->templateName,
           "Template file name in the program folder, letter case included (e.g. DayBal.rpt)")
        ->required();
    cmd->add_option("--pdf", opts->pdf, "PDF file to write")->required();

    cmd->callback([opts, &ctx] {
        const QString name = QString::fromStdString(opts->templateName);
        // Templates are files of the program folder, named as the windows
        // name them; a path would reach outside it.
        if (name.isEmpty())
            throw BadArgument("template: no template was named; give the file name of one (e.g. DayBal.rpt)");
        // Both separators are refused on every platform, so sub/DayBal.rpt and sub\DayBal.rpt fail
        // alike.
        if (name.contains(u'/') || name.contains(u'\\'))
            throw BadArgument("template: give the file name of a template in the program folder, not a path");
        const ProgramPaths paths = ctx.paths();
        const std::string error = kit::renderToPdf(paths, paths.file(opts->templateName), opts->pdf);
        if (!error.empty()) {
            *ctx.err << "nettora-cli: " << error << "\n";
            // A rendering failure is reported through the status, whereas a bad template name is
            // thrown as BadArgument.
            ctx.status = 2;
        }
    });
}

} // namespace nettora::cli
