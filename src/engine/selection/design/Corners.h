#pragma once
// The corners of a part of the splits, where sums weighted by the plate
// fractions over it are largest (or least).

#include "selection/design/SplitParts.h"
#include "thermal/MixedPack.h"
#include "thermal/Precision.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kordel::design {

// The corners of the part cut by high + medium ≤ 1, as plate fractions.
inline int PartCorners(const Part& part, std::array<Split, 8>& out)
{
    int k = 0;
    const auto at = [&](Extended h, Extended m) {
        if (k < 8 && h >= part.h0 && h <= part.h1 && m >= part.m0 && m <= part.m1 && h + m <= 1)
            out[static_cast<std::size_t>(k++)] = {1 - h - m, m, h};
    };
    for (Extended h : {part.h0, part.h1})
        for (Extended m : {part.m0, part.m1, 1 - h})
            at(h, m);
    at(1 - part.m0, part.m0);
    at(1 - part.m1, part.m1);
    return k;
}

// The corners of a part, for the largest of sums weighted by the plate
// fractions over it.
struct Corners {
    std::array<Split, 8> at;
    int count = 0;
    explicit Corners(const Part& part) { count = PartCorners(part, at); }
    Extended most(Extended low, Extended medium, Extended high) const
    {
        Extended m = 0;
        for (int i = 0; i < count; ++i) {
            const Split& x = at[static_cast<std::size_t>(i)];
            m = std::max(m, x.low * low + x.medium * medium + x.high * high);
        }
        return m;
    }
    Extended least(Extended low, Extended medium, Extended high) const
    {
        if (count == 0)
            return 0;
        Extended m = std::numeric_limits<Extended>::infinity();
        for (int i = 0; i < count; ++i) {
            const Split& x = at[static_cast<std::size_t>(i)];
            m = std::min(m, x.low * low + x.medium * medium + x.high * high);
        }
        return m;
    }
    // A mean weighted by the plate fractions, bounded over the part.
    float meanBound(const PerClass& value) const
    {
        return Stored(most(value.low, value.medium, value.high) * (1 + kBoundSlack));
    }
};

// The largest of a sum weighted by the plate fractions over the part.
inline Extended MostWeighted(const Part& part, Extended low, Extended medium, Extended high)
{
    return Corners(part).most(low, medium, high);
}

// A mean weighted by the plate fractions, bounded over the part.
inline float MeanBound(const Part& part, const PerClass& value)
{
    return Corners(part).meanBound(value);
}

// The same from below: no mean over the part lies under it.
inline float MeanLeast(const Part& part, const PerClass& value)
{
    return Stored(Corners(part).least(value.low, value.medium, value.high) * (1 - kBoundSlack));
}

}  // namespace kordel::design
