#include "SeedDuties.h"
#include "SeedReferenceData.h"
#include "selection/DesignFixture.h"

#include "common/Messages.h"
#include "selection/Design.h"
#include "thermal/Correlations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kordel;
using LD = long double;

using namespace kordel::test::design_cases;

namespace {

// The fouled coefficient of one channel pair at the velocities a pack of
// 1 + 2p plates gives on p passes (the same for every p): G/(A·ρ·3600).
float firstCandidateCoefficient(const SelectionCase& s, const PlateModel& plate)
{
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    const auto velocity = [&](const CircuitState& c) {
        return static_cast<float>(LD(c.massFlowPerUnit) / (LD(plate.channelFlowArea) * LD(c.liquidDensity) * 3600));
    };
    const float w1 = velocity(c1);
    const float w2 = velocity(c2);
    const float rw = static_cast<float>(LD(s.plateThickness) / (LD(s.materials.plateConductivity) * 1000));
    const float rf = static_cast<float>(LD(s.heatBalance.foulingFactor1) + LD(s.heatBalance.foulingFactor2));
    return static_cast<float>(
        1 / (1 / LD(FilmCoefficient(w1, plate, c1)) + 1 / LD(FilmCoefficient(w2, plate, c2)) + LD(rf) + LD(rw)));
}

// A small water duty whose pressure drops stay far below generous limits
// at every pass count.
void smallWaterDuty(HeatBalanceCase& b, float margin)
{
    b.flow1 = 5000;
    b.allowedPressureDrop1 = b.allowedPressureDrop2 = 2000;
    b.marginPercent = margin;
}

// The medium-only model "TS" of BR0.5's 中 plate with the given limit, its
// plate area set so that the required area of a first candidate is
// `requiredPlates` plates.
Designed singlePhaseCase(float maxPlates, float requiredPlates, float margin)
{
    Designed probe([&](HeatBalanceCase& b) { smallWaterDuty(b, margin); });
    const PlateModel plate = seedRow(probe.data, "BR0.5", kEqualChannel, kMediumResistance, "TS");
    const SelectionCase& s = probe.s;
    const float k = firstCandidateCoefficient(s, plate);
    const double required = s.circuit1.heatLoadPerUnit * 1000.0 / (k * s.heatBalance.lmtd * 0.942);
    return Designed([&](HeatBalanceCase& b) { smallWaterDuty(b, margin); },
                    [&](test::SeedReferenceData& data) {
                        PlateModel row = plate;
                        row.maxPlateCount = maxPlates;
                        row.plateArea = static_cast<float>(required / requiredPlates);
                        data.plates.rows.push_back(row);
                    });
}

}  // namespace

// ---- Single-phase, medium-only and wide/narrow plates --------------------------------

// With a plate limit of 2 each pass count rates exactly its first candidate,
// N = 1 + 2p: the velocities (and so the coefficient) are the same for every
// p, the area grows by two plates per pass. The pack is the smallest that
// carries the load, once some pass count reached the target margin.
TEST(DesignSinglePhase, FirstCandidateOfEachPassCountIsOnePlusTwoP)
{
    struct Case {
        float requiredPlates;
        float plates, passes;
    } const cases[] = {
        {0.5f, 3, 1},  // one plate carries it (margin 100 %, short of 100.01)
        {2.0f, 5, 2},  // p = 2 starts at 5: three plates, margin 50 %
        {4.0f, 7, 3},  // five plates, margin 25 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requiredPlates);
        Designed d = singlePhaseCase(2, c.requiredPlates, 100);
        const DesignResult r = d.design("TS");
        ASSERT_TRUE(r.done) << d.lastMessage();
        EXPECT_TRUE(r.refresh);
        EXPECT_EQ(r.candidates, 8) << "one candidate per pass count";
        EXPECT_EQ(d.s.plateCountMedium, c.plates);
        EXPECT_EQ(d.s.passes1, c.passes);
        EXPECT_EQ(d.s.passes2, c.passes);
        EXPECT_FLOAT_EQ(d.s.exchangeArea, (c.plates - 2) * d.s.modelMedium.plateArea);
        EXPECT_NEAR(d.s.margin, ((c.plates - 2) / c.requiredPlates - 1) * 100, 0.01);
        EXPECT_EQ(d.s.lmtd, d.s.heatBalance.lmtd);
        EXPECT_TRUE(d.dialogs.messages.empty()) << d.lastMessage();
        // The factor left is that of the last candidate rated: 8 passes, 17 plates.
        EXPECT_EQ(d.s.deltaTCorrection, 0.942f);
    }
}

// A limit of 4: one pass rates N = 3 (too small) and N = 5, two passes N = 5.
// Both hold three plates' area; the smaller pass count wins although two
// passes give the larger margin.
TEST(DesignSinglePhase, EqualSmallestAreasTakeTheSmallerPassCount)
{
    Designed d = singlePhaseCase(4, 1.5f, 150);
    const DesignResult r = d.design("TS");
    ASSERT_TRUE(r.done) << d.lastMessage();
    EXPECT_EQ(d.s.plateCountMedium, 5);
    EXPECT_EQ(d.s.passes1, 1);
    EXPECT_GT(d.s.margin, 0);
    EXPECT_LT(d.s.margin, 100) << "a pass count short of its target still offers its pack";
}

TEST(DesignSinglePhase, PlateLimitOfOneFindsNothing)
{
    Designed d({}, [](test::SeedReferenceData& data) {
        PlateModel row = seedRow(data, "BR0.12", kEqualChannel, kMediumResistance, "T1");
        row.maxPlateCount = 1;
        data.plates.rows.push_back(row);
    });
    const DesignResult r = d.design("T1");
    EXPECT_FALSE(r.done);
    EXPECT_FALSE(r.refresh) << "the dialog is not refreshed";
    EXPECT_EQ(r.candidates, 0);
    EXPECT_EQ(d.texts().back(), msg::kCannotCompleteDuty);
    EXPECT_EQ(d.s.plateCountMedium, 0);
    EXPECT_EQ(d.s.exchangeArea, 0);
}

// Every candidate of p passes has N − 1 divisible by 2p; the chosen one is
// accepted (both pressure drops below their limits) and beats the target.
TEST(DesignSinglePhase, ChosenPacksFillTheirPasses)
{
    const Duty duties[] = {
        {},
        [](HeatBalanceCase& b) { b.flow1 = 120000; b.allowedPressureDrop1 = b.allowedPressureDrop2 = 80; },
        [](HeatBalanceCase& b) { b.flow1 = 8000; b.marginPercent = 15; b.foulingFactor1 = 0.00005f; },
    };
    for (const Duty& duty : duties)
        for (const char* model : {"BKB0.6", "BR0.12"})
            for (bool wide : {true, false}) {
                SCOPED_TRACE(model);
                Designed d(duty);
                if (!d.design(model, wide).done)
                    continue;
                const SelectionCase& s = d.s;
                const double quotient = (s.plateCountMedium - 1) / (2 * s.passes1);
                EXPECT_EQ(quotient, std::floor(quotient));
                EXPECT_EQ(s.passes1, s.passes2);
                EXPECT_LT(s.pressureDrop1, s.circuit1.allowedPressureDrop);
                EXPECT_LT(s.pressureDrop2, s.circuit2.allowedPressureDrop);
                EXPECT_GT(s.margin, 0);
            }
}

// ---- Condensing, medium-only and wide/narrow plates ---------------------------------

// The same plate as a medium-only model and as a wide/narrow pair: the same
// candidates, but the wide/narrow search takes the first pack with a
// positive margin, the medium-only one holds out for the target.
TEST(DesignCondensing, WideNarrowAcceptsAPositiveMarginMediumOnlyTheTarget)
{
    const Rows rows = [](test::SeedReferenceData& data) {
        const PlateModel wide = seedRow(data, "BKB0.6", kWideChannel, "", "TM");
        PlateModel medium = wide;
        medium.channelKind = kEqualChannel;
        medium.resistanceClass = kMediumResistance;
        data.plates.rows.push_back(medium);
        PlateModel pairWide = wide;
        pairWide.model = "TW";
        PlateModel pairNarrow = pairWide;
        pairNarrow.channelKind = kNarrowChannel;
        data.plates.rows.push_back(pairWide);
        data.plates.rows.push_back(pairNarrow);
    };
    const Duty duty = [](HeatBalanceCase& b) {
        steam(b);
        b.marginPercent = 40;
    };
    Designed medium(duty, rows);
    ASSERT_TRUE(medium.design("TM").done) << medium.lastMessage();
    Designed wide(duty, rows);
    ASSERT_TRUE(wide.design("TW").done) << wide.lastMessage();
    const float target = medium.s.heatBalance.marginPercent;
    EXPECT_GT(medium.s.margin, target);
    EXPECT_GT(wide.s.margin, 0);
    EXPECT_LE(wide.s.margin, target);
    EXPECT_LT(wide.s.plateCountMedium, medium.s.plateCountMedium);
    for (const Designed* d : {&medium, &wide}) {
        EXPECT_EQ(d->s.passes1, 1);
        EXPECT_EQ(d->s.passes2, 1);
        EXPECT_EQ(d->s.lmtd, static_cast<float>(LD(d->s.deltaTCorrection) * LD(d->s.heatBalance.lmtd)));
    }
}

// The vapour port limit depends on the port diameter and the superheat: a
// 150 mm port at 36 m/s is too fast with 3 ℃ of superheat (limit 35) but
// not with 8 ℃ (limit 50). The warning never stops the design.
TEST(DesignCondensing, PortVelocityWarningDoesNotStopTheDesign)
{
    struct Case {
        float superheat;
        bool warned;
    } const cases[] = {{3, true}, {8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.superheat);
        // First the saturation temperature and the vapour density of the
        // duty, then the flow that gives 36 m/s in a 150 mm port.
        Designed probe(steam);
        const float ts = probe.s.heatBalance.saturationTemp1;
        Designed atTs([&](HeatBalanceCase& b) { steam(b); b.inletTemp1 = ts + c.superheat; });
        const double rhoV = atTs.s.circuit1.gasDensity;
        const float flow = static_cast<float>(36 * 0.15 * 0.15 * rhoV * 3600 * 3.1415926 / 4);
        Designed d([&](HeatBalanceCase& b) {
            steam(b);
            b.inletTemp1 = ts + c.superheat;
            b.flow1 = flow;
        });
        const DesignResult r = d.design("BKB0.6");
        EXPECT_NEAR(d.s.portVelocity1, 36, 0.01);
        const std::vector<std::string> texts = d.texts();
        EXPECT_EQ(!texts.empty() && texts.front() == msg::kPortVelocityTooHigh, c.warned);
        EXPECT_TRUE(r.done) << d.lastMessage();
        EXPECT_GT(r.candidates, 0);
        EXPECT_GT(d.s.plateCountMedium, 0);
    }
    // Single-phase: 4 m/s on either circuit; the small ports of BR0.12 at
    // the default 50 t/h.
    Designed liquid;
    EXPECT_TRUE(liquid.design("BR0.12").done);
    EXPECT_GT(liquid.s.portVelocity1, 4);
    ASSERT_FALSE(liquid.dialogs.messages.empty());
    EXPECT_EQ(liquid.texts().front(), msg::kPortVelocityTooHigh);
}
