// The field-text reader: every number field of every window reads its text
// with val(). Whatever is typed or pasted, it gives a finite number no
// field would refuse as no number.
#include "core/common/val.h"
#include "fuzz_support.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const double v = nettora::val(nettora::fuzz::textOf(data, size));
    if (!std::isfinite(v) || std::fabs(v) > 1e300)
        nettora::fuzz::fail("val gave " + std::to_string(v));
    return 0;
}
