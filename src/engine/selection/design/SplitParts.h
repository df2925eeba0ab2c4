#pragma once
// The splits of a block of totals, as the block bound weighs them: the
// fractions of the plates in each class, cut into parts, and the corners
// of a part where sums over it are largest or smallest.

#include "thermal/MixedPack.h"
#include "thermal/Precision.h"

#include <algorithm>
#include <array>

namespace kordel::design {

// A split of the plates: counts per class.
struct Split {
    Extended low, medium, high;
};

constexpr Extended kBoundSlack = 1e-6L;  // relative, over the rounding of sums taken in another order

// A part of the splits: the fractions of the plates in the high and the
// medium class lie in these ranges (the low class holds the rest).
struct Part {
    Extended h0, h1, m0, m1;
};
constexpr int kPartDepth = 4;  // a part not settled is cut in four, this often

// The splits of n plates in the part at which the least number of
// channels, Σ max(0, count/(2·passes) − (2·passes − 1)/(2·passes)) per
// class and velocity, can be smallest: that sum is linear between the
// lines where a class count is 2·passes − 1 = a, so its least value lies
// on a corner of the part cut by those lines.
inline int ChannelPoints(const Part& part, Extended n, Extended a, std::array<Split, 32>& out)
{
    const Extended h0 = part.h0 * n, h1 = part.h1 * n, m0 = part.m0 * n, m1 = part.m1 * n;
    int k = 0;
    const auto add = [&](Extended h, Extended m) {
        if (k < 32 && h >= h0 && h <= h1 && m >= m0 && m <= m1 && h + m <= n)
            out[static_cast<std::size_t>(k++)] = {n - h - m, m, h};
    };
    for (Extended h : {h0, h1, a})
        for (Extended m : {m0, m1, a, n - h, n - a - h})
            add(h, m);
    for (Extended m : {m0, m1, a}) {
        add(n - m, m);
        add(n - a - m, m);
    }
    return k;
}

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
};

// The largest of a sum weighted by the plate fractions over the part.
inline Extended MostWeighted(const Part& part, Extended low, Extended medium, Extended high)
{
    return Corners(part).most(low, medium, high);
}

// A mean weighted by the plate fractions, bounded over the part.
inline float MeanBound(const Part& part, const PerClass& value)
{
    return Stored(MostWeighted(part, value.low, value.medium, value.high) * (1 + kBoundSlack));
}

// Whether every part of the splits, cut down to the depth where needed,
// is settled by `settled`.
template <class Settled>
inline bool PartsSettled(const Part& part, int depth, Settled& settled)
{
    if (part.h0 + part.m0 > 1)
        return true;  // no split lies in it
    if (settled(part))
        return true;
    if (depth == 0)
        return false;
    const Extended hm = (part.h0 + part.h1) / 2, mm = (part.m0 + part.m1) / 2;
    for (const Part& q : {Part{part.h0, hm, part.m0, mm}, Part{hm, part.h1, part.m0, mm},
                          Part{part.h0, hm, mm, part.m1}, Part{hm, part.h1, mm, part.m1}})
        if (!PartsSettled(q, depth - 1, settled))
            return false;
    return true;
}

}  // namespace kordel::design
