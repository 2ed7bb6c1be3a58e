// The date reader of every date field, option and register: a date it takes
// is a real date, written back the way the program shows dates, and read
// again as the same day.
#include "core/common/day_number.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nettora;
    const std::optional<DayNumber> day = parseDayNumber(fuzz::textOf(data, size));
    if (!day)
        return 0;
    const CivilDate c = civilDateOf(*day);
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.year < 1000 || c.year > 9999)
        fuzz::fail("a date read as day " + std::to_string(*day) + " is no date");
    const std::string shown = formatDayNumber(*day);
    if (parseDayNumber(shown) != day)
        fuzz::fail("day " + std::to_string(*day) + " shown as " + shown + " does not read back");
    return 0;
}
