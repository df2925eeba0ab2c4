#include "selection/design/DropCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace kordel;
using namespace kordel::design;

namespace {

// The grid index as a halving search over the whole grid finds it.
std::size_t halvingIndex(Extended w, bool strict)
{
    const auto& g = DropCurve::grid();
    const auto it = strict ? std::partition_point(g.begin(), g.end(), [&](float x) { return x <= w; })
                           : std::partition_point(g.begin(), g.end(), [&](float x) { return x < w; });
    return static_cast<std::size_t>(it - g.begin());
}

}  // namespace

// The grid's velocities are the powers of its ratio through 10⁻⁴ m/s,
// rounded to float, and rise from sample to sample.
TEST(DropCurveGrid, TheVelocitiesAreThePowersOfTheRatio)
{
    const auto& g = DropCurve::grid();
    ASSERT_EQ(g.size(), static_cast<std::size_t>(kCurveSamples));
    for (int k = 0; k < kCurveSamples; ++k) {
        ASSERT_EQ(g[static_cast<std::size_t>(k)],
                  Stored(kCurveThrough * std::pow(kCurveRatio, Extended(k - kSamplesBelow))))
            << k;
        if (k > 0) {
            ASSERT_LT(g[static_cast<std::size_t>(k - 1)], g[static_cast<std::size_t>(k)]) << k;
        }
    }
    EXPECT_EQ(g[static_cast<std::size_t>(kSamplesBelow)], Stored(kCurveThrough));
}

// The grid index the bound looks its drops up by is the halving search's:
// at every grid velocity, its float neighbours and the extended values
// just beside it (where the estimate is off by one), at the powers of two
// and just beside them (where the estimate's table starts a new range), at
// random velocities over and beyond the grid, and at zero, negative,
// infinite and NaN velocities.
TEST(DropCurveGrid, TheIndexOfAVelocityIsTheHalvingSearchs)
{
    const auto& g = DropCurve::grid();
    std::vector<Extended> velocities;
    for (const float x : g) {
        velocities.push_back(x);
        velocities.push_back(std::nextafter(x, 0.0f));
        velocities.push_back(std::nextafter(x, std::numeric_limits<float>::infinity()));
        velocities.push_back(Extended(x) * (1 + 1e-12L));
        velocities.push_back(Extended(x) * (1 - 1e-12L));
    }
    for (int e = -16; e <= 12; ++e)
        for (const Extended f : {1 - 1e-12L, 1.0L, 1 + 1e-12L})
            velocities.push_back(std::ldexp(f, e));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> exponent(-12, 4);
    for (int i = 0; i < 20000; ++i)
        velocities.push_back(std::pow(10.0L, Extended(exponent(random))));
    for (const Extended w : {Extended(0), Extended(-1), -std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::infinity(), std::numeric_limits<Extended>::quiet_NaN(),
                             std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::denorm_min()})
        velocities.push_back(w);
    for (const Extended w : velocities)
        for (const bool strict : {false, true})
            ASSERT_EQ(DropCurve::gridIndex(w, strict), halvingIndex(w, strict))
                << static_cast<double>(w) << (strict ? " above" : " not below");
}

// The drops looked up by grid index are those of the velocities beside w.
TEST(DropCurveGrid, DropBoundsTakeTheSamplesBesideTheVelocity)
{
    DropCurve curve;
    curve.reset([](float w) { return 3 * w * w; });
    const auto& g = DropCurve::grid();
    for (const std::size_t k : {std::size_t(0), std::size_t(1), std::size_t(1000), g.size() - 1}) {
        Extended d = 0;
        std::size_t sample = 0;
        ASSERT_TRUE(curve.dropAbove(g[k], d, sample));
        EXPECT_EQ(sample, k);
        EXPECT_EQ(d, curve.at(k) * (1 + DropCurve::kWobble));
        EXPECT_EQ(curve.dropBelow(g[k]), curve.at(k) * (1 - DropCurve::kWobble));
    }
    Extended d = 0;
    EXPECT_FALSE(curve.dropAbove(Extended(g.back()) * 2, d));
    EXPECT_EQ(curve.dropBelow(Extended(g.front()) / 2), 0);
}

// A curve that starts at a later sample (a search's curves start below its
// least base velocity) answers as the whole curve does from that sample's
// level and velocity on, and below them still bounds: no velocity above
// the whole curve's is found below a level, none below it above a level,
// and the drop bounds at a velocity lie outside the whole curve's.
TEST(DropCurveGrid, ACurveFromALaterSampleStillBounds)
{
    const auto drop = [](float w) { return 5 * w * w + w; };
    DropCurve whole;
    whole.reset(drop);
    const auto& g = DropCurve::grid();
    for (const std::size_t origin : {std::size_t(1), std::size_t(kSamplesBelow), std::size_t(4000), g.size() - 1}) {
        SCOPED_TRACE("from sample " + std::to_string(origin));
        DropCurve curve;
        curve.reset(drop, origin);
        ASSERT_EQ(curve.first(), origin);
        ASSERT_EQ(curve.size(), whole.size());
        for (std::size_t k = 0; k < g.size(); k += k < origin + 3 && k + 3 > origin ? 1 : 97) {
            for (const Extended f : {1.0L, 1 + 1e-7L, 1 - 1e-7L}) {
                const Extended d = whole.at(k) * f, w = Extended(g[k]) * f;
                Extended aboveWhole = 0, above = 0;
                const bool foundWhole = whole.above(d, aboveWhole), found = curve.above(d, above);
                ASSERT_EQ(found, foundWhole) << k;
                if (found) {
                    EXPECT_GE(above, aboveWhole) << k;
                }
                EXPECT_LE(curve.below(d), whole.below(d)) << k;
                Extended dropWhole = 0, dropCurve = 0;
                std::size_t sample = 0;
                ASSERT_EQ(curve.dropAbove(w, dropCurve, sample), whole.dropAbove(w, dropWhole)) << k;
                EXPECT_GE(sample, origin);
                EXPECT_GE(dropCurve, dropWhole) << k;
                EXPECT_LE(curve.dropBelow(w), whole.dropBelow(w)) << k;
                if (k > origin) {
                    EXPECT_EQ(curve.firstReaching(d), whole.firstReaching(d)) << k;
                    EXPECT_EQ(above, aboveWhole) << k;
                    EXPECT_EQ(curve.below(d), whole.below(d)) << k;
                    EXPECT_EQ(dropCurve, dropWhole) << k;
                    EXPECT_EQ(curve.dropBelow(w), whole.dropBelow(w)) << k;
                }
            }
        }
    }
}
