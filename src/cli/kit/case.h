/*
 * Lets non-template code drive a command whose job and result types differ from one command to the
 * next. CommandInfo describes the inputs and outputs as plain data, and its start function makes a
 * Case. Callers then name an input or output by its position in those lists. Values go in through
 * apply, check and calculate follow, and the getters read the job and results the case holds. A
 * batch reuses one case for all its rows, going back to the kept defaults before each.
 */
#pragma once

// A command's declaration with its types taken away: what the kit's one
// implementation of options, sheets, JSON, batches and printing runs.

#include "cli/kit/declaration.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nettora::cli::kit {

// ---- The kit itself, behind one function per command.

// One case of a command with its type taken away, for the kit's one
// implementation of options, sheets, JSON, batches and printing.
class Case {
public:
    virtual ~Case() = default;
    virtual void apply(std::size_t input, const std::vector<std::string>& values) = 0;
    virtual void keepAsDefaults() = 0; // what the options gave: each batch row starts there
    virtual void restart() = 0;
    virtual void check() const = 0;
    virtual std::string calculate() = 0; // the refusal, or empty
    // An empty Value (monostate) stands for no figure: a blank CSV cell, null in JSON.
    virtual Value value(std::size_t output) const = 0;
    virtual bool shown(std::size_t output) const = 0;
    virtual std::string label(std::size_t output) const = 0;
    virtual std::string title() const = 0;
    virtual std::string note() const = 0;
    virtual void checkPrint() const = 0;
    virtual PrintBatch printRecord() const = 0;
    virtual std::string reportTemplate() const = 0;
    virtual std::vector<PrintPage> pagesAfter() const = 0;
    virtual std::vector<std::vector<double>> tableRows() const = 0;
    // A batch printed into one PDF (see BatchPrint).
    virtual void startBatchPrint(const std::string& file, const std::vector<std::string>& columns) = 0;
    virtual void addToBatchPrint(const BatchRow& row, const std::string& refusal) = 0;
    virtual void addBadToBatchPrint(const BatchRow& row, const std::string& message) = 0;
    virtual PrintBatch batchSummary() const = 0;
    virtual std::string batchSummaryTemplate() const = 0;
    // A batch summed up in place of its rows (see BatchReport).
    virtual void startReport() = 0;
    virtual void addToReport(const std::string& refusal) = 0;
    virtual void writeReport(std::ostream& out, bool json) const = 0;
};

struct InputInfo {
    std::string name;
    std::string help;
    std::string typeName;
    bool repeatable = false;
    bool flag = false;
    // Empty for an optional input; otherwise the words put before "is required" in the message.
    std::string required = {};
    // The value names a file: saving a calculation stores the file's contents, not its name.
    bool keptWhole = false;
};

struct OutputInfo {
    // An output with an empty key is left out of both CSV and JSON.
    std::string key;
    std::string label;
    // Must match the type that value() returns: Cents, Figure and Whole read a double, and a
    // different alternative makes std::get throw.
    Format format = Format::Cents;
    unsigned where = kEverywhere;
    Column column = Column::Figure;
    // Replaces the format in a batch run with --as-shown, and then only where format is Figure.
    std::optional<Format> asShown = {};
};

struct CommandInfo {
    std::string name;
    std::string description;
    std::vector<InputInfo> inputs;
    std::vector<OutputInfo> outputs;
    std::string costHeading;
    std::string moneyPrefix;
    std::string refusalColumn = {};
    // When true, a cell refused with RefusedValue still gives an output row, with blank results
    // and the first refusal in refusalColumn. When false, the row is reported as an error and
    // skipped.
    bool refusesCellsInColumn = false;
    bool prints = false;
    bool printsBatch = false; // --pdf with --csv
    std::function<std::unique_ptr<Case>(const Context&)> start;
    // The command's RowTable, when it has one (key empty: none).
    std::string tableKey = {};
    std::vector<std::string> tableColumns = {};
    // May be shorter than tableColumns: with three columns and one format, the second and third
    // are written as Figure.
    std::vector<Format> tableFormats = {};
    // The option that sums a batch up in place of its rows (empty: none).
    std::string reportOption = {};
    std::string reportHelp = {};
};

template <class Job, class Res> class TypedCase final : public Case {
public:
    // Members initialise in declaration order, so defaults_ copies start before job_ moves from
    // it. Swapping the two fields would leave defaults_ with a moved-from job.
    TypedCase(std::shared_ptr<const Command<Job, Res>> command, Job start)
        : c_(std::move(command))
        , defaults_(start)
        , job_(std::move(start))
    {
    }
    // The index is not range-checked, so the command's inputs must stand in the same order as
    // CommandInfo::inputs.
    void apply(std::size_t input, const std::vector<std::string>& values) override
    {
        c_->inputs[input].apply(job_, values);
    }
    void keepAsDefaults() override { defaults_ = job_; }
    // Undoes the previous row's cells. If the options gave 100 and row 1 set 250, a blank cell in
    // row 2 gives 100 again. res_ is left alone and holds the earlier results until calculate
    // runs.
    void restart() override { job_ = defaults_; }
    void check() const override
    {
        if (c_->check)
            c_->check(job_);
    }
    std::string calculate() override
    {
        // The results are stored even when there is a refusal, so callers test the returned text
        // before relying on them.
        Calculated<Res> r = c_->calculate(job_);
        res_ = std::move(r.results);
        return std::move(r.refusal);
    }
    Value value(std::size_t output) const override { return c_->outputs[output].value(job_, res_); }
    bool shown(std::size_t output) const override
    {
        const auto& shownFor = c_->outputs[output].shown;
        return !shownFor || shownFor(job_, res_);
    }
    std::string label(std::size_t output) const override
    {
        const Output<Job, Res>& o = c_->outputs[output];
        return o.labelOf ? o.labelOf(job_, res_) : std::string(o.label);
    }
    std::string title() const override { return c_->sheet.title ? c_->sheet.title(job_) : std::string(); }
    std::string note() const override { return c_->sheet.note ? c_->sheet.note(job_, res_) : std::string(); }
    void checkPrint() const override
    {
        if (c_->print && c_->print->check)
            c_->print->check(job_);
    }
    // Reads print without testing it, so call this only for a command that has one; the same goes
    // for reportTemplate and startBatchPrint.
    PrintBatch printRecord() const override { return c_->print->record(job_, res_); }
    std::string reportTemplate() const override { return c_->print->reportTemplate(job_); }
    std::vector<PrintPage> pagesAfter() const override
    {
        return c_->print && c_->print->pagesAfter ? c_->print->pagesAfter(job_, res_) : std::vector<PrintPage> {};
    }
    std::vector<std::vector<double>> tableRows() const override
    {
        return c_->table && c_->table->rows ? c_->table->rows(job_, res_) : std::vector<std::vector<double>> {};
    }
    void startBatchPrint(const std::string& file, const std::vector<std::string>& columns) override
    {
        // A fresh BatchPrint for this run; it must be in place before rows are added or the
        // summary is read. Its start and addBad may be unset, but add and summary are called
        // untested.
        batch_ = c_->print->batch();
        if (batch_.start)
            batch_.start(file, columns);
    }
    void addToBatchPrint(const BatchRow& row, const std::string& refusal) override
    {
        batch_.add(row, job_, res_, refusal);
    }
    void addBadToBatchPrint(const BatchRow& row, const std::string& message) override
    {
        if (batch_.addBad)
            batch_.addBad(row, message);
    }
    PrintBatch batchSummary() const override { return batch_.summary(); }
    std::string batchSummaryTemplate() const override { return batch_.summaryTemplate; }
    void startReport() override { report_ = c_->report->start(); }
    // Refused rows come here too, with their refusal text; startReport must have run first.
    void addToReport(const std::string& refusal) override { report_.add(job_, res_, refusal); }
    void writeReport(std::ostream& out, bool json) const override { report_.write(out, json); }

private:
    std::shared_ptr<const Command<Job, Res>> c_;
    Job defaults_;
    Job job_;
    Res res_ {};
    BatchPrint<Job, Res> batch_ {};
    BatchReport<Job, Res> report_ {};
};

} // namespace nettora::cli::kit
