#include "SeedReferenceData.h"

#include "selection/Arrangement.h"
#include "selection/design/TotalProof.h"
#include "thermal/Correlations.h"
#include "thermal/FlowDivisions.h"
#include "thermal/Precision.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace kordel;
using namespace kordel::design;

namespace {

// Every model of the seed catalogue with its three classes' rows.
std::vector<std::array<PlateModel, 3>> SeedModels()
{
    test::SeedReferenceData data;
    std::map<std::pair<std::string, std::string>, std::array<PlateModel, 3>> byModel;
    std::map<std::pair<std::string, std::string>, int> seen;
    for (const PlateModel& row : data.plates.rows) {
        const auto key = std::pair{row.manufacturer, row.model};
        const int slot = row.resistanceClass == kLowResistance ? 0 : row.resistanceClass == kMediumResistance ? 1 : 2;
        byModel[key][static_cast<std::size_t>(slot)] = row;
        seen[key] |= 1 << slot;
    }
    std::vector<std::array<PlateModel, 3>> out;
    for (const auto& [key, rows] : byModel)
        if (seen[key] == 7)
            out.push_back(rows);
    return out;
}

CircuitState Liquid(float density, float viscosity)
{
    CircuitState c;
    c.liquidDensity = density;
    c.liquidViscosity = viscosity;
    c.liquidConductivity = 0.6f;
    c.liquidCp = 4.2f;
    return c;
}

}  // namespace

// Where the constants show the drop rising along the steps' velocities,
// the drops taken one by one never fall; constants that can make it fall
// (or leave values that are not normal floats) are not shown to rise.
TEST(DesignTotalProof, LiquidDropRisesOnlyWhereItDoes)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0, 1);
    int shown = 0;
    for (const auto& rows : SeedModels()) {
        for (const PlateModel& plate : rows) {
            for (int k = 0; k < 4; ++k) {
                const CircuitState c = Liquid(700 + 400 * unit(rng), 0.1f + 3 * unit(rng));
                const float b = 0.0005f + 0.2f * unit(rng);
                const float s = Stored(0.1L * Extended(b));
                const int steps = 3000;
                const float most = Stored((Extended(b) + steps * Extended(s)) * 1.01L);
                const Extended gap = (1 + Extended(s) / Extended(most)) * (1 - 0x1p-24L) - 1;
                if (!LiquidDropRises(plate, c, b, most, gap))
                    continue;
                ++shown;
                float w = b, before = LiquidPressureDrop(w, plate, c);
                for (int i = 1; i <= steps; ++i) {
                    w = Stored(Extended(w) + Extended(s));
                    const float d = LiquidPressureDrop(w, plate, c);
                    ASSERT_GE(d, before) << plate.model << " " << w;
                    before = d;
                }
            }
        }
    }
    EXPECT_GT(shown, 0);
    PlateModel plate = SeedModels().front()[0];
    const CircuitState water = Liquid(980, 0.5f);
    ASSERT_TRUE(LiquidDropRises(plate, water, 0.01f, 5.0f, 1e-4L));
    struct Case {
        const char* what;
        float euC, euM, least, most;
        long double gap;
    } const cases[] = {
        {"Eu_C zero", 0, -0.2f, 0.01f, 5, 1e-4L},
        {"Eu_C negative", -3, -0.2f, 0.01f, 5, 1e-4L},
        {"Eu_m at -2: the drop stays", 10, -2, 0.01f, 5, 1e-4L},
        {"Eu_m below -2: the drop falls", 10, -2.5f, 0.01f, 5, 1e-4L},
        {"no gap", 10, -0.2f, 0.01f, 5, 0},
        {"a gap the roundings can take back", 10, -0.2f, 0.01f, 5, 1e-8L},
        {"zero velocity", 10, -0.2f, 0, 5, 1e-4L},
        {"a drop beyond a normal float", 1e30f, 0.5f, 0.01f, 1e6f, 1e-4L},
    };
    for (const Case& k : cases) {
        PlateModel p = plate;
        p.euC = k.euC;
        p.euM = k.euM;
        EXPECT_FALSE(LiquidDropRises(p, water, k.least, k.most, k.gap)) << k.what;
    }
}

// The proof that takes only the states that settle it gives the answer of
// the states taken in turn, for every kind of answer: on fresh tables and
// on tables the divisions have already taken states of, with and without
// a known high count, for flows whose packs end near the limit or far off.
TEST(DesignTotalProof, RisingStatesGiveTheAnswerOfEveryState)
{
    const auto models = SeedModels();
    ASSERT_FALSE(models.empty());
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> unit(0, 1);
    std::map<int, int> answers;
    std::int64_t taken = 0, states = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto& rows = models[rng() % models.size()];
        const CircuitState c = Liquid(800 + 300 * unit(rng), 0.15f + 2 * unit(rng));
        const float p = static_cast<float>(1 + rng() % 6);
        const float n = static_cast<float>(4 + rng() % 400);
        const float aLow = rows[0].channelFlowArea > 0 ? rows[0].channelFlowArea : 0.001f;
        const float g = Stored(Extended(n) * (100 + 4000 * Extended(unit(rng))) / Extended(p));
        const float v = Stored(2 * Extended(p) * Extended(g) / ((Extended(n) - 1) * Extended(c.liquidDensity) *
                                                               Extended(rows[1].channelFlowArea) * 3600));
        const float b = Stored(0.1L * Extended(v));
        const auto dp = [&](float w, PlateClass x) {
            return Stored(Extended(LiquidPressureDrop(w, rows[static_cast<std::size_t>(x)], c)) * Extended(p) *
                          Extended(0.001f));
        };
        const auto packDrop = [&](const PerClass& w) { return dp(w.low, PlateClass::Low); };
        const std::int64_t maxSteps = rng() % 8 == 0 ? 2000 + rng() % 20000 : kMostDistributionSteps;
        FlowDivisionTable dense(b, {PlateClass::Medium, PlateClass::High}, maxSteps);
        FlowDivisionTable rising(b, {PlateClass::Medium, PlateClass::High}, maxSteps);
        // Some tables hold the states of a few divisions first.
        if (rng() % 2 == 0) {
            for (int k = 0; k < 3; ++k) {
                const PerClass channels{float(rng() % 20), float(rng() % 20), float(1 + rng() % 20)};
                dense.divide(g, channels, aLow, c.liquidDensity, dp);
                rising.divide(g, channels, aLow, c.liquidDensity, dp);
            }
        }
        const Extended s = rising.step();
        const float most = Stored((Extended(b) + Extended(FlowDivisionTable::kMostDrops) * s) * 1.01L * (1 + 0x1p-20L));
        const Extended gap = (1 + s / Extended(most)) * (1 - 0x1p-24L) - 1;
        bool rises = true;
        for (const PlateModel& row : rows)
            rises = rises && LiquidDropRises(row, c, b, most, gap);
        if (!rises)
            continue;
        // A limit near the drops the packs end with, or none.
        const float* limitOf = nullptr;
        float limit = 0;
        if (rng() % 4 != 0) {
            limit = Stored(Extended(dp(Stored(Extended(v) * (0.5L + Extended(unit(rng)))), PlateClass::Low)));
            limitOf = &limit;
        }
        float high = std::floor(n * unit(rng));
        const float* highOf = rng() % 3 == 0 ? &high : nullptr;
        const TotalPacks expected =
            PacksOfTotal(dense, n, p, g, aLow, c.liquidDensity, dp, packDrop, limitOf, highOf, TotalProofWays{true, false});
        const std::size_t before = rising.stateCount();
        const TotalPacks got =
            PacksOfTotal(rising, n, p, g, aLow, c.liquidDensity, dp, packDrop, limitOf, highOf, TotalProofWays{true, true});
        ASSERT_EQ(got, expected) << i << " n " << n << " p " << p << " b " << b;
        // The states counted as taken are those the states in turn took: the
        // budgets of the proofs run the same.
        ASSERT_EQ(rising.countedStates(), dense.stateCount()) << i;
        ++answers[static_cast<int>(got)];
        taken += static_cast<std::int64_t>(rising.stateCount() - before);
        states += static_cast<std::int64_t>(dense.stateCount() - before);
    }
    // Every kind of answer came up, and the rising states took only a few
    // of the states the states in turn took.
    EXPECT_GT(answers[static_cast<int>(TotalPacks::Unknown)], 50);
    EXPECT_GT(answers[static_cast<int>(TotalPacks::End)], 50);
    EXPECT_GT(answers[static_cast<int>(TotalPacks::Dropped)], 50);
    EXPECT_LT(10 * taken, states);
}
