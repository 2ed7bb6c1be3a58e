#pragma once

#include <cstdint>
#include <optional>

namespace nettora {

// Rounds to the given number of decimals with halves going to the even
// digit (2.5 -> 2, 3.5 -> 4, 0.125 -> 0.12). Used wherever the program
// rounds money or counts; it is never implied by display.
double roundHalfEven(double x, int decimals = 0);

// The same rounding before its last step: x times 10^decimals rounded half
// to even to a whole number (as a double, its sign kept when it is 0). A
// printed figure takes its digits from it.
double roundHalfEvenScaled(double x, int decimals);

// An amount as a field with two decimals shows it: rounded to cents, halves
// to even. Totals are added up from what the fields show, so that printed
// columns add up to printed totals to the cent.
inline double shownCents(double amount)
{
    return roundHalfEven(amount, 2);
}

// Cuts an amount to whole cents towards minus infinity: 12.349 -> 12.34,
// -12.341 -> -12.35.
double cutToCents(double x);

// Stores a number the way a 16-bit whole-number field holds it: rounded
// half to even. Empty when the rounded value lies outside -32768..32767.
std::optional<std::int16_t> toInt16(double x);

// Stores a number the way a single-precision field holds it.
inline float toSingle(double x)
{
    return static_cast<float>(x);
}

} // namespace nettora
