#pragma once

#include "core/period/payroll_run.h"
#include "core/period/period_job.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nettora {

// A file of a payroll run that cannot be used: it cannot be read, has no
// header, or its header names a column no pay period has. The message
// names the file.
struct PayrollFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A row of a payroll file read into its job and calculated, exactly as the
// period command's --csv batch reads it: the row starts on the given
// defaults (the rates of Setup, and the kind chosen for rows that name
// none), its cells that are not blank are read by their columns, then the
// job is checked and calculated. A row that cannot be read carries the
// message the batch gives it ("row 4 (line 5), column salary: '12 500' is
// not a number") and no job; a job the calculator refuses carries the
// window's message.
struct PayrollCase {
    std::optional<PeriodJob> job;
    // The row's kind as far as it was read (a row refused for another cell
    // may still say it).
    std::optional<PeriodKind> kind;
    PeriodCase calculated; // when the job was read
    std::string message; // why the row gave no figures; empty when it did

    bool hasFigures() const { return job && message.empty(); }
};

PayrollCase readPayrollCase(const std::vector<std::string>& columns, const PeriodJob& defaults, long row, long line,
    const std::vector<std::string>& cells);

// A payroll file read a row at a time, each row calculated as it comes: a
// file of any length is read in the same small memory. The file is opened
// to be read and never written.
class PayrollFile {
public:
    // Opens the file and reads its header. Throws PayrollFileError naming
    // the file when it cannot be read, has no header line, or names a column
    // twice or a column no pay period has (the words of the period command).
    PayrollFile(const std::string& path, PeriodJob defaults);
    ~PayrollFile();
    PayrollFile(const PayrollFile&) = delete;
    PayrollFile& operator=(const PayrollFile&) = delete;

    // The columns, as the header names them.
    const std::vector<std::string>& columns() const { return columns_; }
    const PeriodJob& defaults() const { return defaults_; }

    // The next row read and calculated (its inputs too, when `full` is
    // given); false at the end of the file. Throws PayrollFileError when the
    // file cannot be read on.
    bool next(PayrollRowRead& row, PayrollCase* full = nullptr);

    // How far the reading has come, and the file's length, in bytes.
    std::int64_t position() const;
    std::int64_t size() const { return size_; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    std::vector<std::string> columns_;
    PeriodJob defaults_;
    std::int64_t size_ = 0;
};

// A run's rows as the period command's --csv batch writes them with
// --as-shown: the file's own columns, each result column and the message;
// each row its cells as the file holds them, the figures as the windows
// show them (two decimals; the travel portion in whole rand) and the
// message of a refused row. A row that could not be read (which the batch
// tells on its error output instead) has no figures.
std::vector<std::string> payrollCsvHeader(const std::vector<std::string>& columns);
std::vector<std::string> payrollCsvRow(const std::vector<std::string>& cells, const PayrollCase& c);

// The figures of a calculated row, or none.
std::optional<PayrollFigures> payrollFiguresOf(const PayrollCase& c);

} // namespace nettora
