#include "thermal/CorrectionFactor.h"

#include "thermal/Precision.h"

#include <cmath>

namespace kordel {

namespace {

using Real = long double;

constexpr auto& stored = Stored;

// √x, taken as the power 0.5.
Real root(Real x)
{
    return std::pow(x, static_cast<Real>(0.5));
}

}  // namespace

float RootOfRatioSquaredPlusOne(float r)
{
    return stored(root(static_cast<Real>(r) * r + 1));
}

float OneShellPassFactor(float r, float p, float s)
{
    const Real R = r, P = p, S = s;
    return stored(S * std::log((1 - P) / (1 - P * R))
                  / ((R - 1) * std::log((2 - P * (R + 1 - S)) / (2 - P * (R + 1 + S)))));
}

float TwoShellPassFactor(float r, float p, float s)
{
    const Real R = r, P = p, S = s;
    const float w = stored(root((1 - P) * (1 - P * R)));
    const Real W = w;
    return stored(S * std::log((1 - P) / (1 - P * R))
                  / (2 * (R - 1) * std::log((2 * (1 + W) - P * (R + 1 - S)) / (2 * (1 + W) - P * (R + 1 + S)))));
}

}  // namespace kordel
