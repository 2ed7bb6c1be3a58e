/*
 * Holds the rows of a payroll run in compact form and makes totals, monthly returns and print
 * records from them. setColumns notes where the name and number stand, and add then packs each row
 * into a fixed-size Row, with its cells and message appended to one shared text block that the Row
 * points into by offset. Totals, groups and returns are worked out from the stored rows when asked
 * for, either for the whole run or for a list of row indexes. The print functions turn those
 * results into records, in English or Afrikaans, with cents converted back to rand.
 */
#include "core/period/payroll_run.h"

#include "core/common/rounding.h"
#include "core/period/period_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace nettora {

namespace {

// A text of a row kept at this length at the most (a message is one line;
// names and numbers are far shorter).
constexpr std::size_t kLongestText = std::numeric_limits<std::uint16_t>::max();

std::string_view words(PrintLanguage language, std::string_view english, std::string_view afrikaans)
{
    return language == PrintLanguage::Afrikaans ? afrikaans : english;
}

} // namespace

std::int64_t shownCentsOf(double amount)
{
    // The amount is first rounded to two decimals, halves to even. Multiplying by 100 can then
    // land just beside a whole number, as 0.29 * 100 gives 28.999..., so llround picks the nearest
    // cent where a plain cast would give 28.
    return static_cast<std::int64_t>(std::llround(roundHalfEven(amount, 2) * 100.0));
}

std::string centsText(std::int64_t cents)
{
    // The digits are worked out from the size of the amount and the sign is put in front
    // separately. For -5 the whole part is 0, which could not carry the minus itself. The single
    // digit 5 is padded to 05.
    const std::uint64_t whole = static_cast<std::uint64_t>(cents < 0 ? -cents : cents);
    std::string fraction = std::to_string(whole % 100);
    if (fraction.size() < 2)
        fraction.insert(fraction.begin(), '0');
    return (cents < 0 ? "-" : "") + std::to_string(whole / 100) + "." + fraction;
}

PayrollFigures payrollFigures(const PeriodInputs& in, const PeriodResults& r)
{
    PayrollFigures f;
    // Each part is rounded to cents before anything is added, so the net pay agrees with the
    // figures shown beside it.
    f.paye = shownCentsOf(r.totalTaxDeduction);
    f.uifEmployee = shownCentsOf(r.uifEmployee);
    f.uifEmployer = shownCentsOf(r.uifEmployer);
    f.sdl = shownCentsOf(r.sdl);
    const std::int64_t cash = shownCentsOf(in.salary) + shownCentsOf(in.commission) + shownCentsOf(in.bonus)
        + shownCentsOf(in.travelAllowance);
    // PAYE and the employee's UIF are taken from f, so they must be set before this line. A salary
    // of 10 000.00 with PAYE of 1 200.50 and UIF of 100.00 leaves 869 950 cents.
    const std::int64_t deducted = shownCentsOf(in.employeeMedAid) + shownCentsOf(in.pensionContrib)
        + shownCentsOf(in.raContrib) + f.paye + f.uifEmployee;
    f.netPay = cash - deducted;
    return f;
}

std::span<const PayrollFigureColumn> payrollFigureColumns()
{
    // Every kind but the annual one shows all four; their control names and
    // labels are the same in each.
    const PeriodFields& f = periodFields(PeriodKind::Monthly);
    // Built on the first call and kept for the rest of the program. The entries point into the
    // fields returned by periodFields, so those must live just as long.
    static const std::array<PayrollFigureColumn, 5> columns { {
        { &f.totalTaxDeduction, &PayrollFigures::paye },
        { &f.uifEmployee, &PayrollFigures::uifEmployee },
        { &f.uifEmployer, &PayrollFigures::uifEmployer },
        { &f.sdl, &PayrollFigures::sdl },
        { &kNetPayField, &PayrollFigures::netPay },
    } };
    return columns;
}

// Adds one calculated row and counts it. Refused rows are not passed here; the callers count them
// in `refused`.
void PayrollTotals::add(const PayrollFigures& figures)
{
    sum.paye += figures.paye;
    sum.uifEmployee += figures.uifEmployee;
    sum.uifEmployer += figures.uifEmployer;
    sum.sdl += figures.sdl;
    sum.netPay += figures.netPay;
    ++calculated;
}

namespace {

// A cell is kept as its length and its bytes; a length below 255 takes one
// byte, a longer one five.
void appendCell(std::string& block, std::string_view cell)
{
    // The value 255 marks the long form, so a cell of exactly 255 bytes uses it too. A cell of 300
    // bytes is stored as 255, then 44, 1, 0, 0 (the length, lowest byte first), then its text.
    if (cell.size() < 255) {
        block.push_back(static_cast<char>(cell.size()));
    } else {
        block.push_back(static_cast<char>(255));
        const auto n = static_cast<std::uint32_t>(cell.size());
        for (int shift = 0; shift < 32; shift += 8)
            block.push_back(static_cast<char>((n >> shift) & 0xFF));
    }
    block.append(cell);
}

// The cell at `at` in the block; `at` moves past it.
std::string_view nextCell(const std::string& block, std::size_t& at)
{
    // The cast to unsigned matters where char is signed: a length byte of 200 would otherwise read
    // as negative. The view returned points into the block and is no longer valid once the block
    // grows or is cleared.
    std::size_t length = static_cast<unsigned char>(block[at++]);
    if (length == 255) {
        length = 0;
        for (int shift = 0; shift < 32; shift += 8)
            length |= static_cast<std::size_t>(static_cast<unsigned char>(block[at++])) << shift;
    }
    const std::string_view cell = std::string_view(block).substr(at, length);
    at += length;
    return cell;
}

} // namespace

void PayrollRun::setColumns(const std::vector<std::string>& columns)
{
    columns_ = columns;
    const auto find = [&columns](std::string_view name) {
        const auto it = std::find(columns.begin(), columns.end(), name);
        return it == columns.end() ? kNoColumn : static_cast<std::size_t>(it - columns.begin());
    };
    // The places are looked up once here, so reading a row's name or number needs no search by
    // column name. A header without the column gives kNoColumn.
    nameColumn_ = find(kEmployeeNameField.option);
    numberColumn_ = find(kEmployeeNumberField.option);
}

void PayrollRun::add(const PayrollRowRead& read)
{
    Row r;
    r.row = static_cast<std::int32_t>(read.row);
    r.line = static_cast<std::int32_t>(read.line);
    // -1 stands for a row whose kind was never read, which keeps it apart from kind 0.
    r.kind = read.kind ? static_cast<std::int8_t>(*read.kind) : std::int8_t { -1 };
    r.calculated = read.figures.has_value();
    if (read.figures)
        r.figures = *read.figures;
    // Present for rows that belong in the monthly return. The other rows keep inReturn unset and
    // are passed over by emp201 and totalsByKindAndMonth.
    if (read.monthly) {
        r.inReturn = true;
        r.payDate = read.monthly->payDate;
        r.remuneration = read.monthly->remuneration;
        r.age = read.monthly->eti.age;
        r.employedSince = read.monthly->eti.employedSince;
        r.etiMonths = static_cast<std::int16_t>(read.monthly->eti.monthsClaimed);
        r.etiQualifies = read.monthly->eti.qualifies;
    }
    // Once one row says the employer is exempt, the whole run stays exempt until clear, and the
    // return then shows no levy for any month.
    sdlExempt_ = sdlExempt_ || read.sdlExempt;
    // Rows are found in the block by 32-bit places.
    std::size_t needed = read.message.size();
    // Five bytes is the longest prefix appendCell writes, so the estimate is never too low.
    for (const std::string& c : read.cells)
        needed += c.size() + 5;
    // Tested before anything is appended, so a run that is too large throws with its texts and
    // rows as they were.
    if (texts_.size() + needed > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a payroll run holds at most 4 GB of text");
    // The offset is taken before the cells are appended, so it marks where the first one begins.
    r.cells = static_cast<std::uint32_t>(texts_.size());
    const std::size_t count = std::min<std::size_t>(read.cells.size(), kLongestText);
    r.cellCount = static_cast<std::uint16_t>(count);
    for (std::size_t i = 0; i < count; ++i)
        appendCell(texts_, read.cells[i]);
    // A message is one line; cut at the most bytes a length holds, never
    // inside a character.
    const std::string_view message = read.message;
    // Byte `end` is the first one left out. While it has the form 10xxxxxx it continues a UTF-8
    // character, so the cut moves back until it falls between two characters. A message that fits
    // is kept whole.
    std::size_t end = std::min(message.size(), kLongestText);
    while (end < message.size() && end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80)
        --end;
    // The message follows the cells without a length prefix; its length is kept in the Row, unlike
    // that of a cell.
    r.message = static_cast<std::uint32_t>(texts_.size());
    r.messageLength = static_cast<std::uint16_t>(end);
    texts_.append(message.substr(0, end));
    rows_.push_back(r);
}

std::string_view PayrollRun::cell(const Row& r, std::size_t column) const
{
    if (column >= r.cellCount)
        return {};
    // Cells have no index of their own, so the ones before the wanted column are stepped over one
    // at a time. To read a whole row, use cells(), which walks the block once.
    std::size_t at = r.cells;
    for (std::size_t i = 0; i < column; ++i)
        nextCell(texts_, at);
    return nextCell(texts_, at);
}

std::vector<std::string> PayrollRun::cells(const Row& r) const
{
    std::vector<std::string> out;
    out.reserve(r.cellCount);
    std::size_t at = r.cells;
    for (std::size_t i = 0; i < r.cellCount; ++i)
        out.emplace_back(nextCell(texts_, at));
    return out;
}

// Empties the run for new rows and asks for the memory to be given back, since clear alone keeps
// the capacity. The columns and the places found by setColumns stay until they are set again.
void PayrollRun::clear()
{
    sdlExempt_ = false;
    rows_.clear();
    rows_.shrink_to_fit();
    texts_.clear();
    texts_.shrink_to_fit();
}

// The numbers are indexes into rows_, not the row numbers of the file, and must be within it. An
// index listed twice is added twice.
PayrollTotals PayrollRun::totals(std::span<const std::uint32_t> rows) const
{
    PayrollTotals t;
    for (const std::uint32_t i : rows) {
        const Row& r = rows_[i];
        if (r.calculated)
            t.add(r.figures);
        else
            ++t.refused;
    }
    return t;
}

PayrollTotals PayrollRun::totals() const
{
    PayrollTotals t;
    for (const Row& r : rows_) {
        if (r.calculated)
            t.add(r.figures);
        else
            ++t.refused;
    }
    return t;
}

// Rebuilds the row in the form the return reads. The order inside .eti must follow the fields of
// EtiEmployee: age, employment date, months claimed, confirmed.
Emp201Row PayrollRun::emp201Row(const Row& r) const
{
    return { .employee = std::string(number(r)),
        .payDate = r.payDate,
        .figures = r.figures,
        .remuneration = r.remuneration,
        .eti = { r.age, r.employedSince, r.etiMonths, r.etiQualifies } };
}

// The return covers the listed rows alone. If a list leaves out one of an employee's weekly rows,
// the incentive is worked out on the smaller pay, so the result can differ from that of the whole
// run.
std::vector<Emp201Month> PayrollRun::emp201(std::span<const std::uint32_t> rows) const
{
    std::vector<Emp201Row> list;
    for (const std::uint32_t i : rows)
        if (rows_[i].inReturn)
            list.push_back(emp201Row(rows_[i]));
    return emp201Months(list, sdlExempt_);
}

std::vector<Emp201Month> PayrollRun::emp201() const
{
    std::vector<Emp201Row> list;
    for (const Row& r : rows_)
        if (r.inReturn)
            list.push_back(emp201Row(r));
    return emp201Months(list, sdlExempt_);
}

std::vector<PayrollRun::GroupTotals> PayrollRun::totalsByKindAndMonth(std::span<const std::uint32_t> rows) const
{
    std::vector<GroupTotals> groups;
    for (const std::uint32_t i : rows) {
        const Row& r = rows_[i];
        // Refused and annual rows have no place in a month's group, so the `refused` count of a
        // group stays 0.
        if (!r.inReturn || !r.periodKind())
            continue;
        const CivilDate d = civilDateOf(r.payDate);
        const PeriodKind kind = *r.periodKind();
        auto it = std::find_if(groups.begin(), groups.end(),
            [&](const GroupTotals& g) { return g.kind == kind && g.year == d.year && g.month == d.month; });
        // insert returns the place of the new group, which is needed because growing the vector
        // can invalidate older iterators.
        if (it == groups.end())
            it = groups.insert(groups.end(), GroupTotals { kind, d.year, d.month, {} });
        it->totals.add(r.figures);
    }
    // Groups were added in the order their first rows came, so they are sorted by kind, then year,
    // then month.
    std::sort(groups.begin(), groups.end(), [](const GroupTotals& a, const GroupTotals& b) {
        return std::tie(a.kind, a.year, a.month) < std::tie(b.kind, b.year, b.month);
    });
    return groups;
}

std::vector<PeriodKind> PayrollRun::kinds(std::span<const std::uint32_t> rows) const
{
    // Marks each kind found and then lists them in the order of kPeriodKinds, each at most once. A
    // refused row counts as well when its kind could be read.
    std::array<bool, kPeriodKinds.size()> seen {};
    for (const std::uint32_t i : rows)
        if (const auto k = rows_[i].periodKind())
            seen[static_cast<std::size_t>(*k)] = true;
    std::vector<PeriodKind> list;
    for (const PeriodKind k : kPeriodKinds)
        if (seen[static_cast<std::size_t>(k)])
            list.push_back(k);
    return list;
}

std::size_t PayrollRun::bytes() const
{
    // Capacity is used instead of size, because it shows the memory held and not just the part
    // filled. The column names' own storage is not included.
    return sizeof(*this) + rows_.capacity() * sizeof(Row) + texts_.capacity();
}

std::string_view periodKindWord(PeriodKind kind, PrintLanguage language)
{
    // The kind's enum value is the index, so these pairs must stay in the order of PeriodKind,
    // with English first and Afrikaans second.
    static constexpr std::array<std::array<std::string_view, 2>, 5> kWords { {
        { "Annual", "Jaarliks" },
        { "Monthly", "Maandeliks" },
        { "Fortnightly", "Tweeweekliks" },
        { "Weekly", "Weekliks" },
        { "Daily", "Daagliks" },
    } };
    return kWords[static_cast<std::size_t>(kind)][language == PrintLanguage::Afrikaans ? 1 : 0];
}

// Fills the summary record with labels in the chosen language and amounts in rand. Headings for
// the group, month and refused-row tables are included even when those tables have no rows.
// Without a kind, the period reads "As each row gives it".
PrintRecord payrollTotalsRecord(
    const PayrollTotals& totals, std::string_view source, std::optional<PeriodKind> kind, PrintLanguage language)
{
    const auto say = [language](std::string_view english, std::string_view afrikaans) {
        return std::string(words(language, english, afrikaans));
    };
    const auto rand = [](std::int64_t cents) { return static_cast<double>(cents) / 100.0; };
    PrintRecord rec;
    rec.table = "PayRunTotals";
    rec.add("Title", say("Payroll run", "Betaalstaat"));
    rec.add("Source", std::string(source));
    rec.add("PeriodLabel", say("Pay period", "Betaaltydperk"));
    rec.add("PeriodText",
        kind ? std::string(periodKindWord(*kind, language)) : say("As each row gives it", "Soos elke ry dit gee"));
    rec.add("CoveredLabel", say("Employees calculated", "Werknemers bereken"));
    rec.add("CoveredNum", static_cast<double>(totals.calculated));
    rec.add("RefusedLabel", say("Rows refused", "Rye geweier"));
    rec.add("RefusedNum", static_cast<double>(totals.refused));
    rec.add("PayOverHead", say("To pay over", "Oor te betaal"));
    rec.add("PAYE", say("PAYE", "LBS"));
    rec.add("PAYENum", rand(totals.sum.paye));
    rec.add("UIFEMPE", say("U.I.F. contribution employee", "U.I.F. bydrae werknemer"));
    rec.add("UIFEMPENum", rand(totals.sum.uifEmployee));
    rec.add("UIFEMPR", say("U.I.F. contribution employer", "U.I.F. bydrae werkgewer"));
    rec.add("UIFEMPRNum", rand(totals.sum.uifEmployer));
    rec.add("SDL", "S.D.L.");
    rec.add("SDLNum", rand(totals.sum.sdl));
    rec.add("Total", say("Total to pay over", "Totaal om oor te betaal"));
    rec.add("TotalNum", rand(totals.payOver()));
    rec.add("NetPay", say("Net pay of the employees", "Netto betaling van die werknemers"));
    rec.add("NetPayNum", rand(totals.sum.netPay));
    rec.add("RowHead", say("Row", "Ry"));
    rec.add("NumberHead", say("Number", "Nommer"));
    rec.add("NameHead", say("Employee", "Werknemer"));
    rec.add("KindHead", say("Period", "Tydperk"));
    rec.add("PAYEHead", say("PAYE", "LBS"));
    rec.add("UIFEMPEHead", say("UIF employee", "WVF werknemer"));
    rec.add("UIFEMPRHead", say("UIF employer", "WVF werkgewer"));
    rec.add("NetPayHead", say("Net pay", "Netto"));
    rec.add("RefusedHead", say("Rows refused, with the reason", "Rye geweier, met die rede"));
    // The result is zero or negative when all refused rows fit in the list, and the note below is
    // then left empty.
    const long unlisted = totals.refused - static_cast<long>(kMostRefusedListed);
    rec.add("RefusedMore",
        unlisted > 0 ? say("... and ", "... en nog ") + std::to_string(unlisted)
                + say(" more refused rows: see the run's grid.", " geweierde rye: sien die betaalstaat se rooster.")
                     : std::string());
    rec.add("GroupHead",
        say("By pay period and month paid (never added across kinds)",
            "Per betaaltydperk en maand betaal (nooit oor soorte saamgetel)"));
    rec.add("GroupRowsHead", say("Rows", "Rye"));
    rec.add("TotalHead", say("To pay over", "Oor te betaal"));
    rec.add("Emp201Head", say("Monthly return (EMP201)", "Maandelikse opgawe (EMP201)"));
    rec.add("MonthHead", say("Month", "Maand"));
    rec.add("ETIHead", say("ETI available", "WBA beskikbaar"));
    rec.add("ETIUsedHead", say("ETI set off", "WBA verreken"));
    rec.add("ETICarriedHead", say("ETI carried", "WBA oorgedra"));
    rec.add("UIFHead", say("UIF", "WVF"));
    rec.add("SDLHead", "S.D.L.");
    // Filled by addPayrollScope where the caller knows the scope.
    rec.add("KindsLabel", std::string());
    // Adding the scope columns empty fixes their place in the record; addPayrollScope later
    // replaces the values where they stand.
    rec.add("KindsText", std::string());
    rec.add("FilterText", std::string());
    rec.add("WholeTotal", std::string());
    rec.add("WholeTotalNum", 0.0);
    rec.add("EOE", say("(E.& O.E.)", "(B.& F.W.)"));
    return rec;
}

std::optional<PeriodKind> payrollSummaryKind(const std::vector<PeriodKind>& kinds)
{
    // An empty list and a mixed one both give no kind, because a single period word would be wrong
    // for either.
    return kinds.size() == 1 ? std::optional(kinds.front()) : std::nullopt;
}

namespace {

// The column's value replaced, or added when the record has none.
void put(PrintRecord& rec, std::string_view column, PrintValue value)
{
    // Replacing the value in place keeps the order of the columns and avoids a second column of
    // the same name.
    for (auto& [name, held] : rec.columns)
        if (name == column) {
            held = std::move(value);
            return;
        }
    rec.columns.emplace_back(std::string(column), std::move(value));
}

} // namespace

void addPayrollScope(PrintRecord& rec, const PayrollRunScope& scope, PrintLanguage language)
{
    const auto say = [language](std::string_view english, std::string_view afrikaans) {
        return std::string(words(language, english, afrikaans));
    };
    std::string kinds;
    for (const PeriodKind k : scope.kinds)
        kinds += (kinds.empty() ? "" : ", ") + std::string(periodKindWord(k, language));
    put(rec, "KindsLabel", say("Pay periods in the rows", "Betaaltydperke in die rye"));
    put(rec, "KindsText", kinds);
    // A difference in the row counts is enough to call the print filtered, even with no filter
    // text. A filter "abc" that shows 12 of 40 rows reads "Filtered: abc (12 of 40 rows)".
    const bool filtered = !scope.filter.empty() || scope.rowsShown != scope.rowsAll;
    put(rec, "FilterText",
        filtered ? say("Filtered: ", "Gefiltreer: ") + scope.filter + " (" + std::to_string(scope.rowsShown)
                + say(" of ", " van ") + std::to_string(scope.rowsAll) + say(" rows)", " rye)")
                 : say("Every row of the run", "Elke ry van die betaalstaat"));
    put(rec, "WholeTotal", say("Total to pay over, the whole run", "Totaal om oor te betaal, die hele betaalstaat"));
    // Taken from the whole run's totals, so a filtered print can show it beside the total of its
    // own rows.
    put(rec, "WholeTotalNum", static_cast<double>(scope.whole.payOver()) / 100.0);
}

// Returns two sorts of record for the same table: first one for each kind and month, marked by
// GroupText, then one for each month of the return, marked by MonthText. Neither sort has the
// other's text column, which is how to tell them apart.
std::vector<PrintRecord> payrollMonthRecords(
    const PayrollRun& run, std::span<const std::uint32_t> rows, PrintLanguage language)
{
    const auto rand = [](std::int64_t cents) { return static_cast<double>(cents) / 100.0; };
    std::vector<PrintRecord> list;
    for (const PayrollRun::GroupTotals& g : run.totalsByKindAndMonth(rows)) {
        PrintRecord rec;
        rec.table = "PayRun";
        // A temporary month made just for its text, so both sorts write the month as "2014-03".
        const Emp201Month month { .year = g.year, .month = g.month };
        rec.add("GroupText", std::string(periodKindWord(g.kind, language)) + " " + month.monthText());
        // Here the column holds how many rows the group adds up; payrollRowRecord puts the row's
        // own number in it.
        rec.add("RowNum", static_cast<double>(g.totals.calculated));
        rec.add("PAYENum", rand(g.totals.sum.paye));
        rec.add("UIFEMPENum", rand(g.totals.sum.uifEmployee));
        rec.add("UIFEMPRNum", rand(g.totals.sum.uifEmployer));
        rec.add("SDLNum", rand(g.totals.sum.sdl));
        rec.add("TotalNum", rand(g.totals.payOver()));
        rec.add("NetPayNum", rand(g.totals.sum.netPay));
        list.push_back(std::move(rec));
    }
    for (const Emp201Month& m : run.emp201(rows)) {
        PrintRecord rec;
        rec.table = "PayRun";
        rec.add("MonthText", m.monthText());
        rec.add("PAYENum", rand(m.paye));
        // The amount available includes what the month before carried over, so it equals the
        // amount set off plus the amount carried on.
        rec.add("ETINum", rand(m.eti + m.etiBroughtForward));
        rec.add("ETIUsedNum", rand(m.etiUsed));
        rec.add("ETICarriedNum", rand(m.etiCarried));
        rec.add("UIFNum", rand(m.uif()));
        rec.add("SDLNum", rand(m.sdl));
        rec.add("TotalNum", rand(m.total));
        list.push_back(std::move(rec));
    }
    return list;
}

PrintRecord payrollRowRecord(const PayrollRun& run, const PayrollRun::Row& row, PrintLanguage language)
{
    PrintRecord rec;
    rec.table = "PayRun";
    rec.add("RowNum", static_cast<double>(row.row));
    rec.add("EmpNumber", std::string(run.number(row)));
    rec.add("EmpName", std::string(run.name(row)));
    rec.add("Kind", row.periodKind() ? std::string(periodKindWord(*row.periodKind(), language)) : std::string());
    // A refused row has no amount columns at all, so its missing figures cannot be taken for
    // zeros; its message gives the reason.
    if (row.calculated) {
        rec.add("PAYENum", static_cast<double>(row.figures.paye) / 100.0);
        rec.add("UIFEMPENum", static_cast<double>(row.figures.uifEmployee) / 100.0);
        rec.add("UIFEMPRNum", static_cast<double>(row.figures.uifEmployer) / 100.0);
        rec.add("SDLNum", static_cast<double>(row.figures.sdl) / 100.0);
        rec.add("NetPayNum", static_cast<double>(row.figures.netPay) / 100.0);
    }
    rec.add("Message", std::string(run.message(row)));
    return rec;
}

} // namespace nettora
