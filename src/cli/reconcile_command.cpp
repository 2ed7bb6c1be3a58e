/*
 * Registers the reconcile subcommand, which turns a tax year's payroll run files into employee
 * certificates and sets them beside the monthly EMP201 figures. The callback checks the output
 * options, builds the inputs from the saved setup and the options, reconciles once, and hands that
 * one result to the text, JSON or CSV writer and, on request, to the PDF printout. Unusable
 * options are thrown as BadArgument before the reconciliation starts. The status ends as 0 for a
 * clean year, 1 for one that is not, and 2 when the PDF fails.
 */
#include "cli/cli_context.h"
#include "cli/kit/command.h"
#include "cli/kit/print_library.h"
#include "cli/kit/print_path.h"

#include "core/common/csv_reader.h"
#include "core/common/display_format.h"
#include "core/common/value_text.h"
#include "core/period/period_fields.h"
#include "core/period/period_job.h"
#include "core/settings/setup_fields.h"
#include "core/year/year_reconciliation.h"
#include "store/output_file.h"
#include "store/settings_store.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace nettora::cli {

namespace {

constexpr std::string_view kName = "reconcile";
constexpr std::string_view kDescription
    = "The tax year closed: each employee's certificate figures over the year's payroll run files, and the months' "
      "EMP201 beside the certificates for the interim half and the year";

// Filled while the command line is parsed and read by the callback afterwards. payDates is either
// empty or runs parallel to files, which yearInputs enforces.
struct Options {
    std::vector<std::string> files;
    std::vector<std::string> payDates;
    std::string kind;
    bool json = false;
    bool csv = false;
    std::string certificates;
};

// Amounts stay whole cents until they are written, so the differences in the text sheet are
// subtracted exactly; 12345 cents becomes 123.45 here.
double rand(std::int64_t cents)
{
    return static_cast<double>(cents) / 100.0;
}

std::string money(std::int64_t cents)
{
    return formatNumber(rand(cents), pattern::kMoney);
}

// A label padded to its column, then a figure right-aligned in 14.
std::string line(std::string_view label, std::size_t width, const std::vector<std::int64_t>& figures)
{
    std::string text = "  " + std::string(label);
    // Sizes are unsigned, so width - label.size() would wrap round for a label longer than its
    // column; the comparison comes first and such a label gets one space. A label of 10 in a width
    // of 30 gets 20.
    text += std::string(label.size() < width ? width - label.size() : 1, ' ');
    for (const std::int64_t cents : figures) {
        const std::string figure = money(cents);
        // A figure of 9 characters gets 5 spaces; one of 14 or more still gets one, so
        // neighbouring figures do not run together.
        text += std::string(figure.size() < 14 ? 14 - figure.size() : 1, ' ') + figure;
    }
    return text + "\n";
}

// The job that supplies what a row leaves out: the saved setup first, then --kind applied over it,
// so the option wins. A setup that cannot be loaded stops the command as a BadArgument.
PeriodJob startingJob(const Context& ctx, const Options& o)
{
    SetupValues setup;
    const QString error
        = LoadSetup(QString::fromStdString(ctx.paths().settingsDatabase()), payPeriodSetupFields(), setup);
    if (!error.isEmpty())
        throw BadArgument(error.simplified().toStdString());
    PeriodJob job = startPeriodJob(periodSettings(setup));
    if (!o.kind.empty()) {
        try {
            periodColumn(kPeriodKindField.option)->apply(job, o.kind);
        } catch (const std::exception& e) {
            throw BadArgument("--" + std::string(kPeriodKindField.option) + ": " + e.what());
        }
    }
    return job;
}

// Pairs files and pay dates by position, so the counts must agree: 12 files with one date are
// refused, as nothing says which file it belongs to. With no dates given, payDate stays empty for
// each file.
YearInputs yearInputs(const Context& ctx, const Options& o)
{
    const std::string payDateOption = "--" + std::string(kPayDateField.option);
    if (!o.payDates.empty() && o.payDates.size() != o.files.size())
        throw BadArgument(payDateOption + ": given " + std::to_string(o.payDates.size()) + " times for "
            + std::to_string(o.files.size()) + " files; give it once for each file, in their order, or not at all");
    YearInputs in;
    in.defaults = startingJob(ctx, o);
    for (std::size_t i = 0; i < o.files.size(); ++i) {
        YearRunFile f { o.files[i], std::nullopt };
        if (!o.payDates.empty()) {
            // Read as the pay-date column reads a cell.
            PeriodJob read;
            // The date is parsed into a job of its own, from which payDate alone is taken, so
            // nothing carries over from one file to the next or into the defaults.
            try {
                periodColumn(kPayDateField.option)->apply(read, o.payDates[i]);
            } catch (const std::exception& e) {
                throw BadArgument(payDateOption + ": " + e.what());
            }
            f.payDate = read.payDate;
        }
        in.files.push_back(std::move(f));
    }
    return in;
}

// Called before any run file is reconciled, so a refused combination costs no work and leaves no
// half-finished output.
void checkOutputs(const Options& o)
{
    if (o.json && o.csv)
        throw BadArgument("--json and --csv: give one of them");
    if (o.certificates.empty())
        return;
    // An empty string means the target is accepted; otherwise it holds the reason for refusing it.
    const std::string refused = kit::checkPdfTarget(o.certificates);
    if (!refused.empty())
        throw BadArgument("--certificates: " + refused);
    for (const std::string& file : o.files)
        if (isSameFile(QString::fromStdString(o.certificates), QString::fromStdString(file)))
            throw BadArgument("--certificates: " + file + " is one of the run files; the printout never replaces one");
}

// ordered_json keeps keys in the order they are inserted, where the plain json type would sort
// them by name; moving an entry here therefore changes the output.
void writeJson(std::ostream& out, const YearResult& year)
{
    nlohmann::ordered_json certificates = nlohmann::ordered_json::array();
    for (const Certificate& c : year.certificates) {
        nlohmann::ordered_json codes = nlohmann::ordered_json::object();
        // Zero codes are written too, unlike in writeText, so the certificates share one set of
        // keys.
        for (const CertificateCode& code : certificateCodes())
            codes[std::string(code.field->name)] = rand(c[code.figure]);
        // A braced list made up of name and value pairs becomes a JSON object, so each call
        // appends one object to the array.
        certificates.push_back({ { "employee-number", c.employeeNumber }, { "name", c.name }, { "codes", codes },
            { "eti", rand(c.eti) }, { "rows", c.rows } });
    }
    // f.cents is a pointer to member: the field table decides which totals appear, and both sides
    // of the comparison get the same keys.
    const auto sums = [](const YearSums& s) {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        for (const YearSumField& f : yearSumFields())
            o[std::string(f.field->name)] = rand(s.*f.cents);
        return o;
    };
    // Serves the interim half and the full year alike, which keeps the two objects the same shape.
    const auto period = [&sums](const YearPeriodReconciliation& p) {
        nlohmann::ordered_json differences = nlohmann::ordered_json::array();
        for (const YearDifference& d : p.differences)
            differences.push_back({ { "figure", d.field->field->name }, { "emp201", rand(d.emp201) },
                { "certificates", rand(d.certificates) }, { "difference", rand(d.difference()) },
                { "behind", d.behind } });
        nlohmann::ordered_json months = nlohmann::ordered_json::array();
        for (const Emp201Month& m : p.months)
            months.push_back({ { "month", m.monthText() }, { "paye", rand(m.paye) }, { "eti", rand(m.eti) },
                { "eti-used", rand(m.etiUsed) }, { "eti-carried", rand(m.etiCarried) }, { "uif", rand(m.uif()) },
                { "sdl", rand(m.sdl) }, { "total", rand(m.total) } });
        return nlohmann::ordered_json { { "emp201", sums(p.emp201) }, { "certificates", sums(p.certificates) },
            { "reconciles", p.reconciles() }, { "differences", differences }, { "months", months } };
    };
    nlohmann::ordered_json findings = nlohmann::ordered_json::array();
    for (const YearFinding& f : year.findings)
        findings.push_back(f.text);
    const nlohmann::ordered_json all { { "certificates", certificates },
        { "reconciliation",
            { { "interim", period(year.reconciliation.interim) }, { "year", period(year.reconciliation.year) } } },
        { "findings", findings } };
    out << all.dump(2) << "\n";
}

// One row a certificate: the employee, then each source code.
void writeCsv(std::ostream& out, const YearResult& year)
{
    // The header and the rows walk certificateCodes() in the same order; that is what keeps each
    // figure under its code.
    std::vector<std::string> header { "employee-number", "name" };
    for (const CertificateCode& code : certificateCodes())
        header.emplace_back(code.field->name);
    // One line buffer serves the header and the rows, so it has to be cleared before each new row.
    CsvLine line;
    for (const std::string& h : header)
        line.cell(h);
    line.end();
    out << line.text();
    for (const Certificate& c : year.certificates) {
        line.clear();
        line.cell(c.employeeNumber);
        line.cell(c.name);
        for (const CertificateCode& code : certificateCodes())
            line.number(rand(c[code.figure]), true);
        line.end();
        out << line.text();
    }
}

void writeText(std::ostream& out, const YearResult& year)
{
    out << "Certificates (" << year.certificates.size() << ")\n";
    for (const Certificate& c : year.certificates) {
        out << c.employeeNumber << "  " << c.name << " (" << c.rows << (c.rows == 1 ? " row" : " rows") << ")\n";
        for (const CertificateCode& code : certificateCodes())
            if (c[code.figure] != 0)
                out << line(
                    std::string(code.field->name) + " " + std::string(code.field->label), 58, { c[code.figure] });
    }
    // Pointers let both periods pass through one block without copying them into the list.
    for (const YearPeriodReconciliation* p : { &year.reconciliation.interim, &year.reconciliation.year }) {
        out << "\n" << p->title << (p->reconciles() ? ": reconciles" : ": does not reconcile") << "\n";
        // Matches the layout of line(): an indent of 2, a label column of 30, then three headings
        // each right-aligned in 14.
        out << "  " << std::string(30, ' ') << "        EMP201  Certificates    Difference\n";
        // The difference is EMP201 less certificates, so it is negative where the certificates
        // hold more: 1000 against 1200 rand gives -200.
        for (const YearSumField& f : yearSumFields())
            out << line(f.field->label, 30,
                { p->emp201.*f.cents, p->certificates.*f.cents, p->emp201.*f.cents - p->certificates.*f.cents });
        for (const YearDifference& d : p->differences) {
            out << "  " << d.field->field->label << " differs by " << money(d.difference()) << ":\n";
            for (const std::string& behind : d.behind)
                out << "    " << behind << "\n";
        }
    }
    out << "\nFindings (" << year.findings.size() << ")\n";
    for (const YearFinding& f : year.findings)
        out << "  " << f.text << "\n";
}

// Puts the certificates into one PDF series and returns an empty string on success. The first
// error ends the loop and is returned without calling finish().
std::string printCertificates(const Context& ctx, const YearResult& year, const std::string& pdf)
{
    std::unique_ptr<kit::PdfSeries> series = kit::startPdfSeries(ctx.paths(), pdf, "Tax certificates");
    for (const Certificate& c : year.certificates) {
        std::string error = series->add(std::string(kCertificateTemplate), certificateRecord(c));
        if (!error.empty())
            return error;
    }
    return series->finish();
}

} // namespace

void addReconcileCommand(CLI::App& app, Context& ctx)
{
    if (!kit::setsUp(ctx, std::string(kName), kDescription, app))
        return;
    // Parsing happens after this function has returned, so the options live on the heap and the
    // callback's copy of the pointer keeps them alive. ctx is captured by reference and must
    // outlive the parsing as well.
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(std::string(kName), std::string(kDescription));
    cmd->add_option("files", o->files, "The payroll run files of the tax year (CSV, as period --csv reads them)")
        ->required()
        ->type_name("FILE…");
    cmd->add_option("--" + std::string(kPayDateField.option), o->payDates,
           "Each file's pay date, dd/mm/yyyy, once for each file in their order: the pay date of its rows that give "
           "none in a pay-date column (default: the period's end date; weekly, fortnightly and daily 31/03/2014)")
        ->type_name("DATE");
    cmd->add_option("--" + std::string(kPeriodKindField.option), o->kind,
           "The kind of pay period of rows that name none (annual, monthly, fortnightly, weekly, daily)")
        ->type_name("WORD");
    cmd->add_flag("--json", o->json, "Print one JSON object: certificates, reconciliation and findings");
    cmd->add_flag("--csv", o->csv, "Print one CSV row a certificate: the employee and each source code");
    cmd->add_option("--certificates", o->certificates, "Print the certificates to a PDF file, one page each")
        ->type_name("FILE");
    cmd->callback([o, &ctx] {
        checkOutputs(*o);
        const YearInputs in = yearInputs(ctx, *o);
        long shown = 0;
        const auto progress = [&ctx, &shown](const YearProgress& p) {
            // Progress goes to a terminal alone, and only after 10000 more rows than last shown:
            // calls at 4000, 9000 and 12000 rows print just the last, and the next waits for
            // 22000.
            if (!ctx.errIsTerminal || p.rows - shown < 10000)
                return;
            shown = p.rows;
            *ctx.err << "\rnettora-cli: " << p.rows << " rows" << std::flush;
        };
        const YearResult year = *reconcileYear(in, progress);
        // Wipes the progress line if one was shown. Its fixed text takes 18 characters, so 40
        // blanks leave room for 22 digits.
        if (shown > 0)
            *ctx.err << "\r" << std::string(40, ' ') << "\r" << std::flush;
        if (o->json)
            writeJson(*ctx.out, year);
        else if (o->csv)
            writeCsv(*ctx.out, year);
        else
            writeText(*ctx.out, year);
        // The main output has already been written by now, so a failed PDF does not withhold it.
        if (!o->certificates.empty()) {
            const std::string error = printCertificates(ctx, year, o->certificates);
            if (!error.empty()) {
                *ctx.err << "nettora-cli: " << error << "\n";
                // Returning here keeps the 2 from being overwritten by the status of the
                // reconciliation below.
                ctx.status = 2;
                return;
            }
        }
        ctx.status = year.clean() ? 0 : 1;
    });
}

} // namespace nettora::cli
