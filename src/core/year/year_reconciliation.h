#pragma once

#include "core/common/day_number.h"
#include "core/common/field_spec.h"
#include "core/period/emp201.h"
#include "core/period/payroll_file.h"
#include "core/period/payroll_run.h"
#include "core/period/period_job.h"
#include "core/print/print_record.h"
#include "core/taxyear/tax_year.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nettora {

// The tax year closed: the payroll runs of the year read together, each
// employee's tax certificate figures added up over them, and what the
// employer declared month by month on the EMP201 set beside the sums of the
// certificates, for the interim half (March to August 2014) and the year.
// The runs are read a row at a time and only each employee's totals are
// kept, so a year of any number of rows takes memory by its employees.

// ---- The year's inputs.

// A run file of the year, and the pay date its rows take when the file has
// no pay-date column (or a row leaves it blank); none: the pay period's own
// (the end date of a monthly row, 31 March 2014 for the others).
struct YearRunFile {
    std::string path;
    std::optional<DayNumber> payDate;
};

struct YearInputs {
    std::vector<YearRunFile> files;
    // What every row starts on: the rates of Setup, and the kind for rows
    // that name none (see PayrollFile).
    PeriodJob defaults;
};

// ---- The certificate.

// The parts of the certificate a source code is listed under.
enum class CertificateSection {
    Income, // remuneration by kind
    Gross, // the gross totals
    Deduction, // contributions the employee made
    Tax, // the tax, credits, UIF and S.D.L.
};

// The figures of the certificate, each under its source code.
enum class CertificateFigure {
    Salary,
    AnnualPayment,
    Commission,
    TravelAllowance,
    EmployerMedical,
    GrossRetirementFunding,
    GrossNonRetirementFunding,
    Pension,
    RetirementAnnuity,
    MedicalContributions,
    EmployerMedicalContributions,
    Paye,
    MedicalCredits,
    Uif,
    Sdl,
    TaxTotal,
};
inline constexpr std::size_t kCertificateFigureCount = static_cast<std::size_t>(CertificateFigure::TaxTotal) + 1;

// A figure of the certificate: its source code (the field's name, the key
// of --json and the heading of --csv), its label, and its section.
struct CertificateCode {
    CertificateFigure figure;
    const FieldSpec* field;
    CertificateSection section;
};
// Every figure, in the order the certificate lists them.
std::span<const CertificateCode> certificateCodes();
const CertificateCode& certificateCode(CertificateFigure figure);
// The section's heading on the certificate: "Income", "Deductions", …
std::string_view certificateSectionTitle(CertificateSection section);

// One employee's certificate: the year's totals in cents, each the exact
// sum of the figures of the rows it covers as the pay-period windows show
// them.
struct Certificate {
    std::string employeeNumber;
    std::string name; // as the first row of the number gives it
    long rows = 0; // the rows it covers
    // The months of the year paid (March 2014 at bit 0).
    std::uint16_t months = 0;
    // The employment tax incentive of the employee's months.
    std::int64_t eti = 0;
    std::array<std::int64_t, kCertificateFigureCount> cents {};

    std::int64_t operator[](CertificateFigure f) const { return cents[static_cast<std::size_t>(f)]; }
    std::int64_t& operator[](CertificateFigure f) { return cents[static_cast<std::size_t>(f)]; }
};

// ---- The reconciliation.

// The four figures the EMP201 declares and the certificates carry.
struct YearSums {
    std::int64_t paye = 0;
    std::int64_t eti = 0;
    std::int64_t uif = 0; // both portions
    std::int64_t sdl = 0;
};

// The four figures by their keys ("paye", "eti", "uif", "sdl") and labels.
struct YearSumField {
    const FieldSpec* field; // its key is the field's name
    std::int64_t YearSums::*cents;
};
std::span<const YearSumField> yearSumFields();

// A figure that differs, and the rows behind the difference: each a line
// naming the run file and row, or the employee.
struct YearDifference {
    const YearSumField* field = nullptr;
    std::int64_t emp201 = 0;
    std::int64_t certificates = 0;
    std::vector<std::string> behind;

    std::int64_t difference() const { return emp201 - certificates; }
};

// The months' EMP201 figures beside the sums of the certificates for a span
// of the year.
struct YearPeriodReconciliation {
    std::string_view key; // "interim", "year"
    std::string_view title; // "Interim (March to August 2014)", …
    std::vector<Emp201Month> months; // the EMP201 of each month paid in it
    YearSums emp201;
    YearSums certificates;
    std::vector<YearDifference> differences; // only the figures that differ

    bool reconciles() const { return differences.empty(); }
};

struct YearReconciliation {
    YearPeriodReconciliation interim;
    YearPeriodReconciliation year;
};

// ---- Findings: what the runs hold that cannot be added up silently.

enum class YearFindingKind {
    TwoNames, // one employee number under two names
    OutsideYear, // a pay date outside 1 March 2014 – 28 February 2015
    SamePayDate, // the same employee twice on one pay date
    Refused, // a row that gave no figures
    NoNumber, // a row without an employee number
    NotMonthly, // an annual calculation: a year's tax, no month's pay
};

// A finding: its kind and a line naming the file and row or employee.
struct YearFinding {
    YearFindingKind kind;
    std::string text;
};

// The year read.
struct YearResult {
    std::vector<Certificate> certificates; // by employee number
    YearReconciliation reconciliation;
    std::vector<YearFinding> findings; // in the order the rows were read
    long rows = 0; // every row of every file
    bool sdlExempt = false; // a row stated the employer's exemption

    // Everything reconciles and nothing was found.
    bool clean() const
    {
        return findings.empty() && reconciliation.interim.reconciles() && reconciliation.year.reconciles();
    }
};

// ---- Reading the year.

// How far the reading has come: the file being read (from 0), the bytes
// read of all the files and their length.
struct YearProgress {
    std::size_t file = 0;
    std::size_t files = 0;
    std::int64_t bytesRead = 0;
    std::int64_t bytesTotal = 0;
    long rows = 0;
};
using YearProgressFunction = std::function<void(const YearProgress&)>;
// Asked between rows: true stops the reading.
using YearCancelFunction = std::function<bool()>;

// The year kept as it is read: rows are given one at a time, file by file,
// and only each employee's totals and the month's sums are kept.
class YearBook {
public:
    YearBook();
    ~YearBook();
    YearBook(const YearBook&) = delete;
    YearBook& operator=(const YearBook&) = delete;

    // The rows that follow come from this file (its name as findings and
    // differences name it).
    void startFile(const std::string& name);
    // A row as the payroll file read it, with its case (job and figures).
    void add(const PayrollRowRead& row, const PayrollCase& read);
    // The certificates, the reconciliation and the findings of the rows given.
    YearResult finish() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The year of the given run files, read one after the other. Throws
// PayrollFileError naming the file when a file cannot be read or its header
// is not a payroll run's. Gives none when `cancelled` said to stop.
std::optional<YearResult> reconcileYear(
    const YearInputs& inputs, const YearProgressFunction& progress = {}, const YearCancelFunction& cancelled = {});

// ---- Amounts and lines.

// The first and last day of the tax year and the end of its interim half.
inline constexpr DayNumber kYearFirstDay = taxyear::kYearStart; // 1 March 2014
inline constexpr DayNumber kYearLastDay = taxyear::kYearEnd; // 28 February 2015
inline constexpr DayNumber kInterimLastDay = 41882; // 31 August 2014

// A finding's kind as a word of --json and the help: "two-names", …
std::string_view yearFindingWord(YearFindingKind kind);

// ---- What the year prints.

// One page of the certificates' printout: the record of table Certificate
// (the employee, the rows and months it covers) and the rows of table
// CertificateCode, each figure under its section with its source code.
PrintBatch certificateRecord(const Certificate& certificate);
inline constexpr std::string_view kCertificateTemplate = "Certificate.rpt";

} // namespace nettora
