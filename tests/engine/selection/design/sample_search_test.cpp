#include "selection/design/CircuitCurves.h"
#include "selection/design/SampleSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace kordel;
using namespace kordel::design;

// For a test that rises with the level on a curve whose levels rise, the
// search from a guess finds what the halving finds: for every answer (the
// first sample, none, a level between two samples) and guesses before, at
// and after it, the curve's ends and beyond them; on the whole curve and
// on one that starts at a later sample (where both search from there).
TEST(DesignSampleSearch, FromAGuessFindsTheHalvingsAnswer)
{
    const auto drop = [](float w) { return 2 * w * w; };
    DropCurve whole;
    whole.reset(drop);
    for (const std::size_t origin : {std::size_t(0), std::size_t(3000)}) {
        SCOPED_TRACE("from sample " + std::to_string(origin));
        DropCurve curve;
        curve.reset(drop, origin);
        const std::size_t n = curve.size();
        std::vector<Extended> thresholds{-1, std::numeric_limits<Extended>::infinity()};
        for (std::size_t k = 0; k < n; k += 37)
            for (const Extended f : {1.0L, 1 + 1e-9L, 1 - 1e-9L})
                thresholds.push_back(whole.level(k) * f);
        thresholds.push_back(whole.level(n - 1));
        for (const Extended t : thresholds) {
            const auto test = [&](std::size_t k) {
                EXPECT_GE(k, origin);
                return !(curve.level(k) < t);
            };
            const std::size_t answer = firstSample(curve, test);
            EXPECT_EQ(answer, std::max(origin, firstSample(whole, [&](std::size_t k) { return !(whole.level(k) < t); })));
            for (const std::size_t guess :
                 {std::size_t(0), std::size_t(1), answer == 0 ? 0 : answer - 1, answer, answer + 1, answer + 100,
                  answer > 700 ? answer - 700 : 0, n / 2, n - 1, n, 10 * n}) {
                std::size_t probes = 0;
                const std::size_t found = firstSampleFrom(curve, guess, [&](std::size_t k) {
                    ++probes;
                    return test(k);
                });
                EXPECT_EQ(found, answer) << double(t) << " from " << guess;
                // Beside the guess the search takes a few probes only.
                if (guess == answer) {
                    EXPECT_LE(probes, 2u);
                }
            }
        }
    }
}

// The curves' samples are looked at once they have been searched often
// enough: rising levels of the low class with no NaN drop in any class
// allow the search from a guess; a dip of the low class's levels, or a
// NaN drop of another class anywhere from the curves' first sample on,
// does not (before it, no search looks).
TEST(DesignSampleSearch, SamplesRiseOnlyWithRisingLevelsAndNoNaN)
{
    struct Case {
        const char* name;
        float (*drop)(float, PlateClass);
        bool rise;
        std::size_t from = 0;  // the curves' first sample
    } const cases[] = {
        {"rising", [](float w, PlateClass x) { return (1 + static_cast<float>(x)) * w * w; }, true},
        {"low dips",
         [](float w, PlateClass x) {
             return x == PlateClass::Low && w == DropCurve::grid()[2000] ? 0.0f : w * w;
         },
         false},
        {"high NaN once",
         [](float w, PlateClass x) {
             return x == PlateClass::High && w == DropCurve::grid()[3000] ? std::nanf("") : w * w;
         },
         false},
        {"low dips before the first sample",
         [](float w, PlateClass x) {
             return x == PlateClass::Low && w == DropCurve::grid()[2000] ? 0.0f : w * w;
         },
         true, 2001},
        {"high NaN at the first sample",
         [](float w, PlateClass x) {
             return x == PlateClass::High && w == DropCurve::grid()[3000] ? std::nanf("") : w * w;
         },
         false, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitCurves curves;
        curves.sample(c.drop, c.from);
        for (std::int64_t i = 1; i < CircuitCurves::kSearchesBeforeRise; ++i)
            ASSERT_FALSE(curves.samplesRise()) << i;
        EXPECT_EQ(curves.samplesRise(), c.rise);
        EXPECT_EQ(curves.samplesRise(), c.rise);
        // Sampled again (another search), the curves are searched afresh.
        curves.sample(c.drop, c.from);
        EXPECT_FALSE(curves.samplesRise());
    }
}
