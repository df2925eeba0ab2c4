#pragma once
// The precision of the calculations: every named quantity is evaluated in
// extended precision from the stored 4-byte floats and stored back as a
// float, rounded once.

#include <cmath>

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

inline bool IsFinite(float value)
{
    return std::isfinite(value);
}

}  // namespace kordel
