#include "cli_context.h"

#include "common/display_format.h"
#include "common/rounding.h"
#include "package/package.h"
#include "package/package_windows.h"
#include "package/sal_package_record.h"
#include "record_writer.h"
#include "report_engine.h"
#include "settings_store.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace nettora::cli {

namespace {

// One package to calculate: what a window would hold when Calculate is
// pressed.
struct PackageJob {
    bool haveDirection = false;
    bool havePeriod = false;
    PackageKind kind;
    PackageInputs inputs;
    SetupValues setup;
};

// A value that cannot be used; the caller names where it came from.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

double parseNumber(const std::string& raw)
{
    const std::string text = trimmed(raw);
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value))
        throw BadValue("'" + raw + "' is not a number");
    return value;
}

int parseWhole(const std::string& raw, int lowest, int highest)
{
    const double value = parseNumber(raw);
    if (value != std::floor(value) || value < lowest || value > highest)
        throw BadValue(
            "'" + raw + "' is not a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
    return static_cast<int>(value);
}

bool parseYesNo(const std::string& raw)
{
    const std::string text = trimmed(raw);
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    throw BadValue("'" + raw + "' is not yes or no");
}

double parseInclusionRate(const std::string& raw)
{
    const std::string text = trimmed(raw);
    if (text == "0.8")
        return 0.8;
    if (text == "0.2")
        return 0.2;
    throw BadValue("'" + raw + "' is not 0.8 or 0.2");
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// DESC=AMOUNT[=EMPLOYER_AMOUNT] items into the four other-deduction rows,
// the way typing them into the window fills the rows.
void applyOtherDeductions(PackageInputs& in, const std::vector<std::string>& items)
{
    if (items.size() > in.otherDeductions.size())
        throw BadValue("at most four other deductions");
    in.otherDeductions = {};
    in.otherDeductionTotal = 0.0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::vector<std::string> parts = split(items[i], '=');
        if (parts.size() < 2 || parts.size() > 3)
            throw BadValue("'" + items[i] + "' is not DESCRIPTION=AMOUNT or DESCRIPTION=AMOUNT=EMPLOYER_AMOUNT");
        in.otherDeductions[i].description = trimmed(parts[0]);
        setOtherDeductionAmount(in, i, parseNumber(parts[1]));
        if (parts.size() == 3)
            in.otherDeductions[i].employerAmount = parseNumber(parts[2]);
    }
}

// Every input of a package, by the name of its option (without the dashes),
// which is also its column in a batch file.
struct InputField {
    const char* name;
    const char* help;
    std::function<void(PackageJob&, const std::string&)> apply;
};

std::function<void(PackageJob&, const std::string&)> amount(double PackageInputs::*member)
{
    return [member](PackageJob& job, const std::string& v) { job.inputs.*member = parseNumber(v); };
}

std::function<void(PackageJob&, const std::string&)> rate(double SetupValues::*member)
{
    return [member](PackageJob& job, const std::string& v) { job.setup.*member = parseNumber(v); };
}

const std::vector<InputField>& inputFields()
{
    static const std::vector<InputField> fields {
        { "direction", "net-to-gross (find the gross salary) or gross-to-net (find the take-home pay)",
            [](PackageJob& job, const std::string& v) {
                const std::string t = trimmed(v);
                if (t != "net-to-gross" && t != "gross-to-net")
                    throw BadValue("'" + v + "' is not net-to-gross or gross-to-net");
                job.kind.direction = t == "net-to-gross" ? PackageDirection::NetToGross : PackageDirection::GrossToNet;
                job.haveDirection = true;
            } },
        { "period", "monthly or annual: the period of every amount",
            [](PackageJob& job, const std::string& v) {
                const std::string t = trimmed(v);
                if (t != "monthly" && t != "annual")
                    throw BadValue("'" + v + "' is not monthly or annual");
                job.kind.period = t == "monthly" ? PackagePeriod::Monthly : PackagePeriod::Annual;
                job.havePeriod = true;
            } },
        { "age", "Taxpayer's age in whole years (default 0)",
            [](PackageJob& job, const std::string& v) {
                job.inputs.age = static_cast<std::int16_t>(parseWhole(v, 0, 150));
            } },
        { "amount", "Net salary required (net-to-gross) or total package amount (gross-to-net)",
            amount(&PackageInputs::mainAmount) },
        { "car-value", "Company car value", amount(&PackageInputs::carValue) },
        { "car-cost", "What the company car costs the company per period", amount(&PackageInputs::employerCarCost) },
        { "travel-allowance", "Travel allowance", amount(&PackageInputs::travelAllowance) },
        { "medical-aid", "Employee's medical aid fund contributions", amount(&PackageInputs::medicalAid) },
        { "employer-medical-aid", "Employer's medical aid fund contributions",
            amount(&PackageInputs::employerMedicalAid) },
        { "beneficiaries", "Medical aid fund beneficiaries (annual: beneficiary-months)",
            [](PackageJob& job, const std::string& v) { job.inputs.beneficiaries = parseWhole(v, 0, 32767); } },
        { "other-fringe-benefits", "Other taxable fringe benefits", amount(&PackageInputs::otherFringeBenefits) },
        { "ra", "Retirement annuity contribution", amount(&PackageInputs::retirementAnnuity) },
        { "directive", "yes or no (default no): the taxpayer has a directive for the R/A deduction",
            [](PackageJob& job, const std::string& v) { job.inputs.hasDirective = parseYesNo(v); } },
        { "medical-deductions", "Medical deductions, from age 65 (net-to-gross only)",
            amount(&PackageInputs::medicalDeductions) },
        { "other-deduction",
            "DESCRIPTION=AMOUNT[=EMPLOYER_AMOUNT], up to four (in a batch file: separated by ';' in one column)",
            [](PackageJob& job, const std::string& v) { applyOtherDeductions(job.inputs, split(v, ';')); } },
        { "pension", "Employee pension contribution, % (default from Settings.db)", rate(&SetupValues::PensionCont) },
        { "employer-pension", "Employer's pension contribution, %", rate(&SetupValues::EmployerPenCont) },
        { "provident", "Employee provident contribution, %", rate(&SetupValues::ProvCont) },
        { "employer-provident", "Employer's provident contribution, %", rate(&SetupValues::EmployerProvCont) },
        { "uif", "Employee UIF portion, %", rate(&SetupValues::EmployeeUIF) },
        { "employer-uif", "Employer UIF portion, %", rate(&SetupValues::EmployerUIF) },
        { "uif-limit", "UIF monthly limit (rand per month)", rate(&SetupValues::UIFLimit) },
        { "skills-levy", "Skills levy, %", rate(&SetupValues::SkillLevy) },
        { "travel-inclusion", "Travel allowance inclusion rate: 0.8 or 0.2",
            [](PackageJob& job, const std::string& v) { job.setup.TAIncRate8020 = parseInclusionRate(v); } },
        { "car-inclusion", "Company car fringe benefit rate: 0.8 or 0.2",
            [](PackageJob& job, const std::string& v) { job.setup.CompCarFBRate8020 = parseInclusionRate(v); } },
        { "maintenance-plan", "yes or no: the company car has a maintenance plan",
            [](PackageJob& job, const std::string& v) { job.setup.CompCarMPYesNo = parseYesNo(v); } },
    };
    return fields;
}

const InputField* findField(const std::string& name)
{
    for (const InputField& f : inputFields()) {
        if (name == f.name)
            return &f;
    }
    return nullptr;
}

// Where a value came from, for the one-line error: an option or a batch cell.
using Place = std::function<std::string(const std::string& field)>;

// Checks that the job names its window and takes no input that window lacks.
void checkJob(const PackageJob& job, const Place& place)
{
    if (!job.haveDirection)
        throw BadArgument(place("direction") + ": net-to-gross or gross-to-net is required");
    if (!job.havePeriod)
        throw BadArgument(place("period") + ": monthly or annual is required");
    if (job.kind.direction == PackageDirection::GrossToNet && job.inputs.medicalDeductions != 0.0)
        throw BadArgument(place("medical-deductions") + ": only the net-to-gross windows take medical deductions");
}

// What the command line prints for a refusal: the window's message, or for
// an empty main amount (where the window stays silent) a note naming it.
std::string refusalText(const PackageResults& r, PackageKind kind)
{
    if (!r.message.empty())
        return r.message;
    return std::string(packageWindow(kind).mainInputLabel) + " is 0: there is nothing to calculate.";
}

std::string twoDecimals(double amount)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", shownCents(amount));
    return buf;
}

nlohmann::ordered_json packageJson(const PackageJob& job, const PackageResults& r)
{
    const PackageWindow& w = packageWindow(job.kind);
    const PackageInputs& in = r.correctedInputs;
    const PackageFields& f = r.fields;
    const bool net = job.kind.direction == PackageDirection::NetToGross;
    nlohmann::ordered_json j;
    j["window"] = std::string(w.windowName);
    j["numAge"] = in.age;
    j["numNetMonSalReq"] = shownCents(in.mainAmount);
    if (!net)
        j["numCCNetMonSalReq"] = shownCents(in.mainAmount);
    j["numCompCar"] = shownCents(in.carValue);
    j["numCCCompCar"] = shownCents(in.employerCarCost);
    j["numTravAll"] = shownCents(in.travelAllowance);
    j["numCCTravAll"] = shownCents(in.travelAllowance);
    j["numMedAidCont"] = shownCents(in.medicalAid);
    j["numCCMedAidCont"] = shownCents(in.employerMedicalAid);
    j["numPMems"] = in.beneficiaries;
    j["numOTaxFB"] = shownCents(in.otherFringeBenefits);
    j["numCCOTaxFB"] = shownCents(in.otherFringeBenefits);
    j["numPenDeduct"] = f.numPenDeduct;
    j["numCCPenDeduct"] = f.numCCPenDeduct;
    j["numProvFund"] = f.numProvFund;
    j["numCCProvFund"] = f.numCCProvFund;
    j["numRADeduct"] = f.numRADeduct;
    j["directive"] = in.hasDirective ? "yes" : "no";
    if (net)
        j["numMedDeduct"] = shownCents(in.medicalDeductions);
    j["numUIFCont"] = f.numUIFCont;
    j["numCCUIFCont"] = f.numCCUIFCont;
    j["numCCSkillLev"] = f.numCCSkillLev;
    j["numMAns"] = f.numMAns;
    j["numTaxCredit"] = f.numTaxCredit;
    j["numTaxDeduct"] = f.numTaxDeduct;
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    nlohmann::ordered_json amounts = nlohmann::ordered_json::array();
    nlohmann::ordered_json employer = nlohmann::ordered_json::array();
    for (const OtherDeduction& d : in.otherDeductions) {
        texts.push_back(d.description);
        amounts.push_back(shownCents(d.amount));
        employer.push_back(shownCents(d.employerAmount));
    }
    j["txtOtherDet"] = texts;
    j["numOtherDet"] = amounts;
    j["numOtherDetCC"] = employer;
    j["numGrossSal"] = f.numGrossSal;
    j["numTotCostComp"] = f.numTotCostComp;
    j["numOnceOff"] = f.numOnceOff;
    j["TrialGross"] = r.trialGross;
    j["CarFringeBenefit"] = r.carFringeBenefit;
    j["MedCredit"] = r.medicalCredit;
    j["AddMedCredit"] = r.additionalMedicalCredit;
    j["RALimitA"] = r.raLimitA;
    j["RALimitC"] = r.raLimitC;
    j["NotCalculated"] = r.notCalculated;
    if (r.incomeTax)
        j["TaxableIncome"] = r.incomeTax->TaxableIncome;
    return j;
}

// The window's two columns: its own figures and the cost to company.
class PackageSheet {
public:
    void row(std::string label, std::string figure, std::string costToCompany = {})
    {
        rows_.push_back({ std::move(label), std::move(figure), std::move(costToCompany) });
    }
    void print(std::ostream& out) const
    {
        std::size_t label = 0;
        std::size_t figure = 0;
        std::size_t cost = std::string("Cost to company").size();
        for (const Row& r : rows_) {
            label = std::max(label, r.label.size());
            figure = std::max(figure, r.figure.size());
            cost = std::max(cost, r.cost.size());
        }
        for (const Row& r : rows_) {
            std::string line = r.label + std::string(label - r.label.size() + 2, ' ')
                + std::string(figure - r.figure.size(), ' ') + r.figure;
            if (!r.cost.empty())
                line += "  " + std::string(cost - r.cost.size(), ' ') + r.cost;
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            out << line << "\n";
        }
    }

private:
    struct Row {
        std::string label;
        std::string figure;
        std::string cost;
    };
    std::vector<Row> rows_;
};

void printReadable(std::ostream& out, const PackageJob& job, const PackageResults& r)
{
    const PackageWindow& w = packageWindow(job.kind);
    const PackageInputs& in = r.correctedInputs;
    const PackageFields& f = r.fields;
    const bool net = job.kind.direction == PackageDirection::NetToGross;
    auto m = [](double x) { return formatNumber(x, pattern::kMoney); };

    out << w.caption << "\n\n";
    PackageSheet t;
    t.row("", "", "Cost to company");
    t.row("Taxpayer's age", std::to_string(in.age));
    t.row(std::string(w.mainInputLabel), m(in.mainAmount), net ? std::string() : m(in.mainAmount));
    t.row("Company car value", m(in.carValue), m(in.employerCarCost));
    t.row("Travel allowance", m(in.travelAllowance), m(in.travelAllowance));
    t.row("Med. aid fund contributions", m(in.medicalAid), m(in.employerMedicalAid));
    t.row("Med. aid fund beneficiaries", std::to_string(in.beneficiaries));
    t.row("Other taxable f/benefits", m(in.otherFringeBenefits), m(in.otherFringeBenefits));
    t.row("Pension deducted", m(f.numPenDeduct), m(f.numCCPenDeduct));
    t.row("Provident fund", m(f.numProvFund), m(f.numCCProvFund));
    t.row("R/A ded. (directive?)", m(f.numRADeduct));
    t.row("R/A directive", in.hasDirective ? "Yes" : "No");
    if (net)
        t.row("Medical deductions", m(in.medicalDeductions));
    t.row("UIF contribution", m(f.numUIFCont), m(f.numCCUIFCont));
    t.row(std::string(w.skillsLevyLabel), "", m(f.numCCSkillLev));
    t.row("Tax due", m(f.numMAns));
    t.row("Tax credit", m(f.numTaxCredit));
    t.row("Tax deduction", m(f.numTaxDeduct));
    bool heading = false;
    for (const OtherDeduction& d : in.otherDeductions) {
        if (d.description.empty() && d.amount == 0.0 && d.employerAmount == 0.0)
            continue;
        if (!heading)
            t.row("Other Expenses :", "");
        heading = true;
        t.row("  " + d.description, m(d.amount), m(d.employerAmount));
    }
    t.row(std::string(w.mainResultLabel), m(f.numGrossSal));
    t.row("Total cost to company R", "", m(f.numTotCostComp));
    t.print(out);
    if (f.onceOffShown) {
        out << "(plus a \"once-off\" cost of R " << m(f.numOnceOff)
            << " for the company car and this does not include fuel, maintenance etc).\n";
    }
}

// A small CSV reader and writer: commas, double quotes around a cell that
// holds commas, quotes or line breaks, "" for a quote inside one.
std::vector<std::vector<std::string>> readCsv(std::istream& in, std::vector<int>& lineOfRow)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    bool any = false;
    int line = 1;
    int rowLine = 1;
    char c;
    auto endRow = [&] {
        row.push_back(cell);
        cell.clear();
        const bool blank = row.size() == 1 && row[0].empty();
        if (!blank) {
            rows.push_back(row);
            lineOfRow.push_back(rowLine);
        }
        row.clear();
        any = false;
    };
    while (in.get(c)) {
        if (!any)
            rowLine = line;
        any = true;
        if (quoted) {
            if (c == '"') {
                if (in.peek() == '"') {
                    in.get(c);
                    cell += '"';
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(cell);
            cell.clear();
        } else if (c == '\n') {
            ++line;
            endRow();
        } else if (c != '\r') {
            cell += c;
        }
    }
    if (any)
        endRow();
    return rows;
}

std::string csvCell(const std::string& text)
{
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

const std::vector<std::string>& resultColumns()
{
    static const std::vector<std::string> columns {
        "numPenDeduct",
        "numCCPenDeduct",
        "numProvFund",
        "numCCProvFund",
        "numRADeduct",
        "numUIFCont",
        "numCCUIFCont",
        "numCCSkillLev",
        "numMAns",
        "numTaxCredit",
        "numTaxDeduct",
        "numGrossSal",
        "numTotCostComp",
        "numOnceOff",
        "numPMems",
        "numMedDeduct",
        "TrialGross",
        "CarFringeBenefit",
        "MedCredit",
        "AddMedCredit",
        "RALimitA",
        "RALimitC",
        "NotCalculated",
        "message",
    };
    return columns;
}

std::vector<std::string> resultCells(const PackageJob& job, const PackageResults& r)
{
    const PackageFields& f = r.fields;
    return {
        twoDecimals(f.numPenDeduct),
        twoDecimals(f.numCCPenDeduct),
        twoDecimals(f.numProvFund),
        twoDecimals(f.numCCProvFund),
        twoDecimals(f.numRADeduct),
        twoDecimals(f.numUIFCont),
        twoDecimals(f.numCCUIFCont),
        twoDecimals(f.numCCSkillLev),
        twoDecimals(f.numMAns),
        twoDecimals(f.numTaxCredit),
        twoDecimals(f.numTaxDeduct),
        twoDecimals(f.numGrossSal),
        twoDecimals(f.numTotCostComp),
        twoDecimals(f.numOnceOff),
        std::to_string(r.correctedInputs.beneficiaries),
        twoDecimals(r.correctedInputs.medicalDeductions),
        plainNumber(r.trialGross),
        plainNumber(r.carFringeBenefit),
        plainNumber(r.medicalCredit),
        plainNumber(r.additionalMedicalCredit),
        plainNumber(r.raLimitA),
        plainNumber(r.raLimitC),
        r.notCalculated ? "true" : "false",
        r.notCalculated ? refusalText(r, job.kind) : std::string(),
    };
}

void runBatch(const std::string& file, const PackageJob& defaults, Context& ctx)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw BadArgument("--csv: cannot read " + file);
    std::vector<int> lineOf;
    const std::vector<std::vector<std::string>> rows = readCsv(in, lineOf);
    if (rows.empty())
        throw BadArgument("--csv: " + file + " has no header line");
    const std::vector<std::string>& header = rows.front();
    std::vector<const InputField*> fields;
    for (const std::string& name : header) {
        const InputField* f = findField(trimmed(name));
        if (!f)
            throw BadArgument("--csv: " + file + " line 1: unknown column '" + name + "'");
        fields.push_back(f);
    }

    // Every row is read before anything is calculated, so a bad row stops
    // the batch with no half-written output.
    std::vector<PackageJob> jobs;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::string where = file + " row " + std::to_string(i) + " (line " + std::to_string(lineOf[i]) + ")";
        const Place place = [&where](const std::string& column) { return where + ", column " + column; };
        if (rows[i].size() != header.size())
            throw BadArgument(where + ": " + std::to_string(rows[i].size()) + " cells where the header has "
                + std::to_string(header.size()));
        PackageJob job = defaults;
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (trimmed(rows[i][c]).empty())
                continue;
            try {
                fields[c]->apply(job, rows[i][c]);
            } catch (const BadValue& e) {
                throw BadArgument(place(fields[c]->name) + ": " + e.what());
            }
        }
        checkJob(job, place);
        jobs.push_back(std::move(job));
    }

    std::ostream& out = *ctx.out;
    std::string line;
    for (const std::string& h : header)
        line += csvCell(h) + ",";
    for (const std::string& h : resultColumns())
        line += h + ",";
    line.pop_back();
    out << line << "\n";
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const PackageResults r = calculatePackage(jobs[i].inputs, jobs[i].setup, jobs[i].kind);
        line.clear();
        for (const std::string& cell : rows[i + 1])
            line += csvCell(cell) + ",";
        for (const std::string& cell : resultCells(jobs[i], r))
            line += csvCell(cell) + ",";
        line.pop_back();
        out << line << "\n";
    }
}

// Writes the SalPackage print of the package and renders the window's
// report to a PDF, as "View/Export report" would.
void writePdf(
    const std::string& pdf, const PackageJob& job, const PackageResults& r, const std::string& name, Context& ctx)
{
    const ProgramPaths paths = ctx.paths();
    // Written and rendered as one unit: a print started at the same moment
    // cannot put its record into this PDF.
    ReportEngine engine(paths);
    const QString error
        = engine.writeAndRender(QString::fromStdString(paths.file(packageWindow(job.kind).reportTemplate)),
            salPackageRecord(job.kind, r, name), ReportTarget::pdf(QString::fromStdString(pdf)));
    if (!error.isEmpty()) {
        *ctx.err << "nettora-cli: " << error.simplified().toStdString() << "\n";
        ctx.status = 2;
    }
}

} // namespace

void addPackageCommand(CLI::App& app, Context& ctx)
{
    struct Options {
        std::map<std::string, std::string> values; // given options, by field name
        std::vector<std::string> otherDeductions;
        bool json = false;
        std::string csv;
        std::string pdf;
        std::string name;
    };
    auto opts = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("package",
        "Salary package: the gross salary for a net salary required, or the take-home pay of a total "
        "package, with the cost to company");
    for (const InputField& f : inputFields()) {
        const std::string option = std::string("--") + f.name;
        if (std::string(f.name) == "other-deduction") {
            cmd->add_option(option, opts->otherDeductions, f.help)
                ->type_name("TEXT")
                ->expected(1)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
            continue;
        }
        // Given twice, the last one counts, so a script can put its usual
        // rates first and a case's own after them.
        cmd->add_option(option, opts->values[f.name], f.help)
            ->type_name("VALUE")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    cmd->add_flag("--json", opts->json, "Print one JSON object with every field of the window by control name");
    cmd->add_option("--csv", opts->csv,
           "Batch: one package per row, columns named like the options (direction,period,age,amount,...); "
           "options give the values of missing columns")
        ->check(CLI::ExistingFile);
    cmd->add_option("--pdf", opts->pdf,
        "Also print the package: write it to Crysprin.db and render its report to "
        "this PDF file");
    cmd->add_option("--taxpayer-name", opts->name, "Taxpayer's name on the printed report (up to 50 characters)");

    cmd->callback([opts, cmd, &ctx] {
        PackageJob job;
        const QString settingsPath = QString::fromStdString(ctx.paths().settingsDatabase());
        const QString error = LoadSetup(settingsPath, salaryPackageSetupFields(), job.setup);
        if (!error.isEmpty())
            throw BadArgument(error.simplified().toStdString());

        for (const InputField& f : inputFields()) {
            const std::string option = std::string("--") + f.name;
            if (cmd->count(option) == 0)
                continue;
            try {
                if (std::string(f.name) == "other-deduction")
                    applyOtherDeductions(job.inputs, opts->otherDeductions);
                else
                    f.apply(job, opts->values[f.name]);
            } catch (const BadValue& e) {
                throw BadArgument(option + ": " + e.what());
            }
        }
        if (!opts->csv.empty()) {
            if (!opts->pdf.empty())
                throw BadArgument("--pdf: prints one package at a time, not a --csv batch");
            runBatch(opts->csv, job, ctx);
            return;
        }
        checkJob(job, [](const std::string& field) { return "--" + field; });

        const PackageResults r = calculatePackage(job.inputs, job.setup, job.kind);
        if (r.notCalculated) {
            *ctx.err << refusalText(r, job.kind) << "\n";
            ctx.status = 1;
            return;
        }
        if (opts->json)
            *ctx.out << packageJson(job, r).dump(2) << "\n";
        else
            printReadable(*ctx.out, job, r);
        if (!opts->pdf.empty())
            writePdf(opts->pdf, job, r, opts->name, ctx);
    });
}

} // namespace nettora::cli
