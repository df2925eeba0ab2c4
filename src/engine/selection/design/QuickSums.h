#pragma once
// Weighted sums x.low·vl + x.medium·vm + x.high·vh over a few points x of
// the splits, every weight and velocity not negative, taken in double
// before extended precision.
//
// The bound asks of such sums only whether the least (or the largest) of
// them lies below a limit. A double sum of products of numbers not
// negative lies within a few units of its last place of the extended sum,
// so a double sum that lies clearly on one side of the limit shows the
// extended one on the same side; only sums close to the limit (or outside
// the range where that error holds) are taken again in extended precision.

#include "selection/design/SplitParts.h"
#include "thermal/Precision.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kordel::design {

constexpr double kQuickSlack = 1e-12;    // relative; far above the error of either sum
// Relative, for sums whose extended velocities are rounded to float first
// and taken in double without that rounding: far above a float's.
constexpr double kQuickStoredSlack = 1e-6;
// The double values of such velocities within which a float's rounding is
// relative and finite.
constexpr double kLeastStored = 1e-30, kMostStored = 1e38;
constexpr double kQuickRange = 0x1p300;  // weights and velocities up to this, limits from its inverse

// The points for the least sum (`Least`) or for the largest.
template <std::size_t N, bool Least>
struct QuickPoints {
    std::array<double, N> low, medium, high;  // the first `count` are taken
    std::size_t count = 0;
    bool usable = false;  // every weight within the range, at least one point

    // The points in double; a point that lies on the far side of another in
    // every class (not below it, for the least sum) never gives the sum
    // sought, the rounded products and sums of numbers not negative rising
    // with each of them, and is left out.
    void take(const std::array<Split, N>& at, int n)
    {
        count = 0;
        usable = n > 0;
        for (std::size_t j = 0; j < static_cast<std::size_t>(n > 0 ? n : 0); ++j) {
            const double l = double(at[j].low), m = double(at[j].medium), h = double(at[j].high);
            usable = usable && within(l) && within(m) && within(h);
            bool beyond = false;
            for (std::size_t i = 0; i < count && !beyond; ++i)
                beyond = Least ? (low[i] <= l && medium[i] <= m && high[i] <= h)
                               : (low[i] >= l && medium[i] >= m && high[i] >= h);
            if (beyond)
                continue;
            // The points already kept that lie beyond this one go.
            std::size_t kept = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const bool past = Least ? (low[i] >= l && medium[i] >= m && high[i] >= h)
                                        : (low[i] <= l && medium[i] <= m && high[i] <= h);
                if (!past) {
                    low[kept] = low[i];
                    medium[kept] = medium[i];
                    high[kept] = high[i];
                    ++kept;
                }
            }
            low[kept] = l;
            medium[kept] = m;
            high[kept] = h;
            count = kept + 1;
        }
    }
    // Not negative (nor a negative number too small for a double) and
    // within the range; NaN is not.
    static bool within(double v) { return !std::signbit(v) && v <= kQuickRange; }
    // The least (or the largest) of the sums at the velocities, in double;
    // NaN when a weight or a velocity lies outside the range.
    double sum(double vl, double vm, double vh) const
    {
        if (!usable || !within(vl) || !within(vm) || !within(vh))
            return std::numeric_limits<double>::quiet_NaN();
        // Two points at a time, in two runs: no sum is NaN, so the order
        // in which they are compared does not matter.
        const auto pick = [](double c, double v) { return Least ? (c < v ? c : v) : (c > v ? c : v); };
        double v = Least ? std::numeric_limits<double>::infinity() : 0, w = v;
        std::size_t j = 0;
        for (; j + 1 < count; j += 2) {
            v = pick(low[j] * vl + medium[j] * vm + high[j] * vh, v);
            w = pick(low[j + 1] * vl + medium[j + 1] * vm + high[j + 1] * vh, w);
        }
        if (j < count)
            v = pick(low[j] * vl + medium[j] * vm + high[j] * vh, v);
        return pick(w, v);
    }
};

// A limit for the double sums: where a sum (or a sum times a factor within
// the range) lies clearly below it, or clearly not below it.
struct QuickLimit {
    double below = -std::numeric_limits<double>::infinity();
    double above = std::numeric_limits<double>::infinity();

    explicit QuickLimit(Extended limit, double slack = kQuickSlack)
    {
        if (limit >= 1 / Extended(kQuickRange) && limit <= Extended(kQuickRange)) {
            below = double(limit) * (1 - slack);
            above = double(limit) * (1 + slack);
        }
    }
    // −1: clearly below; +1: clearly not below; 0: the extended value must
    // tell (also for NaN).
    int side(double v) const { return v < below ? -1 : v > above ? 1 : 0; }
};

}  // namespace kordel::design
