#pragma once

#include "core/common/field_spec.h"
#include "core/common/refusal.h"

#include <optional>
#include <span>

namespace nettora {

// Whether `field` takes `value`, and if not, what its window says: its own
// message (a field whose value above the highest is cut back says that),
// or, for a field that refuses without a word, a silent refusal whose
// message names the limits for the command line.
std::optional<Refusal> checkField(const FieldSpec& field, double value);

// The first input of a calculation, in the order of its fields, that its
// field would not take.
template <class Inputs>
std::optional<Refusal> checkInputs(const Inputs& inputs, std::span<const InputField<Inputs>> fields)
{
    for (const InputField<Inputs>& f : fields)
        if (f.load)
            if (auto refusal = checkField(*f.spec, f.load(inputs)))
                return refusal;
    return std::nullopt;
}

} // namespace nettora
