#include "SeedDuties.h"
#include "SeedReferenceData.h"
#include "selection/DesignFixture.h"

#include "selection/Design.h"
#include "thermal/Correlations.h"
#include "thermal/FlowDivisions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

using namespace kordel;
using LD = long double;

namespace {

constexpr const char* kCompany = test::kSeedCompany;

}  // namespace

// ---- The flow divisions of a search ------------------------------------------------------

// The remembered divisions give DistributeFlow's results value for value:
// velocities, status and evaluation count, whatever the order of the packs
// (a halving that starts from the table's last division, too).
TEST(DesignFlowDivision, SameAsDistributeFlow)
{
    test::SeedReferenceData data;
    CircuitState water;
    water.liquidDensity = 960;
    water.liquidViscosity = 0.3f;
    water.liquidConductivity = 0.68f;
    water.liquidCp = 4.2f;
    PlateModel low, medium, high;
    for (const PlateModel& row : data.plates.rows) {
        if (row.model != "BR0.3" || row.manufacturer != kCompany)
            continue;
        (row.resistanceClass == kLowResistance ? low : row.resistanceClass == kMediumResistance ? medium : high) = row;
    }
    const auto slot = [&](PlateClass x) -> const PlateModel& {
        return x == PlateClass::Low ? low : x == PlateClass::Medium ? medium : high;
    };
    struct Drop {
        const char* name;
        std::function<float(float, PlateClass)> dp;
        std::int64_t maxSteps;
    } const drops[] = {
        {"liquid",
         [&](float w, PlateClass x) {
             return static_cast<float>(LD(LiquidPressureDrop(w, slot(x), water)) * 2 * LD(0.001f));
         },
         20000},
        // A drop that falls with the velocity in places (no halving).
        {"wavy",
         [](float w, PlateClass x) {
             return static_cast<float>((1 + static_cast<int>(x)) * w * w * (1.5 + std::sin(40 * w)));
         },
         20000},
        // The high class never reaches the low one: the division diverges.
        {"flat", [](float w, PlateClass x) { return x == PlateClass::High ? 0.0f : w; }, 3000},
    };
    std::mt19937 rng(5);
    const auto pick = [&](int n) { return static_cast<float>(rng() % static_cast<unsigned>(n)); };
    for (const Drop& drop : drops) {
        SCOPED_TRACE(drop.name);
        for (std::array<PlateClass, 2> order : {std::array{PlateClass::Medium, PlateClass::High},
                                                 std::array{PlateClass::High, PlateClass::Medium}}) {
            FlowDivisions divisions;
            const std::int64_t maxSteps = drop.maxSteps;
            // The second round reuses the tables' storage of the first.
            for (int round = 0; round < 2; ++round) {
                divisions.reset(order, maxSteps);
                // Random packs first, then runs of packs one low channel
                // apart on one table, as a search's inner loop rates them
                // (each division ending beside the one before), rising and
                // falling.
                for (int i = 0; i < 250; ++i) {
                    const bool run = i >= 150;
                    const int k = (i - 150) % 50;
                    const float b = run ? 0.06f : 0.05f + 0.01f * pick(4);
                    const PerClass channels = run ? PerClass{float(k < 25 ? k : 49 - k), 2, 1}
                                                  : PerClass{pick(12), pick(6), pick(6)};
                    const float g = run ? 9000.0f : 1000 + 200 * pick(60);
                    const Distribution direct =
                        DistributeFlow(g, b, channels, 0.00112f, 960.0f, drop.dp, order, maxSteps);
                    FlowDivisionTable& table = divisions.table(b);
                    const FlowDivisionTable::Division remembered =
                        table.divide(g, channels, 0.00112f, 960.0f, drop.dp);
                    const Distribution& r = remembered.distribution;
                    ASSERT_EQ(r.status, direct.status) << i;
                    if (direct.status != DistributeStatus::Done)
                        continue;
                    EXPECT_EQ(std::memcmp(&r.velocity, &direct.velocity, sizeof r.velocity), 0) << i;
                    EXPECT_EQ(r.steps, direct.steps) << i;
                    // The state it ended in, as the proofs over a table see it:
                    // the same velocities, the state before it not carrying.
                    if (remembered.state == FlowDivisionTable::kNoState)
                        continue;
                    const PerClass* w = table.stateVelocities(remembered.state, drop.dp);
                    ASSERT_NE(w, nullptr) << i;
                    EXPECT_EQ(std::memcmp(w, &direct.velocity, sizeof *w), 0) << i;
                    if (remembered.state > 0) {
                        const PerClass* before = table.stateVelocities(remembered.state - 1, drop.dp);
                        ASSERT_NE(before, nullptr) << i;
                        const double carried =
                            (channels.medium * double(before->medium) + channels.high * double(before->high) +
                             channels.low * double(before->low)) *
                            double(0.00112f) * double(960.0f) * 3600.0;
                        EXPECT_GT(double(g) / carried, 1) << i;
                    }
                }
            }
        }
    }
}
