#pragma once
// The block bound's searches over the samples of a drop curve.

#include "selection/design/DropCurve.h"
#include "thermal/Precision.h"

#include <algorithm>
#include <cstddef>

namespace kordel::design {

// The first sample of the curve (from its first()) whose level passes
// the test (rising with the level); a NaN level passes.
template <class Test>
std::size_t firstSample(const DropCurve& curve, Test&& passes)
{
    std::size_t lo = curve.first(), hi = curve.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const Extended d = curve.level(mid);
        if (d == d && !passes(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The same for a test that rises with the sample (false up to the
// answer, true from it on, as both of the bound's tests are on curves
// whose samples rise): the answer of the halving is then the first sample
// that passes, and it is found from the last answer of the same search,
// in steps that double until they pass it, then by halving.
template <class Test>
std::size_t firstSampleFrom(const DropCurve& curve, std::size_t guess, Test&& test)
{
    const std::size_t n = curve.size(), origin = curve.first();
    if (n <= origin)
        return n;
    const auto passes = [&](std::size_t k) {
        const Extended d = curve.level(k);
        return !(d == d) || test(k);
    };
    std::size_t lo = origin, hi = n;  // the answer lies in [lo, hi]; hi passes unless it is n
    const std::size_t from = std::clamp(guess, origin, n - 1);
    if (passes(from)) {
        hi = from;
        for (std::size_t step = 1; hi > origin; step *= 2) {
            const std::size_t k = hi - origin > step ? hi - step : origin;
            if (!passes(k)) {
                lo = k + 1;
                break;
            }
            hi = k;
        }
    } else {
        lo = from + 1;
        for (std::size_t step = 1; lo < n; step *= 2) {
            const std::size_t k = std::min(lo + step - 1, n - 1);
            if (passes(k)) {
                hi = k;
                break;
            }
            lo = k + 1;
        }
        hi = std::max(hi, lo);
    }
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (passes(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

}  // namespace kordel::design
