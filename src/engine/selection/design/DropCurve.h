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

// The velocity grid of the curves: geometric, through 10⁻⁴ m/s, from far
// below any division's base velocity (a tenth of a pack's channel
// velocity, which a small flow over many units in parallel takes below
// 10⁻⁴ m/s) to about 1,000 m/s. A search's curves take no sample below
// its own base velocities (see DropCurve::origin).
constexpr Extended kCurveThrough = 1e-4L;  // m/s
constexpr Extended kCurveRatio = 1.005L;
constexpr int kSamplesBelow = 2770;               // from about 10⁻¹⁰ m/s
constexpr int kCurveSamples = kSamplesBelow + 3240;

// One class's pressure drop on a geometric velocity grid, each sample
// taken when first asked for.
//
// The curve holds the samples from `origin` on: the searches and bounds
// below never look at a sample before it. Every answer stays a bound
// whatever the origin: a level below the origin's finds the origin's
// velocity above it and none below it (0), a velocity below the origin's
// the origin's drop above it and none below it (0), as the grid's first
// sample does for a level or velocity below the grid. An origin at a
// search's least base velocity only leaves out samples no division of
// the search reaches.
struct DropCurve {
    std::function<float(float)> dp;
    mutable std::vector<float> drops;  // from the origin's sample on; NaN: not taken yet
    std::size_t origin = 0;

    // Relative: the rounding of a drop that rises may make it dip by less.
    static constexpr Extended kWobble = 1e-5L;

    // The grid's velocities, kCurveThrough·kCurveRatio^(k − kSamplesBelow)
    // rounded to float. They are taken as running products (and quotients
    // below 10⁻⁴ m/s) in extended precision, whose roundings stay far
    // below a float's: the same floats as the powers (a test compares
    // them), at a small part of their cost, once per process.
    static const std::vector<float>& grid()
    {
        static const std::vector<float> velocities = [] {
            std::vector<float> v(static_cast<std::size_t>(kCurveSamples));
            Extended w = kCurveThrough;
            for (int k = kSamplesBelow; k < kCurveSamples; ++k, w *= kCurveRatio)
                v[static_cast<std::size_t>(k)] = Stored(w);
            w = kCurveThrough;
            for (int k = kSamplesBelow; k-- > 0;) {
                w /= kCurveRatio;
                v[static_cast<std::size_t>(k)] = Stored(w);
            }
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
    // The curve of `drop`, from sample `from` on (at most the last).
    void reset(std::function<float(float)> drop, std::size_t from = 0)
    {
        dp = std::move(drop);
        origin = std::min(from, static_cast<std::size_t>(kCurveSamples) - 1);
        drops.assign(static_cast<std::size_t>(kCurveSamples) - origin, std::numeric_limits<float>::quiet_NaN());
    }
    // The drop of sample k, not before the origin.
    Extended at(std::size_t k) const
    {
        float& d = drops[k - origin];
        if (d != d)
            d = dp(grid()[k]);
        return d;
    }
    // The first sample from the origin whose drop is not below d (the
    // count when none).
    std::size_t firstReaching(Extended d) const
    {
        std::size_t lo = origin, hi = size();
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
        if (k == size() || !(at(k) == at(k)))
            return false;
        w = grid()[k];
        return true;
    }
    // A velocity below every velocity whose drop reaches d.
    Extended below(Extended d) const
    {
        const std::size_t k = firstReaching(d * (1 - 2 * kWobble));
        return k == origin ? 0 : grid()[k - 1];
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
        sample = std::max(k, origin);
        d = at(sample) * (1 + kWobble);
        return d == d;
    }
    Extended dropBelow(Extended w) const
    {
        const std::size_t k = gridIndex(w, true);
        const Extended d = k <= origin ? 0 : at(k - 1) * (1 - kWobble);
        return d == d ? d : 0;
    }
    // The levels of the samples, for searches over them (from first()).
    Extended level(std::size_t k) const { return at(k); }
    std::size_t first() const { return origin; }
    std::size_t size() const { return static_cast<std::size_t>(kCurveSamples); }
};

}  // namespace kordel::design
