/*
 * Turns a finished working into the two writes its printed page needs: the one-row table Working
 * is updated with the headings and the note, then WorkingSteps is emptied and refilled with one
 * row for each step. No amount is computed or rounded here.
 */
#include "core/print/working_record.h"

#include <string>

namespace nettora {

PrintBatch workingRecord(
    std::string_view title, std::string_view employee, std::string_view figure, const std::vector<WorkingStep>& steps)
{
    PrintRecord head;
    head.table = "Working";
    head.add("Title", std::string(title));
    head.add("Employee", std::string(employee));
    head.add("StepHead", "Step");
    head.add("AmountHead", "Amount (R)");
    head.add("Note",
        "Each step as the calculation takes it, the amounts unrounded and shown to the cent; the last line is the "
            + std::string(figure) + " on the sheet before this page.");
    head.add("EOE", "(E.& O.E.)");
    std::vector<PrintRecord> rows;
    rows.reserve(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        PrintRecord row;
        // Numbers count from 1, so steps[0] is printed as step 1.
        row.add("StepNum", static_cast<double>(i + 1));
        row.add("Step", steps[i].step);
        row.add("AmountNum", steps[i].amount);
        rows.push_back(std::move(row));
    }
    PrintBatch batch(std::move(head));
    batch.replace("WorkingSteps", std::move(rows));
    return batch;
}

} // namespace nettora
