#pragma once
// The precision of the calculations: every named quantity is evaluated in
// extended precision from the stored 4-byte floats and stored back as a
// float, rounded once.

#include <cfloat>
#include <cmath>
#include <initializer_list>

namespace kordel {

using Extended = long double;

inline float Stored(Extended value)
{
    return static_cast<float>(value);
}

// The unit conversions of the formulas, "· 0.001": double constants, as every
// constant of the calculations but the film search's steps.
inline constexpr double kToKilo = 0.001;     // Pa → kPa, W → kW
inline constexpr double kMillimetre = 0.001; // mm → m

// floor(x) and ceil(x) of an extended value, bit for bit. The library's
// extended floor and ceil change the rounding mode of the unit and back, a
// cost the searches pay millions of times over; between 0 and 2^62 adding
// 2^63 leaves no fraction, so subtracting it again gives x rounded to a
// neighbouring whole number (in any rounding mode), and at most one step
// corrects it. Zero, negative, large and NaN values go to the library.
inline Extended FloorOf(Extended x)
{
    static_assert(LDBL_MANT_DIG == 64, "the whole-number shift needs a 64-bit extended significand");
    constexpr Extended kLow = 0x1p62L, kShift = 0x1p63L;
    if (!(x > 0 && x < kLow))
        return std::floor(x);
    Extended y = (x + kShift) - kShift;
    if (y > x)
        y -= 1;
    return y;
}

inline Extended CeilOf(Extended x)
{
    static_assert(LDBL_MANT_DIG == 64, "the whole-number shift needs a 64-bit extended significand");
    constexpr Extended kLow = 0x1p62L, kShift = 0x1p63L;
    if (!(x > 0 && x < kLow))
        return std::ceil(x);
    Extended y = (x + kShift) - kShift;
    if (y < x)
        y += 1;
    return y;
}

inline bool IsFinite(float value)
{
    return std::isfinite(value);
}

// Every value a positive, finite number: what a medium's properties and
// flows must be before a pack is rated.
inline bool AllPositive(std::initializer_list<float> values)
{
    for (float v : values)
        if (!(v > 0) || !IsFinite(v))
            return false;
    return true;
}

}  // namespace kordel
