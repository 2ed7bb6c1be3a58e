/*
 * Adds up a year of payroll rows twice, once per calendar month and once per employee, and
 * compares the two totals. Rows pass from the run files through YearBook::add, which screens them,
 * adds them to the month and hands those with an employee number on to the certificate. The
 * employment tax incentive of numbered employees waits until finish, because it depends on the
 * whole month's remuneration. finish then settles the months, compares both sides and lists the
 * rows behind a difference. Amounts are summed as whole cents, so equality tests are exact.
 */
#include "core/year/year_reconciliation.h"

#include "core/common/value_text.h"
#include "core/period/eti.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unordered_map>

namespace nettora {

namespace {

// The source codes of the 2015 tax year's IRP5/IT3(a), as the employer's
// guide to the codes of employees' tax certificates lists them.
namespace code {
inline constexpr FieldSpec k3601 { .name = "3601", .label = "Salary" };
inline constexpr FieldSpec k3605 { .name = "3605", .label = "Annual payment (bonus)" };
inline constexpr FieldSpec k3606 { .name = "3606", .label = "Commission" };
inline constexpr FieldSpec k3701 { .name = "3701", .label = "Travel allowance" };
inline constexpr FieldSpec k3810 { .name = "3810", .label = "Medical scheme fees paid by the employer (benefit)" };
inline constexpr FieldSpec k3697 { .name = "3697", .label = "Gross retirement funding employment income" };
inline constexpr FieldSpec k3698 { .name = "3698", .label = "Gross non-retirement funding employment income" };
inline constexpr FieldSpec k4001 { .name = "4001", .label = "Pension fund contributions" };
inline constexpr FieldSpec k4006 { .name = "4006", .label = "Retirement annuity fund contributions" };
inline constexpr FieldSpec k4005 { .name = "4005", .label = "Medical scheme contributions (paid and deemed paid)" };
inline constexpr FieldSpec k4474 { .name = "4474", .label = "Employer's medical scheme contributions" };
inline constexpr FieldSpec k4102 { .name = "4102", .label = "PAYE" };
inline constexpr FieldSpec k4116 { .name = "4116", .label = "Medical scheme fees tax credit" };
inline constexpr FieldSpec k4141 { .name = "4141", .label = "UIF (employee and employer)" };
inline constexpr FieldSpec k4142 { .name = "4142", .label = "S.D.L." };
inline constexpr FieldSpec k4149 { .name = "4149", .label = "Total tax, S.D.L. and UIF" };
} // namespace code

using F = CertificateFigure;
using S = CertificateSection;

// The order matters twice: certificateCode indexes this table by the enum's value, and the
// printout follows it and expects the codes of a section to stand together.
constexpr CertificateCode kCodes[] = {
    { F::Salary, &code::k3601, S::Income },
    { F::AnnualPayment, &code::k3605, S::Income },
    { F::Commission, &code::k3606, S::Income },
    { F::TravelAllowance, &code::k3701, S::Income },
    { F::EmployerMedical, &code::k3810, S::Income },
    { F::GrossRetirementFunding, &code::k3697, S::Gross },
    { F::GrossNonRetirementFunding, &code::k3698, S::Gross },
    { F::Pension, &code::k4001, S::Deduction },
    { F::RetirementAnnuity, &code::k4006, S::Deduction },
    { F::MedicalContributions, &code::k4005, S::Deduction },
    { F::EmployerMedicalContributions, &code::k4474, S::Deduction },
    { F::Paye, &code::k4102, S::Tax },
    { F::MedicalCredits, &code::k4116, S::Tax },
    { F::Uif, &code::k4141, S::Tax },
    { F::Sdl, &code::k4142, S::Tax },
    { F::TaxTotal, &code::k4149, S::Tax },
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kCodes) == kCertificateFigureCount);

constexpr FieldSpec kPayeSum { .name = "paye", .label = "PAYE" };
constexpr FieldSpec kEtiSum { .name = "eti", .label = "Employment tax incentive" };
constexpr FieldSpec kUifSum { .name = "uif", .label = "UIF" };
constexpr FieldSpec kSdlSum { .name = "sdl", .label = "S.D.L." };
// The member pointers let one loop in finish compare all four figures, so a further figure needs a
// row here rather than another comparison.
constexpr YearSumField kSumFields[] = {
    { &kPayeSum, &YearSums::paye },
    { &kEtiSum, &YearSums::eti },
    { &kUifSum, &YearSums::uif },
    { &kSdlSum, &YearSums::sdl },
};

// Months are numbered year * 12 + month - 1, which makes March 2014 24170. Subtracting it gives
// the array index, and dividing by 12 gives the year back.
constexpr int kFirstMonth = 2014 * 12 + 3 - 1; // March 2014, counted from January of year 0
constexpr std::size_t kMonths = 12;
constexpr std::size_t kInterimMonths = 6;

std::string money(std::int64_t cents)
{
    return centsText(cents);
}

// Where a row was read: file and row (and line), as the findings name it.
struct Place {
    std::uint32_t file = 0;
    std::int32_t row = 0;
    std::int32_t line = 0;
};

// What an employee's month of pay gives the incentive: all its
// remuneration, with the first row's age, employment date and months.
struct EtiSlot {
    double remuneration = 0.0;
    EtiEmployee eti;
    // Tells a month with a row from an empty one, even when the remuneration adds up to zero.
    bool paid = false;
};

struct Employee {
    Certificate certificate;
    // Where the employee number was first met; a later row under another name is reported against
    // it.
    Place first;
    std::array<EtiSlot, kMonths> eti {};
    // Its incentive stays zero here, and finish adds it to a copy.
    YearSums interim; // the four figures of the interim months
    // The pay dates seen, each with the row it came in.
    std::vector<std::pair<DayNumber, Place>> payDates;
};

// A row with figures but no employee number: in the months' returns, on
// no certificate.
struct LooseRow {
    // Kept so that finish can name these rows as the cause when the months exceed the
    // certificates.
    Place place;
    std::size_t month = 0;
    YearSums sums;
};

} // namespace

std::span<const CertificateCode> certificateCodes()
{
    return kCodes;
}

const CertificateCode& certificateCode(CertificateFigure figure)
{
    // The figure must be a valid enum value; there is no range check.
    return kCodes[static_cast<std::size_t>(figure)];
}

std::string_view certificateSectionTitle(CertificateSection section)
{
    switch (section) {
    case S::Income:
        return "Income";
    case S::Gross:
        return "Gross remuneration";
    case S::Deduction:
        return "Deductions and contributions";
    case S::Tax:
        return "Employees' tax, S.D.L. and UIF";
    }
    return {};
}

std::span<const YearSumField> yearSumFields()
{
    return kSumFields;
}

std::string_view yearFindingWord(YearFindingKind kind)
{
    switch (kind) {
    case YearFindingKind::TwoNames:
        return "two-names";
    case YearFindingKind::OutsideYear:
        return "outside-year";
    case YearFindingKind::SamePayDate:
        return "same-pay-date";
    case YearFindingKind::Refused:
        return "refused";
    case YearFindingKind::NoNumber:
        return "no-number";
    case YearFindingKind::NotMonthly:
        return "not-monthly";
    }
    return {};
}

struct YearBook::Impl {
    std::vector<std::string> files;
    // Gives the index into employees, not a pointer, because the vector moves its elements as it
    // grows.
    std::unordered_map<std::string, std::uint32_t> byNumber;
    std::vector<Employee> employees;
    // Year and month number are left unset while reading; finish fills them in on its copy.
    std::array<Emp201Month, kMonths> months {};
    std::vector<LooseRow> loose;
    std::vector<YearFinding> findings;
    long rows = 0;
    bool sdlExempt = false;

    std::string where(const Place& p) const
    {
        return files[p.file] + " row " + std::to_string(p.row) + " (line " + std::to_string(p.line) + ")";
    }
    void find(YearFindingKind kind, const Place& p, const std::string& what)
    {
        findings.push_back({ kind, where(p) + ": " + what });
    }
    void addEmployee(
        const Place& p, const PayrollRowRead& row, const PayrollCase& c, std::size_t month, const YearSums& sums);
};

namespace {

void addSums(YearSums& to, const YearSums& from)
{
    to.paye += from.paye;
    to.eti += from.eti;
    to.uif += from.uif;
    to.sdl += from.sdl;
}

} // namespace

// Adds one accepted row to its employee's certificate. The caller must already have checked that
// the row has a job and monthly figures and that month is below 12. A second name or a repeated
// pay date is reported, yet the row still counts.
void YearBook::Impl::addEmployee(
    const Place& p, const PayrollRowRead& row, const PayrollCase& c, std::size_t month, const YearSums& sums)
{
    const PeriodJob& job = *c.job;
    const std::string number(trimmed(job.employeeNumber));
    const std::string name(trimmed(job.employeeName));
    // The size before appending is the index the new employee will get, so this has to run before
    // emplace_back.
    const auto [it, fresh] = byNumber.try_emplace(number, static_cast<std::uint32_t>(employees.size()));
    if (fresh) {
        employees.emplace_back();
        employees.back().certificate.employeeNumber = number;
        employees.back().certificate.name = name;
        employees.back().first = p;
    }
    Employee& e = employees[it->second];
    Certificate& cert = e.certificate;
    // The comparison is with the first name seen, so every later row under a different name yields
    // its own finding.
    if (!fresh && name != cert.name)
        find(YearFindingKind::TwoNames, p,
            "employee " + number + " is named " + nettora::quoted(name) + " here and " + nettora::quoted(cert.name)
                + " at " + where(e.first));
    const DayNumber payDate = row.monthly->payDate;
    const auto same = std::find_if(
        e.payDates.begin(), e.payDates.end(), [payDate](const auto& seen) { return seen.first == payDate; });
    // A repeated date is not stored again, so a third row on that date also points to the first.
    if (same != e.payDates.end())
        find(YearFindingKind::SamePayDate, p,
            "employee " + number + " is paid twice on " + formatDayNumber(payDate) + ", also at "
                + where(same->second));
    else
        e.payDates.emplace_back(payDate, p);

    const PeriodInputs& in = c.calculated.inputs;
    const PeriodResults& r = c.calculated.results;
    // Rounded to cents per row before adding, so the certificate equals the sum of the displayed
    // amounts. The employer's share enters three codes: with 500 from the employer and 300 from
    // the employee, 3810 and 4474 gain 500 and 4005 gains 800.
    const std::int64_t employerMedical = shownCentsOf(in.employerMedAid);
    cert[F::Salary] += shownCentsOf(in.salary);
    cert[F::AnnualPayment] += shownCentsOf(in.bonus);
    cert[F::Commission] += shownCentsOf(in.commission);
    cert[F::TravelAllowance] += shownCentsOf(in.travelAllowance);
    cert[F::EmployerMedical] += employerMedical;
    cert[F::Pension] += shownCentsOf(in.pensionContrib);
    cert[F::RetirementAnnuity] += shownCentsOf(in.raContrib);
    cert[F::MedicalContributions] += shownCentsOf(in.employeeMedAid) + employerMedical;
    cert[F::EmployerMedicalContributions] += employerMedical;
    cert[F::Paye] += sums.paye;
    // The two credits are rounded separately, then added.
    cert[F::MedicalCredits] += shownCentsOf(r.taxCreditBens) + shownCentsOf(r.taxCreditContrib);
    cert[F::Uif] += sums.uif;
    cert[F::Sdl] += sums.sdl;
    ++cert.rows;
    // Sets the bit of the month, so several rows in one month mark it once. The shift works in
    // int, hence the cast back.
    cert.months = static_cast<std::uint16_t>(cert.months | (1u << month));
    if (month < kInterimMonths)
        addSums(e.interim, sums);

    // The month's rows share one slot: the first fixes the age, employment date and months, and
    // the later ones add only remuneration. Two rows of 2 000 are therefore assessed as one month
    // of 4 000.
    EtiSlot& slot = e.eti[month];
    if (!slot.paid) {
        slot.eti = row.monthly->eti;
        slot.paid = true;
    }
    slot.remuneration += row.monthly->remuneration;
}

YearBook::YearBook()
    : d(std::make_unique<Impl>())
{
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
YearBook::~YearBook() = default;

void YearBook::startFile(const std::string& name)
{
    // Rows refer to the last name in the list, so this must be called before the rows of the file
    // are added.
    d->files.push_back(name);
}

void YearBook::add(const PayrollRowRead& row, const PayrollCase& c)
{
    // Without an entry the index below would wrap around and where() would read past the list.
    if (d->files.empty())
        d->files.emplace_back();
    // Counted before the checks, so refused and skipped rows are part of the total.
    ++d->rows;
    const Place place { static_cast<std::uint32_t>(d->files.size() - 1), static_cast<std::int32_t>(row.row),
        static_cast<std::int32_t>(row.line) };
    // Comes first because the code below dereferences both the figures and the job.
    if (!row.figures || !c.job) {
        d->find(YearFindingKind::Refused, place, "refused, left out of the year: " + row.message);
        return;
    }
    if (!row.monthly) {
        d->find(YearFindingKind::NotMonthly, place,
            "an annual calculation is the year's tax, not a month's pay: left out of the year");
        return;
    }
    const DayNumber payDate = row.monthly->payDate;
    // Also protects the array access below: a date outside the year would give a month index
    // outside 0 to 11.
    if (payDate < kYearFirstDay || payDate > kYearLastDay) {
        d->find(YearFindingKind::OutsideYear, place,
            "pay date " + formatDayNumber(payDate)
                + " lies outside the tax year (01/03/2014 to 28/02/2015): left out of the year");
        return;
    }
    const CivilDate date = civilDateOf(payDate);
    // February 2015 gives 2015 * 12 + 2 - 1 - 24170 = 11, the last slot.
    const auto month = static_cast<std::size_t>(date.year * 12 + date.month - 1 - kFirstMonth);
    const PayrollFigures& f = *row.figures;
    // The incentive starts at zero, since one row may be just part of the employee's month. UIF
    // joins both portions, as the certificate shows them.
    const YearSums sums { .paye = f.paye, .eti = 0, .uif = f.uifEmployee + f.uifEmployer, .sdl = f.sdl };
    Emp201Month& m = d->months[month];
    // finish treats a month with a row count above zero as a return, so this must be raised even
    // if the amounts are nil.
    ++m.rows;
    m.paye += f.paye;
    m.uifEmployee += f.uifEmployee;
    m.uifEmployer += f.uifEmployer;
    m.sdl += f.sdl;
    // One exempt row makes the whole year exempt, including rows read earlier; finish applies the
    // flag once all rows are known.
    d->sdlExempt = d->sdlExempt || row.sdlExempt;

    // Tested after the month's sums were raised, so the row is declared but not certified, and the
    // gap shows up in the reconciliation.
    if (trimmed(c.job->employeeNumber).empty()) {
        // Such a row stands alone for the incentive, as the return takes it.
        LooseRow loose { place, month, sums };
        loose.sums.eti = shownCentsOf(employmentTaxIncentive(row.monthly->eti, row.monthly->remuneration).amount);
        m.eti += loose.sums.eti;
        d->loose.push_back(loose);
        d->find(YearFindingKind::NoNumber, place,
            "no employee number: its figures are in the month's EMP201 but on no certificate");
        return;
    }
    d->addEmployee(place, row, c, month, sums);
}

namespace {

YearSums sumsOf(std::span<const Emp201Month> months)
{
    YearSums s;
    for (const Emp201Month& m : months) {
        s.paye += m.paye;
        s.eti += m.eti;
        s.uif += m.uif();
        s.sdl += m.sdl;
    }
    return s;
}

} // namespace

// Works on copies and leaves the book unchanged, so it can be called again or followed by more
// rows. The order counts: incentives go into the months first, then the months are settled, then
// the two sides are compared.
YearResult YearBook::finish() const
{
    YearResult out;
    out.rows = d->rows;
    out.sdlExempt = d->sdlExempt;
    out.findings = d->findings;

    // The incentives are added to this copy; adding them to the stored months would count them
    // again on a second call.
    std::array<Emp201Month, kMonths> months = d->months;
    for (std::size_t i = 0; i < kMonths; ++i) {
        // Index 10 gives 24180, which is year 2015 with remainder 0, so January.
        months[i].year = (kFirstMonth + static_cast<int>(i)) / 12;
        months[i].month = (kFirstMonth + static_cast<int>(i)) % 12 + 1;
    }
    YearSums certificates;
    YearSums interim;
    out.certificates.reserve(d->employees.size());
    for (const Employee& e : d->employees) {
        Certificate cert = e.certificate;
        YearSums eInterim = e.interim;
        for (std::size_t i = 0; i < kMonths; ++i) {
            const EtiSlot& slot = e.eti[i];
            if (!slot.paid)
                continue;
            // Rounded once for the month's total, and the same cents go to the month and to the
            // certificate, so this step adds no difference between them.
            const std::int64_t eti = shownCentsOf(employmentTaxIncentive(slot.eti, slot.remuneration).amount);
            months[i].eti += eti;
            cert.eti += eti;
            if (i < kInterimMonths)
                eInterim.eti += eti;
        }
        // Levies gathered from rows that did not state the exemption are dropped here. This must
        // precede the tax total below, which includes the levy.
        if (d->sdlExempt) {
            cert[F::Sdl] = 0;
            eInterim.sdl = 0;
        }
        cert[F::TaxTotal] = cert[F::Paye] + cert[F::Uif] + cert[F::Sdl];
        const std::int64_t gross = cert[F::Salary] + cert[F::AnnualPayment] + cert[F::Commission]
            + cert[F::TravelAllowance] + cert[F::EmployerMedical];
        // The remuneration a pension fund contribution is made on is
        // retirement funding income; without one, none of it is.
        cert[cert[F::Pension] != 0 ? F::GrossRetirementFunding : F::GrossNonRetirementFunding] = gross;
        addSums(certificates, { cert[F::Paye], cert.eti, cert[F::Uif], cert[F::Sdl] });
        addSums(interim, eInterim);
        out.certificates.push_back(std::move(cert));
    }
    // The numbers are compared as text, so "10" comes before "9".
    std::sort(out.certificates.begin(), out.certificates.end(),
        [](const Certificate& a, const Certificate& b) { return a.employeeNumber < b.employeeNumber; });

    // Only the months paid in are returns; the incentive carries over the
    // months between them as the return of each month carries it.
    std::vector<Emp201Month> paid;
    for (const Emp201Month& m : months)
        if (m.rows > 0)
            paid.push_back(m);
    // Settled once over the full year before it is split, so the interim half and the year show
    // the same figures for a month.
    settleEmp201Months(paid, d->sdlExempt);

    // Fills one period from its first monthsIn months. The month sums count as declared and the
    // passed sums as certified; for a figure that differs, the rows without an employee number are
    // listed as causes.
    const auto reconcile = [&](YearPeriodReconciliation& p, std::string_view key, std::string_view title,
                               std::size_t monthsIn, const YearSums& certs) {
        p.key = key;
        p.title = title;
        for (const Emp201Month& m : paid)
            if (static_cast<std::size_t>(m.year * 12 + m.month - 1 - kFirstMonth) < monthsIn)
                p.months.push_back(m);
        p.emp201 = sumsOf(p.months);
        p.certificates = certs;
        for (const YearSumField& field : kSumFields) {
            const std::int64_t declared = p.emp201.*field.cents;
            const std::int64_t certified = p.certificates.*field.cents;
            if (declared == certified)
                continue;
            YearDifference diff { &field, declared, certified, {} };
            std::int64_t explained = 0;
            for (const LooseRow& row : d->loose) {
                const std::int64_t amount = row.sums.*field.cents;
                // Skips rows after the period and rows that contribute nothing to this figure.
                if (row.month >= monthsIn || amount == 0)
                    continue;
                explained += amount;
                diff.behind.push_back(d->where(row.place) + ": no employee number, " + std::string(field.field->label)
                    + " " + money(amount));
            }
            // With 1 000 declared, 900 certified and one loose row of 80, the remaining 20 is
            // listed as unexplained. A remainder can also be negative.
            if (explained != diff.difference())
                diff.behind.push_back(money(diff.difference() - explained) + " not explained by a row");
            p.differences.push_back(std::move(diff));
        }
    };
    reconcile(out.reconciliation.interim, "interim", "Interim (March to August 2014)", kInterimMonths, interim);
    reconcile(out.reconciliation.year, "year", "Year (March 2014 to February 2015)", kMonths, certificates);
    return out;
}

// Reads the files in the given order into one book, so an employee's rows may be spread over
// several files. Stopping discards what was read.
std::optional<YearResult> reconcileYear(
    const YearInputs& inputs, const YearProgressFunction& progress, const YearCancelFunction& cancelled)
{
    YearProgress at;
    at.files = inputs.files.size();
    for (const YearRunFile& f : inputs.files) {
        std::error_code error;
        const auto size = std::filesystem::file_size(f.path, error);
        // A file whose size cannot be read adds nothing to the total instead of failing here.
        if (!error)
            at.bytesTotal += static_cast<std::int64_t>(size);
    }
    YearBook book;
    std::int64_t before = 0; // the bytes of the files already read
    for (std::size_t i = 0; i < inputs.files.size(); ++i) {
        const YearRunFile& f = inputs.files[i];
        // Copied for each file, so the pay date of one does not carry over to the next.
        PeriodJob defaults = inputs.defaults;
        if (f.payDate)
            defaults.payDate = f.payDate;
        PayrollFile file(f.path, std::move(defaults));
        book.startFile(f.path);
        at.file = i;
        PayrollRowRead row;
        PayrollCase c;
        while (file.next(row, &c)) {
            book.add(row, c);
            ++at.rows;
            // The count runs on across files, so progress and cancellation are looked at after
            // every 256 rows of the whole run.
            if (at.rows % 256 == 0) {
                if (cancelled && cancelled())
                    return std::nullopt;
                if (progress) {
                    at.bytesRead = before + file.position();
                    progress(at);
                }
            }
        }
        // Adds the full length rather than the last position, so the next file starts from the
        // exact sum.
        before += file.size();
        at.bytesRead = before;
        // Reported again after each file, as a file with few rows may never reach a multiple of
        // 256.
        if (progress)
            progress(at);
        if (cancelled && cancelled())
            return std::nullopt;
    }
    return book.finish();
}

} // namespace nettora

namespace nettora {

// Builds the page for one employee: a head record with the totals, and one row per source code,
// including codes whose amount is zero.
PrintBatch certificateRecord(const Certificate& certificate)
{
    PrintRecord head;
    head.table = "Certificate";
    head.add("Title", "Employee's tax certificate figures (IRP5/IT3(a))");
    head.add("EmpNumber", certificate.employeeNumber);
    head.add("EmpName", certificate.name);
    head.add("RowsNum", static_cast<double>(certificate.rows));
    std::string months;
    // Bits 0 and 2 give "2014-03, 2014-05".
    for (std::size_t i = 0; i < kMonths; ++i)
        if (certificate.months & (1u << i)) {
            const int m = kFirstMonth + static_cast<int>(i);
            // Seven characters and the terminator fill it exactly.
            char text[8];
            std::snprintf(text, sizeof text, "%04d-%02d", m / 12, m % 12 + 1);
            months += (months.empty() ? "" : ", ") + std::string(text);
        }
    head.add("MonthsText", months);
    // Cents become rand: 12345 prints as 123.45.
    head.add("ETINum", static_cast<double>(certificate.eti) / 100.0);
    std::vector<PrintRecord> rows;
    // Starts empty, so the first code differs from it and gets its heading.
    std::optional<CertificateSection> section;
    for (const CertificateCode& c : kCodes) {
        PrintRecord row;
        // The section's heading stands over its first code only.
        row.add("SectionHead", section == c.section ? std::string() : std::string(certificateSectionTitle(c.section)));
        section = c.section;
        row.add("Code", std::string(c.field->name));
        row.add("Label", std::string(c.field->label));
        row.add("AmountNum", static_cast<double>(certificate[c.figure]) / 100.0);
        rows.push_back(std::move(row));
    }
    PrintBatch batch(std::move(head));
    batch.replace("CertificateCode", std::move(rows));
    return batch;
}

} // namespace nettora
