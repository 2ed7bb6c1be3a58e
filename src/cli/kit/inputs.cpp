/*
 * Builds the help text of amount and whole-number options from a field's label, its limits and an
 * optional note.
 */
#include "cli/kit/inputs.h"

#include "core/common/display_format.h"

namespace nettora::cli::kit {

namespace {

std::string help(const FieldSpec& field, std::string_view kindWords, std::string_view note)
{
    std::string out = std::string(field.label) + ": " + std::string(kindWords);
    // Only whole numbers with both limits show a range, such as "from 1 to 12"; otherwise a lowest
    // of exactly 0 adds ", not negative".
    if (field.lowest && field.highest && field.kind == FieldKind::WholeNumber)
        out += " from " + formatNumber(*field.lowest, "0") + " to " + formatNumber(*field.highest, "0");
    else if (field.lowest && *field.lowest == 0.0)
        out += ", not negative";
    if (!note.empty())
        out += " " + std::string(note);
    return out;
}

} // namespace

std::string amountHelp(const FieldSpec& field, std::string_view note)
{
    return help(field, "an amount", note);
}

std::string wholeNumberHelp(const FieldSpec& field, std::string_view note)
{
    return help(field, "a whole number", note);
}

} // namespace nettora::cli::kit
