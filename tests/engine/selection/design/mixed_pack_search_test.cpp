#include "SeedDuties.h"
#include "SeedReferenceData.h"
#include "selection/DesignFixture.h"

#include "common/Messages.h"
#include "selection/Design.h"
#include "thermal/FlowDivisions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kordel;
using LD = long double;

using namespace kordel::test::design_cases;

// ---- Mixed packs ---------------------------------------------------------------------------

// An artificial mixed model whose 高 plates carry the heat (the 低 plate's
// row under the 高 label) while its 中 and 低 plates hardly transfer any:
// with a minimum of 7 plates and a limit of 9 the first all-high candidate
// is H = 8, M = 0, L = 0, whose even total makes H 9; its area is taken for 9
// plates and it is the pack.
TEST(DesignMixed, EvenTotalAddsAPlateToTheHighClass)
{
    Designed d(
        [](HeatBalanceCase& b) {
            steam(b);
            b.flow1 = 4000;
            b.allowedPressureDrop1 = b.allowedPressureDrop2 = 800;
        },
        [](test::SeedReferenceData& data) {
            PlateModel high = seedRow(data, "BR0.5", kEqualChannel, kLowResistance, "TO");
            high.resistanceClass = kHighResistance;
            PlateModel medium = seedRow(data, "BR0.5", kEqualChannel, kMediumResistance, "TO");
            medium.nuC = 0.001f;
            medium.maxPlateCount = 9;
            medium.plateArea = 0.63f;
            PlateModel low = seedRow(data, "BR0.5", kEqualChannel, kLowResistance, "TO");
            low.nuC = 0.001f;
            data.plates.rows.insert(data.plates.rows.end(), {high, medium, low});
        });
    const DesignResult r = d.design("TO");
    ASSERT_TRUE(d.beforeCheck) << d.lastMessage();
    EXPECT_EQ(d.beforeCheck->plateCountHigh, 9);
    EXPECT_EQ(d.beforeCheck->plateCountMedium, 0);
    EXPECT_EQ(d.beforeCheck->plateCountLow, 0);
    EXPECT_FLOAT_EQ(d.beforeCheck->exchangeArea, 7 * 0.63f);
    ASSERT_TRUE(r.checkRun);
    EXPECT_TRUE(r.done) << d.lastMessage();
    EXPECT_EQ(d.s.plateCountHigh, 9) << "the check keeps the pack";
    EXPECT_FLOAT_EQ(d.s.exchangeArea, 7 * 0.63f);
}

// A pack that reaches the target within 5 kPa of an allowed pressure drop
// ends the search (condensing) or the search of its pass count (single-phase;
// here no later pass count can be smaller). The pack is the same; a little
// more allowance lets the search go on.
TEST(DesignMixed, PackWithinFiveKilopascalsOfALimitEndsTheSearch)
{
    struct Case {
        const char* name;
        const char* model;
        bool condensing;
        float tight1, tight2, loose1, loose2;
    } const cases[] = {
        {"condensing", "BR0.5", true, 40, 50, 44, 50},       // its pack's circuit 1: 36.3 kPa
        {"single-phase", "BR1.0", false, 50, 53, 50, 53.5f},  // its pack's circuit 2: 48.5 kPa
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](float limit1, float limit2) {
            auto d = std::make_unique<Designed>([&](HeatBalanceCase& b) {
                if (c.condensing)
                    steam(b);
                b.allowedPressureDrop1 = limit1;
                b.allowedPressureDrop2 = limit2;
            });
            const DesignResult r = d->design(c.model);
            EXPECT_TRUE(r.done) << d->lastMessage();
            return std::pair{std::move(d), r};
        };
        const auto [tight, stopped] = run(c.tight1, c.tight2);
        const auto [loose, goesOn] = run(c.loose1, c.loose2);
        ASSERT_TRUE(tight->beforeCheck && loose->beforeCheck);
        // The last candidate rated is the pack itself, near its limit.
        const SelectionCase& last = *tight->beforeCheck;
        EXPECT_GT(last.margin, last.heatBalance.marginPercent);
        EXPECT_TRUE(LD(last.pressureDrop1) + 5 > c.tight1 || LD(last.pressureDrop2) + 5 > c.tight2);
        EXPECT_LT(stopped.candidates, goesOn.candidates);
        EXPECT_EQ(tight->beforeCheck->plateCountLow, loose->beforeCheck->plateCountLow);
        EXPECT_EQ(tight->beforeCheck->plateCountMedium, loose->beforeCheck->plateCountMedium);
        EXPECT_EQ(tight->beforeCheck->plateCountHigh, loose->beforeCheck->plateCountHigh);
    }
}

// BR0.3 with a limit of 3 plates: no pack reaches the minimum count. The
// condensing search ends without a word and leaves the dialog; the
// single-phase one shows the empty pack and says so.
TEST(DesignMixed, MinimumCountAboveThePlateLimit)
{
    const Rows rows = [](test::SeedReferenceData& data) {
        for (const char* cls : {kHighResistance, kMediumResistance, kLowResistance}) {
            PlateModel row = seedRow(data, "BR0.3", kEqualChannel, cls, "T3");
            row.maxPlateCount = 3;
            data.plates.rows.push_back(row);
        }
    };
    Designed condensing(steam, rows);
    const DesignResult silent = condensing.design("T3");
    EXPECT_FALSE(silent.done);
    EXPECT_FALSE(silent.refresh);
    EXPECT_FALSE(silent.checkRun);
    EXPECT_EQ(silent.candidates, 0);
    EXPECT_TRUE(condensing.dialogs.messages.empty()) << condensing.lastMessage();

    Designed liquid({}, rows);
    const DesignResult empty = liquid.design("T3");
    EXPECT_FALSE(empty.done);
    EXPECT_TRUE(empty.refresh) << "the empty pack is shown";
    EXPECT_FALSE(empty.checkRun);
    EXPECT_EQ(empty.candidates, 0);
    EXPECT_EQ(liquid.lastMessage(), msg::kCannotMeetDuty);
    for (float v : {liquid.s.plateCountHigh, liquid.s.plateCountMedium, liquid.s.plateCountLow, liquid.s.passes1,
                    liquid.s.passes2, liquid.s.exchangeArea})
        EXPECT_EQ(v, 0);
}

// ---- The searches' guards ----------------------------------------------------------------

// Allowed pressure drops no velocity reaches: the minimum-count searches end
// where one channel carries the whole flow (the count cannot fall below one
// plate), and the search goes on from there.
TEST(Design, MinimumCountSearchesEndWhereOneChannelCarriesTheFlow)
{
    const auto unbounded = [](HeatBalanceCase& b) { b.allowedPressureDrop1 = b.allowedPressureDrop2 = 1e9f; };
    const Duty duties[] = {unbounded, [&](HeatBalanceCase& b) {
                               steam(b);
                               unbounded(b);
                           }};
    for (const Duty& duty : duties) {
        Designed d(duty);
        const DesignResult r = d.design("BR0.5");
        EXPECT_TRUE(r.done) << d.lastMessage();
        EXPECT_LT(r.velocitySteps, 100000);
        EXPECT_GT(d.s.plateCountLow + d.s.plateCountMedium + d.s.plateCountHigh, 2);
    }
}

// A steam flow of 1e-30 kg/h underflows the two-phase pressure drops, so no
// flow division of a mixed pack can balance them: each ends as diverging
// after at most kMostDistributionSteps evaluations (not the tens of millions
// that kept such a design busy for seconds), and the design says so.
TEST(Design, AnUnderflowingSteamFlowEndsItsFlowDivisionsSoon)
{
    for (const char* model : {"BR0.3", "BR1.6"}) {
        SCOPED_TRACE(model);
        Designed d([](HeatBalanceCase& b) {
            steam(b);
            b.flow1 = 1e-30f;
        });
        const DesignResult r = d.design(model);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(d.lastMessage(), msg::kDesignDistributionDiverges);
        EXPECT_GT(r.distributionSteps, 0);
        EXPECT_LE(r.distributionSteps, kMostDistributionSteps + 1);
    }
}
