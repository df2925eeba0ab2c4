/*
 * Evaluates closed formulas without checking their arguments; callers supply S, normally from
 * RootOfRatioSquaredPlusOne, and keep the logarithms' arguments positive.
 */
#include "thermal/CorrectionFactor.h"

#include "thermal/Precision.h"

#include <cmath>

namespace kordel {

namespace {

// √x, taken as the power 0.5.
Extended root(Extended x)
{
    // A negative x gives NaN.
    return std::pow(x, Extended(0.5));
}

}  // namespace

float RootOfRatioSquaredPlusOne(float r)
{
    return Stored(root(Extended(r) * r + 1));
}

float OneShellPassFactor(float r, float p, float s)
{
    const Extended R = r, P = p, S = s;
    // R = 2, P = 0.3 and S = 2.236 give 1.251 / 1.417, about 0.883.
    return Stored(S * std::log((1 - P) / (1 - P * R))
                  / ((R - 1) * std::log((2 - P * (R + 1 - S)) / (2 - P * (R + 1 + S)))));
}

float TwoShellPassFactor(float r, float p, float s)
{
    const Extended R = r, P = p, S = s;
    // W is rounded before reuse; keeping it extended could change the result's last digits.
    const float w = Stored(root((1 - P) * (1 - P * R)));
    const Extended W = w;
    return Stored(S * std::log((1 - P) / (1 - P * R))
                  / (2 * (R - 1) * std::log((2 * (1 + W) - P * (R + 1 - S)) / (2 * (1 + W) - P * (R + 1 + S)))));
}

}  // namespace kordel
