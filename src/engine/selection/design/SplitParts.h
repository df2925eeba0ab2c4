#pragma once
// The splits of a block of totals, as the block bound weighs them: the
// fractions of the plates in each class, cut into parts, and the points of
// a part where its least number of channels lies.

#include "thermal/Precision.h"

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
        if (h >= h0 && h <= h1)
            for (Extended m : {m0, m1, a, n - h, n - a - h})
                add(h, m);
    for (Extended m : {m0, m1, a}) {
        add(n - m, m);
        add(n - a - m, m);
    }
    return k;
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
