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

inline bool IsFinite(float value)
{
    return std::isfinite(value);
}

}  // namespace kordel
