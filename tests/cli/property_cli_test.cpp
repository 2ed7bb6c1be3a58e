// Every subcommand on random arguments, in-process through the kit as
// nettora-cli runs it: a case either gives status 0 with figures that are
// all numbers, or refuses with a message of one line and status 1 or 2.
// Never an abort, never an exception, never a NaN. The arguments are drawn
// from each subcommand's own options, with values of their kinds: good
// ones, ones at and beyond the limits, and text that is no value at all.
#include "cli/cli_context.h"
#include "cli/kit/command.h"
#include "test_support.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace nettora::test {
namespace {

constexpr int kCasesPerCommand = 2000;

struct Option {
    std::string name;
    std::string type; // the kit's type name: AMOUNT, N, DATE, WORD, yes|no, TEXT; empty for a switch
    std::vector<std::string> words; // WORD: the words it takes
};

// The words of a choice, from its help text: "...: deemed (no accurate
// record kept) or actual (record kept)".
std::vector<std::string> wordsOf(const std::string& help)
{
    std::vector<std::string> words;
    const std::size_t colon = help.rfind(": ");
    std::string list = colon == std::string::npos ? help : help.substr(colon + 2);
    for (std::size_t at; (at = list.find(" or ")) != std::string::npos;)
        list.replace(at, 4, ", ");
    std::istringstream pieces(list);
    for (std::string piece; std::getline(pieces, piece, ',');) {
        std::istringstream first(piece);
        std::string word;
        if (first >> word)
            words.push_back(word);
    }
    return words;
}

class RandomCases {
public:
    explicit RandomCases(unsigned seed)
        : rng_(seed)
    {
    }

    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    int number(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <class T> const T& pick(const std::vector<T>& list)
    {
        return list[static_cast<std::size_t>(number(0, static_cast<int>(list.size()) - 1))];
    }

    // No value of any kind: what a slip of the keyboard gives.
    std::string junk()
    {
        static const std::vector<std::string> junk = { "", " ", "abc", "nan", "inf", "-inf", "1e400", "0x10", "12abc",
            "+-5", "--", "1,5", "1 500", "\xC3\xA9", "-", "=", "\t7", "9999999999999999999999" };
        return pick(junk);
    }

    // A case is mostly values a user would type; now and then one option
    // (the slip) gets an edge or no value at all.
    void startCase() { slips_ = chance(0.35) ? 1 : 0; }
    bool slip()
    {
        if (slips_ == 0 || !chance(0.2))
            return false;
        --slips_;
        return true;
    }

    std::string typical(const std::string& type)
    {
        if (type == "N")
            return std::to_string(number(0, chance(0.5) ? 12 : 400));
        if (type == "DATE") {
            char text[16];
            std::snprintf(text, sizeof text, "%02d/%02d/%04d", number(1, 28), number(1, 12), number(2014, 2015));
            return text;
        }
        // Amounts: percentages and rates, and sums of money.
        return chance(0.5) ? std::to_string(number(0, 30)) + "." + std::to_string(number(0, 9))
                           : std::to_string(number(0, 900000)) + "." + std::to_string(number(0, 99));
    }

    std::string amount()
    {
        switch (number(0, 7)) {
        case 0:
            return "0";
        case 1:
            return std::to_string(number(1, 999));
        case 2:
            return std::to_string(number(1000, 2000000)) + "." + std::to_string(number(0, 99));
        case 3:
            return "-" + std::to_string(number(0, 50000));
        case 4:
            return pick(std::vector<std::string> { "99999999999.99", "100000000000", "0.005", "1e-300", "1e308",
                "4.9e-324", "32767", "32768", "2147483648", "0.01" });
        case 5:
            return std::to_string(number(0, 100)) + "." + std::to_string(number(0, 999));
        case 6:
            return std::to_string(number(0, 5)) + "e" + std::to_string(number(-5, 12));
        default:
            return junk();
        }
    }

    std::string whole()
    {
        switch (number(0, 4)) {
        case 0:
            return std::to_string(number(0, 12));
        case 1:
            return std::to_string(number(-3, 400));
        case 2:
            return pick(std::vector<std::string> {
                "32767", "32768", "-32768", "65535", "2147483647", "2147483648", "64.5", "150", "151" });
        case 3:
            return std::to_string(number(0, 40000));
        default:
            return junk();
        }
    }

    std::string date()
    {
        if (chance(0.15))
            return junk();
        if (chance(0.1))
            return pick(std::vector<std::string> { "31/02/2014", "29/02/2015", "00/03/2014", "1/13/2014", "01/03/14" });
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", number(1, 31), number(1, 12), number(2012, 2016));
        return text;
    }

    std::string text()
    {
        if (chance(0.3))
            return junk();
        static const std::vector<std::string> pieces = { "Union=100=80", "Gym=50", "Loan=6000", "a=1",
            "2,2,2,2,2,2,3,3,3,3,3,3", "1,2,3", "J. Dlamini", "Toyota", std::string(60, 'n'), "x=y=z" };
        return pick(pieces);
    }

    std::string valueOf(const Option& o)
    {
        const bool slipped = slip();
        if (!slipped && (o.type == "AMOUNT" || o.type == "N" || o.type == "DATE"))
            return typical(o.type);
        if (!slipped && o.type == "WORD" && !o.words.empty())
            return pick(o.words);
        if (o.type == "AMOUNT")
            return amount();
        if (o.type == "N")
            return whole();
        if (o.type == "DATE")
            return date();
        if (o.type == "WORD")
            return o.words.empty() || chance(0.1) ? junk() : pick(o.words);
        // A choice named in its type ("yes|no", "keys|labels"): mostly one
        // of its words.
        if (o.type.find('|') != std::string::npos) {
            std::vector<std::string> words;
            for (std::size_t from = 0;;) {
                const std::size_t bar = o.type.find('|', from);
                words.push_back(o.type.substr(from, bar - from));
                if (bar == std::string::npos)
                    break;
                from = bar + 1;
            }
            return chance(0.9) ? pick(words) : junk();
        }
        return text();
    }

    // A company-car register: a few vehicles with any figures and dates.
    std::string registerJson()
    {
        if (chance(0.05))
            return junk();
        if (chance(0.03))
            return pick(std::vector<std::string> { R"({"Actual3802": 1e400})",
                R"({"vehicles": [{"CCPrice": )" + std::string(400, '9') + "}]}", R"({"vehicles": [[[[[[]]]]]]})",
                R"({"vehicles": [{"CCRegNumber": 7}]})" });
        nlohmann::json reg = nlohmann::json::object();
        if (chance(0.7))
            reg["Actual3802"] = number(0, 200000) * (chance(0.1) ? -1 : 1);
        if (chance(0.5))
            reg["AutoSplit3802"] = number(0, 1);
        nlohmann::json vehicles = nlohmann::json::array();
        const int count = number(0, 4);
        for (int i = 0; i < count; ++i) {
            nlohmann::json v = { { "CCRegNumber", "CA " + std::to_string(i) } };
            for (const char* field :
                { "CCPrice", "EndMileage", "StartMileage", "TotalDistance", "BusDistance", "ActualExpEmployee",
                    "FuelReimbEmployer", "EmpPaidInsurance", "EmpPaidLicence", "EmpPaidMaintenance", "FB3802ThisCar" })
                if (chance(0.5))
                    v[field] = chance(0.9) ? static_cast<double>(number(0, 500000)) : 99999999999.0;
            for (const char* flag : { "MaintIncluded", "BussMilage", "SARSTable" })
                if (chance(0.4))
                    v[flag] = number(0, 1);
            for (const char* day : { "CCStartDate", "CCEndDate" })
                if (chance(0.3))
                    v[day] = date();
            vehicles.push_back(v);
        }
        reg["vehicles"] = vehicles;
        if (chance(0.3))
            reg["CurrentVehicle"] = number(0, count + 1);
        return reg.dump();
    }

private:
    std::mt19937 rng_;
    int slips_ = 0;
};

struct InProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

InProcessRun runInProcess(const std::string& programFolder, const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    cli::Context ctx;
    ctx.programFolder = programFolder;
    ctx.out = &out;
    ctx.err = &err;
    CLI::App app { "nettora-cli", "nettora-cli" };
    app.require_subcommand(1);
    app.fallthrough();
    // Only the subcommand run: thousands of cases take seconds.
    cli::addCommandsFor(args.front(), app, ctx);
    std::vector<const char*> argv { "nettora-cli" };
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    InProcessRun r;
    r.status = cli::kit::runCommandLine(app, ctx, static_cast<int>(argv.size()), argv.data());
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The options of a subcommand as its --help lists them, less those that
// name files (the register is given by the test itself).
std::vector<Option> optionsOf(const std::string& command)
{
    cli::Context ctx;
    CLI::App app;
    cli::addCommandsFor(command, app, ctx);
    std::vector<Option> options;
    for (const CLI::Option* o : app.get_subcommand(command)->get_options()) {
        const std::string name = o->get_name();
        if (name == "--help" || name == "--csv" || name == "--pdf" || name == "--register" || name == "--json"
            || name == "--inputs" || name == "--save")
            continue;
        const std::string type = o->get_expected_min() == 0 ? std::string() : o->get_type_name();
        options.push_back({ name, type, type == "WORD" ? wordsOf(o->get_description()) : std::vector<std::string> {} });
    }
    return options;
}

// Every number of the JSON is a number: nlohmann writes one that is not as
// null.
bool allNumbers(const nlohmann::json& j)
{
    if (j.is_null())
        return false;
    if (j.is_number_float())
        return std::isfinite(j.get<double>());
    if (j.is_structured()) {
        for (const auto& item : j)
            if (!allNumbers(item))
                return false;
    }
    return true;
}

// A case each subcommand calculates, that the random cases start from: its
// values changed, some left out, others added.
std::vector<std::string> goodCase(const std::string& command)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        { "income-tax", { "--income", "300000", "--age", "40" } },
        { "package", { "--direction", "net-to-gross", "--period", "monthly", "--amount", "10000", "--age", "40" } },
        { "period", { "--kind", "monthly", "--age", "40", "--salary", "20000", "--medical-aid", "1500" } },
        { "quick-tax", { "--income", "240000", "--age", "40" } },
        { "loan", { "--solve", "repayment", "--principal", "100000", "--period", "240", "--rate", "12" } },
        { "loan-buster", { "--principal", "100000", "--period", "240", "--rate", "12", "--extra", "200" } },
        { "loan-compare", { "--principal", "100000", "--rate", "12" } },
        { "daily-balance",
            { "--capital", "100000", "--rate", "10", "--start-date", "01/03/2014", "--end-date", "28/02/2015" } },
        { "inflation", { "--present-cost", "10000", "--years", "10", "--rate", "6" } },
        { "travel-allowance",
            { "--method", "deemed", "--vehicle-value", "200000", "--close-km", "30000", "--business-km", "20000" } },
        { "company-car", {} },
    };
    for (const auto& [name, args] : cases)
        if (command == name)
            return args;
    return {};
}

class EverySubcommand : public ::testing::TestWithParam<const char*> { };

TEST_P(EverySubcommand, GivesFiguresThatAreNumbersOrOneLineWithStatusOneOrTwo)
{
    const std::string command = GetParam();
    ProgramFolder folder({ QStringLiteral("*.db") });
    // Random file names (--save abc, --inputs abc) are written and read in
    // the scratch folder: in the build folder they would be left behind,
    // and a run of another subcommand at the same time would write the
    // file this one reads.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
    const std::vector<Option> options = optionsOf(command);
    RandomCases random(std::hash<std::string> {}(command) % 100000 + 2015);
    const std::string cars = folder.file(QStringLiteral("cars.json")).toStdString();
    int answered = 0;
    const std::vector<std::string> good = goodCase(command);
    for (int n = 0; n < kCasesPerCommand; ++n) {
        random.startCase();
        std::vector<std::string> args { command };
        std::vector<std::string> named;
        // The good case's options: most keep a value of their kind, a few
        // are left out.
        for (std::size_t i = 0; i + 1 < good.size(); i += 2) {
            if (random.chance(0.05))
                continue;
            const auto o = std::find_if(
                options.begin(), options.end(), [&](const Option& option) { return option.name == good[i]; });
            ASSERT_NE(o, options.end()) << good[i];
            args.insert(args.end(), { good[i], random.chance(0.5) ? good[i + 1] : random.valueOf(*o) });
            named.push_back(good[i]);
        }
        // Any others, about three.
        for (const Option& o : options) {
            if (std::find(named.begin(), named.end(), o.name) != named.end()
                || !random.chance(std::min(0.5, 3.0 / static_cast<double>(options.size()))))
                continue;
            args.push_back(o.name);
            if (!o.type.empty())
                args.push_back(random.valueOf(o));
        }
        if (command == "company-car") {
            std::ofstream(cars, std::ios::trunc) << random.registerJson();
            // Now and then a folder where the file should be.
            args.insert(args.end(), { "--register", random.chance(0.02) ? folder.path().toStdString() : cars });
        }
        const bool json = random.chance(0.7);
        if (json)
            args.push_back("--json");
        const InProcessRun r = runInProcess(folder.path().toStdString(), args);

        std::string shown;
        for (const std::string& a : args)
            shown += " '" + a + "'";
        SCOPED_TRACE("case " + std::to_string(n) + ":" + shown + "\n" + r.err);
        ASSERT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << r.status;
        // A case the calculation refuses (status 1) reached it.
        if (r.status != 2)
            ++answered;
        if (r.status != 0) {
            ASSERT_FALSE(r.err.empty());
            ASSERT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
            continue;
        }
        if (json) {
            const nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << r.out;
            ASSERT_TRUE(allNumbers(j)) << r.out;
        } else if (shown.find("nan") == std::string::npos && shown.find("inf") == std::string::npos) {
            // A description is shown as typed: only a figure is looked at.
            for (const char* none : { " nan", " -nan", " inf", " -inf" })
                ASSERT_EQ(r.out.find(none), std::string::npos) << r.out;
        }
    }
    // The cases reach the calculations, not only the parsers.
    EXPECT_GT(answered, kCasesPerCommand / 5) << command;
}

INSTANTIATE_TEST_SUITE_P(RandomArguments, EverySubcommand,
    ::testing::Values("income-tax", "package", "period", "quick-tax", "loan", "loan-buster", "loan-compare",
        "daily-balance", "inflation", "travel-allowance", "company-car"),
    [](const ::testing::TestParamInfo<const char*>& param) {
        std::string name = param.param;
        std::erase(name, '-');
        return name;
    });

} // namespace
} // namespace nettora::test
