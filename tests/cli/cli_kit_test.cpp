// The command-line kit in-process: a small calculator declared with it, run
// through the same parsing and exit statuses as nettora-cli.
#include "cli/kit/command.h"
#include "core/common/csv_reader.h"

#include "core/common/field_spec.h"
#include "core/package/package_fields.h"
#include "core/state/program_library.h"
#include "core/taxyear/income_tax_fields.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace nettora::cli {
namespace {

enum class Side { Left, Right };

struct ToyJob {
    double income = 0.0;
    double change = 0.0;
    int age = 0;
    Side side = Side::Left;
    bool flag = false;
    DayNumber day = 0;
};

struct ToyResult {
    double total = 0.0;
    std::vector<std::string> names;
    std::vector<double> amounts;
};

constexpr FieldSpec kChange {
    .name = "numChange", .label = "Change", .lowest = -kLargestAmount, .highest = kLargestAmount
};
constexpr FieldSpec kDay { .name = "dtDay",
    .label = "Day",
    .kind = FieldKind::Date,
    .lowest = 41699.0, // 01/03/2014
    .highest = 42063.0 };
constexpr nettora::Choice<Side> kSides[] = { { "left", Side::Left }, { "right", Side::Right } };

kit::Command<ToyJob, ToyResult> toy()
{
    using J = ToyJob;
    using R = ToyResult;
    kit::Command<J, R> c { .name = "toy",
        .description = "A calculator of the kit's tests",
        .inputs = {
            kit::amount<J>("income", incometaxfield::kTaxableIncome, &J::income),
            kit::amount<J>("change", kChange, &J::change),
            kit::wholeNumber<J>("age", packagefield::kAge, &J::age),
            kit::choice<J>("side", "Side", kSides, &J::side),
            kit::yesNo<J>("flag", "Flag", &J::flag),
            kit::date<J>("day", kDay, &J::day),
        },
        .outputs = {
            { .key = "Total", .label = "Total", .value = [](const J&, const R& r) -> kit::Value { return r.total; } },
            { .key = "numAge",
                .label = "Age",
                .format = kit::Format::Whole,
                .value = [](const J& j, const R&) -> kit::Value { return static_cast<double>(j.age); } },
            { .key = "Flag",
                .label = "Flag",
                .format = kit::Format::YesNo,
                .value = [](const J& j, const R&) -> kit::Value { return j.flag; },
                .where = kit::kSheetAndJson },
            { .key = "Names",
                .label = "Rows :",
                .format = kit::Format::TextList,
                .value = [](const J&, const R& r) -> kit::Value { return r.names; },
                .where = kit::kSheetAndJson,
                .column = kit::Column::RowLabels },
            { .key = "Amounts",
                .format = kit::Format::CentsList,
                .value = [](const J&, const R& r) -> kit::Value { return r.amounts; },
                .where = kit::kSheetAndJson },
            { .key = "Right",
                .label = "Right side",
                .format = kit::Format::Flag,
                .value = [](const J& j, const R&) -> kit::Value { return j.side == Side::Right; },
                .shown = [](const J& j, const R&) { return j.side == Side::Right; } },
        } };
    c.calculate = [](const J& j) -> kit::Calculated<R> {
        if (j.income == 13.0)
            return { .refusal = "Thirteen is refused!" };
        if (j.income == 666.0)
            throw std::runtime_error("the toy broke\non two lines");
        return { .results = { j.income + j.change, { "first", "" }, { 1.005, 0.0 } } };
    };
    c.refusalColumn = "message";
    return c;
}

struct KitRun {
    int status = -1;
    std::string out;
    std::string err;
};

KitRun runKit(std::vector<std::string> args, std::ostream* out = nullptr)
{
    std::ostringstream outText;
    std::ostringstream errText;
    Context ctx;
    ctx.out = out ? out : &outText;
    ctx.err = &errText;
    CLI::App app { "test", "nettora-cli" };
    app.require_subcommand(1);
    kit::addCommand(app, ctx, toy());
    args.insert(args.begin(), { "nettora-cli", "toy" });
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    KitRun r;
    r.status = kit::runCommandLine(app, ctx, static_cast<int>(argv.size()), argv.data());
    r.out = outText.str();
    r.err = errText.str();
    return r;
}

// Every parser refuses the same bad texts the same way: one short line that
// names the option, status 2, nothing on standard output.
TEST(CliKit, EveryParserRefusesBadTextsWithOneShortLineAndStatusTwo)
{
    const std::string huge(100000, '7');
    const std::vector<std::string> bad = { "nan", "inf", "1e400", "", "0x10", "12abc", "+-5", "++5", huge };
    for (const char* option : { "--income", "--age", "--side", "--flag", "--day" }) {
        for (const std::string& value : bad) {
            SCOPED_TRACE(std::string(option) + " " + value.substr(0, 20));
            const KitRun r = runKit({ option, value });
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err.rfind(std::string("nettora-cli: ") + option + ": ", 0), 0u) << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
            EXPECT_LT(r.err.size(), 160u) << r.err;
            EXPECT_TRUE(r.out.empty());
        }
    }
}

// Any figure reads as the double from_chars gives it, bit for bit: short
// amounts, fifteen to seventeen digits, leading and trailing zeros, signs.
TEST(CliKit, FiguresReadAsTheNearestDouble)
{
    std::mt19937_64 random(18);
    std::vector<std::string> texts { "0", "-0", "0.0", "007", "1.10", "0.000000000000001", "123456789012345",
        "1234567890123456", "0.1234567890123456789", "99999999999.99", "-2546.2916", "9007199254740993",
        "18446744073709551617", "1844674407370955161.7", "0.0000000000000000001" };
    for (int i = 0; i < 50000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 21);
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const double got = nettora::readNumber(text);
        EXPECT_TRUE(got == expected && std::signbit(got) == std::signbit(expected))
            << text << ": " << got << ", from_chars " << expected;
    }
}

TEST(CliKit, AmountsKeepTheirFieldsLimits)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    } const cases[] = {
        { { "--change", "-1500.5" }, 0, "" }, // a field without a lower limit takes a negative amount
        { { "--change", "+7.25" }, 0, "" },
        { { "--income", "99999999999.99" }, 0, "" },
        { { "--income", "100000000000" }, 2, "from 0.00 to 99 999 999 999.99" },
        { { "--change", "-1e308" }, 2, "--change" },
        { { "--income", "-0.01" }, 2, "Taxable Income" },
        // Amounts as people write them, read as the windows read them.
        { { "--income", "25000,50" }, 0, "" },
        { { "--income", "R 25 000,00" }, 0, "" },
        { { "--income", "25,000.00" }, 0, "" },
        { { "--income", "1,234,5" }, 2, "write the decimals after a point" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const KitRun r = runKit(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(CliKit, WholeNumbersReadAsTheWindowsFieldReadsThem)
{
    struct Case {
        const char* text;
        long long age;
    } const cases[] = { { "64.5", 64 }, { "65.5", 66 }, { "64.4999", 64 }, { "-0.4", 0 }, { "1.5e1", 15 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const KitRun r = runKit({ "--age", c.text, "--json" });
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"numAge\": " + std::to_string(c.age) + ","), std::string::npos) << r.out;
    }
}

// A figure that reads well but lies outside its field is refused as the
// window refuses it when the field has a message of its own (that message
// alone, status 1), and as a bad argument naming the limits when it has not.
TEST(CliKit, AFigureOutsideItsFieldIsRefusedWithTheWindowsMessageWhenTheFieldHasOne)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    } const cases[] = {
        { { "--age", "150.6" }, 1, "Taxpayer's age must be a whole number from 0 to 150.\n" },
        { { "--age", "-1" }, 1, "Taxpayer's age must be a whole number from 0 to 150.\n" },
        { { "--income", "-1" }, 2, "nettora-cli: --income: '-1' is outside the limits of Taxable Income" },
        { { "--day", "28/02/2014" }, 2, "nettora-cli: --day: '28/02/2014' is outside the dates Day takes" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const KitRun r = runKit(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }

    QTemporaryDir dir;
    const std::string csv = dir.filePath("batch.csv").toStdString();
    std::ofstream(csv) << "income,age\n1,200\n2,40\n";
    const KitRun batch = runKit({ "--csv", csv });
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.out, "income,age,Total,numAge,Right,message\n2,40,2.00,40,false,\n");
    EXPECT_EQ(batch.err,
        "nettora-cli: " + csv + " row 1 (line 2), column age: Taxpayer's age must be a whole number from 0 to 150.\n");
}

TEST(CliKit, DatesChoicesAndYesNoTakeTheirWords)
{
    const KitRun r = runKit({ "--day", "1/3/2014", "--side", "right", "--flag", "yes", "--json" });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"Flag\": \"yes\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"Right\": true"), std::string::npos) << r.out;
    const KitRun late = runKit({ "--day", "01/03/2015" });
    EXPECT_EQ(late.status, 2);
    EXPECT_NE(late.err.find("01/03/2014"), std::string::npos) << late.err;
    EXPECT_NE(runKit({ "--side", "up" }).err.find("is not left or right"), std::string::npos);
}

// The sheet, the JSON object and the CSV columns come from the one output
// table: each shows what the table gives it, in the table's order.
TEST(CliKit, SheetJsonAndCsvAllComeFromTheOutputTable)
{
    const KitRun json = runKit({ "--income", "100", "--change", "2.5", "--age", "40", "--json" });
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
        "{\n  \"Total\": 102.5,\n  \"numAge\": 40,\n  \"Flag\": \"no\",\n  \"Names\": [\n    \"first\",\n    \"\"\n  "
        "],\n"
        "  \"Amounts\": [\n    1.0,\n    0.0\n  ]\n}\n");

    const KitRun sheet = runKit({ "--income", "1000", "--age", "40" });
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_EQ(sheet.out,
        "Total    1 000.00\n"
        "Age            40\n"
        "Flag           No\n"
        "Rows :\n"
        "  first      1.00\n");

    QTemporaryDir dir;
    const std::string csv = dir.filePath("batch.csv").toStdString();
    std::ofstream(csv) << "income,side\n100,left\n13,right\n";
    const KitRun batch = runKit({ "--csv", csv, "--age", "30" });
    EXPECT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.out,
        "income,side,Total,numAge,Right,message\n"
        "100,left,100.00,30,false,\n"
        "13,right,0.00,30,true,Thirteen is refused!\n");
}

TEST(CliKit, ABatchTakesAByteOrderMarkCrlfAndQuotedLineBreaksAndGoesOnPastABadRow)
{
    QTemporaryDir dir;
    const std::string csv = dir.filePath("batch.csv").toStdString();
    std::ofstream(csv, std::ios::binary) << "\xEF\xBB\xBFincome,side\r\n"
                                            "1,\"left\"\r\n"
                                            "\r\n"
                                            "2,\"le\nft\"\r\n" // line 4 and 5: a bad choice
                                            "3,right\r\n"
                                            "lots,left\r\n" // line 7
                                            "4,left";
    const KitRun r = runKit({ "--csv", csv });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
        "income,side,Total,numAge,Right,message\n"
        "1,left,1.00,0,false,\n"
        "3,right,3.00,0,true,\n"
        "4,left,4.00,0,false,\n");
    EXPECT_EQ(r.err,
        "nettora-cli: " + csv
            + " row 2 (line 4), column side: 'le?ft' is not left or right\n"
              "nettora-cli: "
            + csv + " row 4 (line 7), column income: 'lots' is not a number\n");
}

// An empty cell, the first of its row included, keeps its column: the
// option gives the value and the row's cells stay under their names.
// Two outputs under one key (one figure lost from --json, a batch header a
// script cannot read) are a fault of the declaration, refused as the
// command is set up; every command of nettora-cli is set up without one.
TEST(CliKit, AKeyNamesOneValueOfJsonAndOneColumnOfABatch)
{
    Context ctx;
    const auto setUp = [&ctx](kit::Command<ToyJob, ToyResult> c) {
        CLI::App app { "test", "nettora-cli" };
        kit::addCommand(app, ctx, std::move(c));
    };
    const auto with = [](kit::Output<ToyJob, ToyResult> extra) {
        kit::Command<ToyJob, ToyResult> c = toy();
        c.outputs.push_back(std::move(extra));
        return c;
    };
    const auto figure = [](const ToyJob&, const ToyResult&) -> kit::Value { return 1.0; };
    EXPECT_NO_THROW(setUp(toy()));
    EXPECT_THROW(setUp(with({ .key = "Total", .value = figure, .where = kit::kJson })), std::logic_error);
    EXPECT_THROW(setUp(with({ .key = "Total", .value = figure, .where = kit::kCsv })), std::logic_error);
    EXPECT_THROW(setUp(with({ .key = "income", .value = figure, .where = kit::kCsv })), std::logic_error);
    EXPECT_THROW(setUp(with({ .key = "message", .value = figure, .where = kit::kCsv })), std::logic_error);
    // The same key on the sheet, in --json and in a batch is one figure
    // written three ways.
    EXPECT_NO_THROW(setUp(with({ .key = "Total", .value = figure, .where = kit::kSheet })));

    CLI::App all { "test", "nettora-cli" };
    EXPECT_NO_THROW(addAllCommands(all, ctx));
}

TEST(CliKit, ABatchRowKeepsEveryColumnWhenACellIsEmpty)
{
    QTemporaryDir dir;
    const std::string csv = dir.filePath("batch.csv").toStdString();
    std::ofstream(csv) << "income,side\n,right\n7,\n";
    const KitRun r = runKit({ "--csv", csv, "--income", "5" });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
        "income,side,Total,numAge,Right,message\n"
        ",right,5.00,0,true,\n"
        "7,,7.00,0,false,\n");
}

TEST(CliKit, ABatchHeaderMustNameEachInputOnce)
{
    QTemporaryDir dir;
    const std::string csv = dir.filePath("batch.csv").toStdString();
    for (const char* header : { "income,age,income\n1,2,3\n", "income,colour\n1,red\n", "" }) {
        SCOPED_TRACE(header);
        std::ofstream(csv, std::ios::trunc) << header;
        const KitRun r = runKit({ "--csv", csv });
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    std::ofstream(csv, std::ios::trunc) << "income,age,income\n";
    EXPECT_NE(runKit({ "--csv", csv }).err.find("column 'income' appears twice"), std::string::npos);
}

// Which of two values a script meant cannot be told: an option given
// twice is refused, naming it, whatever its kind.
TEST(CliKit, AnOptionGivenTwiceIsRefusedNamingIt)
{
    const std::vector<std::string> cases[] = {
        { "--income", "5", "--income", "6" },
        { "--side", "left", "--side", "left" },
        { "--flag", "yes", "--income", "1", "--flag", "no" },
        { "--json", "--json" },
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args.front());
        const KitRun r = runKit(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "nettora-cli: " + args.front() + ": given 2 times; give it once\n");
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// An argument with a line break in it never breaks the message in two,
// wherever the message comes from.
TEST(CliKit, AMessageStaysOneLineWhateverTheArgumentsHold)
{
    const std::vector<std::string> cases[] = {
        { "stray\nword" },
        { "--income", "1", "two\nlines" },
        { "--side", "le\nft" },
        { "--csv", "no\nsuch.csv" },
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args.back());
        const KitRun r = runKit(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// Line numbers count a line end as the file writes it: LF, CRLF or CR.
TEST(CliKit, ABatchCountsLinesAlikeWhateverItsLineEnds)
{
    QTemporaryDir dir;
    const std::string csv = dir.filePath("batch.csv").toStdString();
    for (const std::string end : { "\n", "\r\n", "\r" }) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CRLF");
        std::ofstream(csv, std::ios::binary | std::ios::trunc)
            << "income,side" << end << "1,\"le" << end << "ft\"" << end << end << "x,left" << end << "2,left" << end;
        const KitRun r = runKit({ "--csv", csv });
        std::ostringstream expected;
        expected << "nettora-cli: " << csv << " row 1 (line 2), column side: 'le" << std::string(end.size(), '?')
                 << "ft' is not left or right\nnettora-cli: " << csv
                 << " row 2 (line 5), column income: 'x' is not a number\n";
        EXPECT_EQ(r.err, expected.str());
        EXPECT_EQ(r.out, "income,side,Total,numAge,Right,message\n2,left,2.00,0,false,\n");
    }
}

// A file the reader cannot go on with stops the batch with status 2 and
// names the line: a quote never closed (everything after it would be one
// cell), a cell or a line beyond the limits (a file with no line ends).
// The rows before it are answered.
TEST(CliKit, ABatchStopsAtAQuoteNeverClosedOrALineBeyondTheLimitsNamingTheLine)
{
    QTemporaryDir dir;
    const std::string csv = dir.filePath("batch.csv").toStdString();
    std::string manyRows;
    for (int i = 0; i < 2000; ++i)
        manyRows += "3,left\n";
    const std::string longCell(nettora::kMostCsvCellBytes + 1, '7');
    std::string longLine;
    while (longLine.size() <= nettora::kMostCsvLineBytes)
        longLine += "1,";
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    } const cases[] = {
        { "a quote never closed", "income,side\n1,left\n2,\"left\n" + manyRows,
            ": the quote opened on line 3 is never closed; the batch stops there\n" },
        { "a quoted cell running on", "income,side\n1,left\n2,\"" + longCell + "\n3,left\n",
            ": the quote opened on line 3 is not closed within 64 KiB, the most a cell holds; the batch stops "
            "there\n" },
        { "a long cell", "income,side\n1,left\n" + longCell + ",left\n", ": line 3: a cell is longer than 64 KiB" },
        { "a long line", "income,side\n1,left\n" + longLine + "\n", ": line 3 is longer than 1 MiB" },
        { "no line end at all", "income,side\n1,left\n" + std::string(3 * nettora::kMostCsvLineBytes, '\0'),
            ": line 3: a cell is longer than 64 KiB" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(csv, std::ios::binary | std::ios::trunc) << c.text;
        const KitRun r = runKit({ "--csv", csv });
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "income,side,Total,numAge,Right,message\n1,left,1.00,0,false,\n");
        EXPECT_EQ(r.err.rfind("nettora-cli: --csv: " + csv + c.says, 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// Whatever a calculation throws that no window shows ends as one line with
// status 2, never an abort; in a batch it is that row's, and the rows after
// it are answered.
TEST(CliKit, AnUnexpectedErrorIsOneLineWithStatusTwoAndABatchGoesOnPastItsRow)
{
    const KitRun one = runKit({ "--income", "666" });
    EXPECT_EQ(one.status, 2);
    EXPECT_EQ(one.err, "nettora-cli: the toy broke on two lines\n");

    QTemporaryDir dir;
    const std::string csv = dir.filePath("batch.csv").toStdString();
    std::ofstream(csv) << "income\n1\n666\n2\n";
    const KitRun batch = runKit({ "--csv", csv });
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.out, "income,Total,numAge,Right,message\n1,1.00,0,false,\n2,2.00,0,false,\n");
    EXPECT_EQ(batch.err, "nettora-cli: " + csv + " row 2 (line 3): the toy broke on two lines\n");
}

TEST(CliKit, AFailedWriteIsAnErrorWithItsReason)
{
    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    const KitRun r = runKit({ "--income", "100" }, &full);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "nettora-cli: cannot write the results: No space left on device\n");
}

// The one loader of the program's own libraries (the print library here):
// the first folder holding the file wins, and a library that cannot be
// loaded is a message naming the file and why, never a crash.
TEST(ProgramLibrary, LoadsFromTheFirstFolderHoldingItOrSaysWhichFileAndWhy)
{
    const QTemporaryDir empty;
    const std::string none = empty.path().toStdString();
    const struct {
        std::vector<std::string> folders;
        const char* file;
        const char* entry;
        std::string error; // the message's start; empty: loaded
    } cases[] = {
        { { none, NETTORA_PROGRAM_DIR }, "nettora-cli-print.so", "nettoraCliPrintLibrary", "" },
        { { NETTORA_PROGRAM_DIR, none }, "nettora-cli-print.so", "nettoraCliPrintLibrary", "" },
        { { NETTORA_PROGRAM_DIR, none }, "nettora-no-such.so", "nettoraCliPrintLibrary",
            none + "/nettora-no-such.so cannot be loaded (" },
        { { NETTORA_PROGRAM_DIR }, "nettora-cli-print.so", "noSuchEntry",
            NETTORA_PROGRAM_DIR "/nettora-cli-print.so cannot be loaded (" },
        { {}, "nettora-cli-print.so", "nettoraCliPrintLibrary", "nettora-cli-print.so cannot be loaded (" },
    };
    for (const auto& c : cases) {
        std::string error;
        void* entry = loadProgramLibraryEntry(c.folders, c.file, c.entry, error);
        SCOPED_TRACE(std::string(c.file) + " " + c.entry);
        EXPECT_EQ(entry != nullptr, c.error.empty()) << error;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        if (!c.error.empty()) {
            EXPECT_EQ(error.back(), ')');
        }
    }
}

} // namespace
} // namespace nettora::cli
