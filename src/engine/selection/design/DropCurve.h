#pragma once
// A class's pressure drop sampled on a velocity grid, for the block bound.

#include "thermal/Precision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace kordel::design {

// The velocity grid of the curves: geometric from its start.
constexpr Extended kCurveStart = 1e-4L;  // m/s
constexpr Extended kCurveRatio = 1.005L;
constexpr int kCurveSamples = 3240;  // up to about 1,100 m/s

// One class's pressure drop on a geometric velocity grid, each sample
// taken when first asked for.
struct DropCurve {
    std::function<float(float)> dp;
    mutable std::vector<float> drops;  // NaN: not taken yet

    // Relative: the rounding of a drop that rises may make it dip by less.
    static constexpr Extended kWobble = 1e-5L;

    static const std::vector<float>& grid()
    {
        static const std::vector<float> velocities = [] {
            std::vector<float> v;
            for (int k = 0; k < kCurveSamples; ++k)
                v.push_back(Stored(kCurveStart * std::pow(kCurveRatio, Extended(k))));
            return v;
        }();
        return velocities;
    }
    // The first grid velocity not below w (`strict`: above w), as a
    // halving search over the grid finds it. The grid rises strictly, so
    // that index is the only one with the velocity before it on the other
    // side of w: the search starts at the grid's own estimate and steps to
    // it.
    static std::size_t gridIndex(Extended w, bool strict)
    {
        const auto& g = grid();
        const auto after = [&](float x) { return strict ? !(x <= w) : !(x < w); };
        static const bool rises = [] {
            const auto& v = grid();
            return std::adjacent_find(v.begin(), v.end(), [](float a, float b) { return !(a < b); }) == v.end();
        }();
        if (!rises)
            return static_cast<std::size_t>(std::find_if(g.begin(), g.end(), after) - g.begin());
        if (!(w == w) || after(g.front()))
            return 0;  // NaN is before no grid velocity
        if (!after(g.back()))
            return g.size();
        std::size_t k = estimate(double(w));
        while (k > 1 && after(g[k - 1]))
            --k;
        while (k < g.size() - 1 && !after(g[k]))
            ++k;
        return k;
    }
    // A grid index near velocity w (within the grid's range), from a table
    // by the leading bits of w: 128 ranges to each power of two, about as
    // fine as the grid, each with the first grid velocity not below it.
    static std::size_t estimate(double w)
    {
        struct Ranges {
            std::uint64_t first = 0;
            std::vector<std::uint16_t> index;
        };
        static const Ranges ranges = [] {
            const auto& v = grid();
            Ranges r;
            r.first = rangeOf(v.front());
            const std::uint64_t last = rangeOf(v.back());
            std::size_t k = 1;
            for (std::uint64_t i = r.first; i <= last; ++i) {
                double start = 0;
                const std::uint64_t bits = i << kRangeShift;
                std::memcpy(&start, &bits, sizeof start);
                while (k < v.size() - 1 && v[k] < start)
                    ++k;
                r.index.push_back(static_cast<std::uint16_t>(k));
            }
            return r;
        }();
        const std::uint64_t i = rangeOf(w);
        const std::uint64_t at = i < ranges.first ? 0 : std::min<std::uint64_t>(i - ranges.first, ranges.index.size() - 1);
        return ranges.index[static_cast<std::size_t>(at)];
    }
    static constexpr int kRangeShift = 45;  // a double's bits above its leading 7 fraction bits
    static std::uint64_t rangeOf(double w)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &w, sizeof bits);
        return bits >> kRangeShift;
    }
    void reset(std::function<float(float)> drop)
    {
        dp = std::move(drop);
        drops.assign(static_cast<std::size_t>(kCurveSamples), std::numeric_limits<float>::quiet_NaN());
    }
    Extended at(std::size_t k) const
    {
        if (drops[k] != drops[k])
            drops[k] = dp(grid()[k]);
        return drops[k];
    }
    // The first sample whose drop is not below d (the count when none).
    std::size_t firstReaching(Extended d) const
    {
        std::size_t lo = 0, hi = drops.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            const Extended x = at(mid);
            if (x == x && x < d)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    // A velocity above every velocity whose drop is below d; false when
    // the grid ends first.
    bool above(Extended d, Extended& w) const
    {
        const std::size_t k = firstReaching(d * (1 + 2 * kWobble));
        if (k == drops.size() || !(at(k) == at(k)))
            return false;
        w = grid()[k];
        return true;
    }
    // A velocity below every velocity whose drop reaches d.
    Extended below(Extended d) const
    {
        const std::size_t k = firstReaching(d * (1 - 2 * kWobble));
        return k == 0 ? 0 : grid()[k - 1];
    }
    // Bounds of the drop at velocity w; false beyond the grid.
    bool dropAbove(Extended w, Extended& d) const
    {
        std::size_t sample = 0;
        return dropAbove(w, d, sample);
    }
    // The same, with the sample it took: d is at(sample)·(1 + kWobble).
    bool dropAbove(Extended w, Extended& d, std::size_t& sample) const
    {
        const std::size_t k = gridIndex(w, false);
        if (k == grid().size())
            return false;
        sample = k;
        d = at(sample) * (1 + kWobble);
        return d == d;
    }
    Extended dropBelow(Extended w) const
    {
        const std::size_t k = gridIndex(w, true);
        const Extended d = k == 0 ? 0 : at(k - 1) * (1 - kWobble);
        return d == d ? d : 0;
    }
    // The levels of the samples, for searches over them.
    Extended level(std::size_t k) const { return at(k); }
    std::size_t size() const { return drops.size(); }
};

}  // namespace kordel::design
