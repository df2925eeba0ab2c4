/*
 * Runs the heat balance on a standard duty, 120 → 90 ℃ against 60 → 80 ℃ with water on both sides,
 * and compares what it writes back into the case with the same formulas worked out here. Each test
 * builds a Balanced, changes the fields or ticks it needs and calls run(), which either solves the
 * two unticked quantities in place or refuses with a recorded message. Closed formulas are
 * evaluated in long double from the stored floats and rounded once, so those results can be
 * compared exactly. Searched values and recomputed loads get a tolerance instead.
 */
#include "SeedReferenceData.h"

#include "balance/Conditions.h"
#include "balance/HeatBalance.h"
#include "balance/MediumLoading.h"
#include "common/Messages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kordel;
using LD = long double;

namespace {

// A heat balance case as the dialog opens it: water on both sides, loaded.
struct Balanced {
    test::SeedReferenceData data;
    HeatBalanceCase c;
    // A ticked box marks a given quantity, an unticked one is solved. The defaults leave the heat
    // load and circuit 2's flow unticked.
    ConditionBoxes boxes = DefaultConditions();
    bool coCurrent = false;
    RecordingDialogs dialogs;

    Balanced()
    {
        // Four temperatures, two flows and the heat load make seven quantities. With two of them
        // solved, five must be given.
        c.conditionCount = 5;
        LoadMedium1(c, "水", data);
        LoadMedium2(c, "水", data);
    }

    // Sets which two quantities are solved (all others ticked).
    void solve(Quantity a, Quantity b)
    {
        // Ticking everything first drops the default unticked pair; otherwise up to four
        // quantities would be left to solve.
        boxes.ticked.fill(true);
        boxes[a] = false;
        boxes[b] = false;
    }

    // Works on the case in place, so a second run starts from the first one's results, and its
    // messages are appended to the earlier ones.
    BalanceResult run() { return RunHeatBalance(c, boxes, coCurrent, dialogs); }

    std::string lastMessage() const { return dialogs.messages.empty() ? "" : dialogs.messages.back().text; }

    // The member pointer picks the property to read at x ℃, so expected values come from the same
    // samples that the balance uses.
    float liquid1(float x, float MediumSample::*p) const { return InterpolateAt(c.liquidSamples1, x, p).value; }
    float liquid2(float x, float MediumSample::*p) const { return InterpolateAt(c.liquidSamples2, x, p).value; }
};

}  // namespace

TEST(HeatBalance, DefaultDutySolvesHeatLoadThenCircuit2Flow)
{
    Balanced b;
    const BalanceResult r = b.run();
    ASSERT_TRUE(r.done) << b.lastMessage();
    EXPECT_TRUE(b.c.balanceDone);
    EXPECT_TRUE(b.dialogs.messages.empty());

    // Stage A: properties at (120 + 90) / 2 = 105 ℃, Q from circuit 1.
    const float cp1 = b.liquid1(105, &MediumSample::specificHeat);
    EXPECT_EQ(b.c.liquidSpecificHeat1, cp1);
    EXPECT_EQ(b.c.liquidDensity1, b.liquid1(105, &MediumSample::density));
    // With cp near 4.2 this is 30 · 4.2 · 50000 / 3600, about 1750 kW; the 3600 turns the hourly
    // flow into a flow per second.
    EXPECT_EQ(b.c.heatLoad, static_cast<float>((LD(120) - LD(90)) * LD(cp1) * LD(50000) / 3600));
    EXPECT_EQ(b.c.gasDensity1, 0);
    // Stage D: G2 at (80 + 60) / 2 = 70 ℃.
    const float cp2 = b.liquid2(70, &MediumSample::specificHeat);
    // Uses the heat load already rounded to float, as stored in the case. An unrounded load could
    // differ in the last bit and break the exact comparison.
    EXPECT_EQ(b.c.flow2, static_cast<float>(LD(b.c.heatLoad) * 3600 / ((LD(80) - LD(60)) * LD(cp2))));
    // Counter-current ends: 120 − 80 = 40 and 90 − 60 = 30, so the mean is 10 / ln(40 / 30), about
    // 34.76.
    EXPECT_EQ(b.c.lmtd, static_cast<float>(LD(10) / std::log(LD(40) / LD(30))));
    EXPECT_EQ(b.c.flowArrangement, 1);
}

TEST(HeatBalance, EveryPairOfSolvedQuantitiesClosesTheBalance)
{
    using Q = Quantity;
    struct Case {
        const char* name;
        Q a, b;
    };
    // The given values of each case come from the default duty's solution
    // (50000 kg/h 120 → 90 against 60 → 80), the two solved ones start at a
    // placeholder: every pair must come back to that state.
    const Case cases[] = {
        {"Q, G1", Q::HeatLoad, Q::Flow1},       {"Q, T1out", Q::HeatLoad, Q::OutletTemp1},
        {"Q, G2", Q::HeatLoad, Q::Flow2},       {"Q, T2out", Q::HeatLoad, Q::OutletTemp2},
        {"G1, G2", Q::Flow1, Q::Flow2},         {"G1, T2out", Q::Flow1, Q::OutletTemp2},
        {"T1out, G2", Q::OutletTemp1, Q::Flow2}, {"T1out, T2out", Q::OutletTemp1, Q::OutletTemp2},
    };
    // Supplies the flow of circuit 2 and the heat load that belong to the default temperatures.
    // Without them the given values of a case would not describe one common state.
    Balanced reference;
    ASSERT_TRUE(reference.run().done);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Balanced b;
        b.c.flow1 = 50000;
        b.c.flow2 = reference.c.flow2;
        b.c.heatLoad = reference.c.heatLoad;
        b.solve(k.a, k.b);
        // ConditionQuantity gives access to the field itself, so this overwrites the value to be
        // solved. A solver that left the field alone would then fail the comparisons below.
        ConditionQuantity(b.c, k.a) = k.a == Q::Flow1 || k.a == Q::Flow2 ? 1 : 0;
        ConditionQuantity(b.c, k.b) = k.b == Q::Flow1 || k.b == Q::Flow2 ? 1 : 0;
        const BalanceResult r = b.run();
        ASSERT_TRUE(r.done) << b.lastMessage();
        // Both circuits carry the solved heat load.
        const LD load1 = (LD(b.c.inletTemp1) - LD(b.c.outletTemp1)) * LD(b.c.liquidSpecificHeat1) * LD(b.c.flow1) / 3600;
        const LD load2 = (LD(b.c.outletTemp2) - LD(b.c.inletTemp2)) * LD(b.c.liquidSpecificHeat2) * LD(b.c.flow2) / 3600;
        // The slack is 0.1 % plus 2 kW, nearly 4 kW at this load. A temperature found in steps of
        // 0.01 ℃ moves circuit 1's load by about 0.6 kW per step, so an exact match cannot be
        // expected.
        EXPECT_NEAR(static_cast<double>(load1), b.c.heatLoad, 0.001 * b.c.heatLoad + 2);
        EXPECT_NEAR(static_cast<double>(load2), b.c.heatLoad, 0.001 * b.c.heatLoad + 2);
        EXPECT_NEAR(b.c.outletTemp1, 90, 0.05);
        EXPECT_NEAR(b.c.outletTemp2, 80, 0.05);
        EXPECT_NEAR(b.c.flow1, 50000, 60);
        EXPECT_NEAR(b.c.flow2, reference.c.flow2, 90);
        // Brackets the 34.76 of the 40 and 30 degree ends, whichever pair was solved.
        EXPECT_GT(b.c.lmtd, 34.7);
        EXPECT_LT(b.c.lmtd, 34.9);
    }
}

TEST(HeatBalance, RefusalsBeforeAndAfterTheStages)
{
    using Q = Quantity;
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer, so a setup can only
        // work on the Balanced it is given.
        void (*setup)(Balanced&);
        const char* message;
    };
    // Each setup spoils one aspect of the accepted default duty. Unticking an inlet also ticks
    // circuit 2's flow, which keeps the number of solved quantities at two, so the inlet itself is
    // what gets refused. In the co-current case the outlets are 80.4 and 80 ℃: the hot side is
    // still warmer, but 0.4 degrees is not enough. A flow of 3e38 still fits a float, while the
    // matching flow of circuit 2 is about 1.5 times as large, 4.5e38, and exceeds the float
    // maximum of about 3.4e38.
    const Case cases[] = {
        {"four conditions", [](Balanced& b) { b.c.conditionCount = 4; b.boxes[Q::Flow1] = false; },
         msg::kTooFewConditions},
        {"an unticked inlet",
         [](Balanced& b) { b.boxes[Q::InletTemp1] = false; b.boxes[Q::Flow2] = true; }, msg::kInletsNotSolved},
        {"no liquid data", [](Balanced& b) { LoadMedium2(b.c, "乙二醇", b.data); }, msg::kNoLiquidData},
        {"no medium chosen", [](Balanced& b) { b.c.mediumLoaded2 = false; }, msg::kNoMedium},
        {"hot inlet below outlet", [](Balanced& b) { b.c.outletTemp1 = 125; }, msg::kHotInletBelowOutlet},
        {"zero flow", [](Balanced& b) { b.c.flow1 = 0; }, msg::kFlow1Wrong},
        {"outlet beyond the water samples", [](Balanced& b) { b.c.inletTemp1 = 205; }, msg::kCircuit1TemperatureOutOfRange},
        {"hot outlet below cold inlet",
         [](Balanced& b) { b.c.outletTemp1 = 55; b.c.inletTemp2 = 60; b.c.outletTemp2 = 70; }, msg::kHotOutletBelowColdInlet},
        {"co-current crossing by 0.4 ℃",
         [](Balanced& b) { b.coCurrent = true; b.c.outletTemp1 = 80.4f; }, msg::kTemperatureCross},
        {"equal temperatures when solving a flow", [](Balanced& b) { b.c.outletTemp2 = 60; },
         msg::kCircuit2NoTemperatureChange},
        {"a flow at the float's limit", [](Balanced& b) { b.c.flow1 = 3e38f; }, msg::kBalanceOutOfRange},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Balanced b;
        k.setup(b);
        EXPECT_FALSE(b.run().done);
        EXPECT_FALSE(b.c.balanceDone);
        // One message exactly: the balance stops at the first refusal. The assertion also guards
        // the index 0 below.
        ASSERT_EQ(b.dialogs.messages.size(), 1u);
        EXPECT_EQ(b.dialogs.messages[0].text, k.message);
        EXPECT_EQ(b.dialogs.messages[0].caption, "警告");
    }
}

TEST(HeatBalance, ARefusedBalanceKeepsWhatEarlierStagesWrote)
{
    Balanced b;
    b.c.outletTemp2 = 205;  // stage D refuses after stage A computed the load
    EXPECT_FALSE(b.run().done);
    EXPECT_EQ(b.lastMessage(), msg::kSecondaryTemperatureOutOfRange);
    // 1700 lies just under the load of about 1750 kW that circuit 1 gives. A refused case
    // therefore holds new values next to old ones, and only balanceDone tells that they are not a
    // finished result.
    EXPECT_GT(b.c.heatLoad, 1700);
    EXPECT_GT(b.c.liquidDensity1, 900);
}

TEST(HeatBalance, CoCurrentAndEqualEndDifferences)
{
    Balanced co;
    // In co-current flow both inlets share one end: 120 − 60 = 60 there and 85 − 75 = 10 at the
    // outlets, which gives 50 / ln 6, about 27.9.
    co.coCurrent = true;
    co.c.outletTemp1 = 85;
    co.c.outletTemp2 = 75;
    ASSERT_TRUE(co.run().done) << co.lastMessage();
    EXPECT_EQ(co.c.flowArrangement, 0);
    EXPECT_EQ(co.c.lmtd, static_cast<float>((LD(60) - LD(10)) / std::log(LD(60) / LD(10))));

    Balanced counter;  // 120 → 90 against 60 → 90: both ends differ by 30
    counter.c.outletTemp2 = 90;
    ASSERT_TRUE(counter.run().done) << counter.lastMessage();
    // With equal ends the logarithmic formula would be 0 / ln 1, that is 0 / 0. The result has to
    // be the common difference itself.
    EXPECT_EQ(counter.c.lmtd, 30);
}

TEST(HeatBalance, NegativeHeatLoadGivesAPositiveHotFlow)
{
    using Q = Quantity;
    Balanced b;
    b.solve(Q::Flow1, Q::Flow2);
    // The sign is dropped and 500 is stored back. Used as it stands, −500 over the positive drop
    // of 30 degrees would give a negative flow.
    b.c.heatLoad = -500;
    ASSERT_TRUE(b.run().done) << b.lastMessage();
    EXPECT_EQ(b.c.heatLoad, 500);
    EXPECT_GT(b.c.flow1, 0);
}

TEST(HeatBalance, VolumeFlowGivesTheSameLoadAsTheEquivalentMassFlow)
{
    Balanced mass;
    ASSERT_TRUE(mass.run().done);
    Balanced volume;
    volume.c.flowUnit1 = kFlowUnitCubicMetre;
    // Divides by the density the mass run found at the mean temperature, roughly 52 m^3/h. The
    // volume run has the same temperatures and so multiplies by the same density again.
    volume.c.flow1 = 50000 / mass.c.liquidDensity1;
    ASSERT_TRUE(volume.run().done) << volume.lastMessage();
    // The quotient was rounded to float, so the loads may differ slightly; the two volume runs
    // below share one flow value and must agree exactly.
    EXPECT_NEAR(volume.c.heatLoad, mass.c.heatLoad, 1e-3);
    Balanced none;  // no unit selected counts as m^3/h
    none.c.flowUnit1 = -1;
    none.c.flow1 = volume.c.flow1;
    ASSERT_TRUE(none.run().done);
    EXPECT_EQ(none.c.heatLoad, volume.c.heatLoad);
}

TEST(HeatBalance, CondensingSteam)
{
    // Saturated steam samples: 0.5 MPa condenses at about 151.8 ℃.
    Balanced b;
    b.c.inletPhase1 = kPhaseCodeGas;
    b.c.workingPressure1 = 0.5f;
    b.c.inletTemp1 = 170;
    b.c.outletTemp1 = 80;
    b.c.flow1 = 2000;
    b.c.outletTemp2 = 95;
    b.c.inletTemp2 = 50;
    ASSERT_TRUE(b.run().done) << b.lastMessage();
    // Here the samples are looked up by pressure instead of temperature: the last argument names
    // the column that 0.5 is searched in.
    const float tsat = InterpolateAt(b.c.gasSamples1, 0.5f, &MediumSample::temperature, &MediumSample::pressure).value;
    const float rhoSat = InterpolateAt(b.c.gasSamples1, 0.5f, &MediumSample::density, &MediumSample::pressure).value;
    EXPECT_EQ(b.c.saturationTemp1, tsat);
    EXPECT_NEAR(tsat, 151.8, 0.1);
    // The superheated inlet corrects the saturated density.
    EXPECT_EQ(b.c.gasDensity1, static_cast<float>((LD(tsat) + 273) * LD(rhoSat) / (LD(170) + 273)));
    EXPECT_EQ(b.c.condensateDensity1, b.liquid1(tsat, &MediumSample::density));
    EXPECT_GT(b.c.heatLoad, b.c.condensingLoad1);
    // Per kilogram: 18 degrees of superheat down to 152 ℃, the latent heat of 2108, then 72
    // degrees of condensate cooling to 80 ℃. That is about 2455 kJ/kg, or 1364 kW for 2000 kg/h.
    EXPECT_NEAR(b.c.heatLoad, 2000 * (18 * 2.3 + 2108 + 72 * 4.25) / 3600, 15);

    Balanced atSaturation;
    atSaturation.c.inletPhase1 = kPhaseCodeGas;
    // The pressure is not set here, so comparing with tsat and rhoSat relies on the case's default
    // also being 0.5 MPa. At saturation the correction ratio is 1 and the density must match
    // exactly.
    atSaturation.c.inletTemp1 = tsat;
    ASSERT_TRUE(atSaturation.run().done) << atSaturation.lastMessage();
    EXPECT_EQ(atSaturation.c.gasDensity1, rhoSat);

    Balanced below;
    below.c.inletPhase1 = kPhaseCodeGas;
    below.c.inletTemp1 = 140;
    EXPECT_FALSE(below.run().done);
    // The message ends with the saturation temperature as a whole number, 151.8 shown as 152.
    EXPECT_EQ(below.lastMessage(), std::string(msg::kPrimaryInletBelowSaturation) + "152");

    // Outlet of the condensing side searched: the load does not even
    // condense the steam.
    Balanced weak;
    weak.c.inletPhase1 = kPhaseCodeGas;
    weak.c.inletTemp1 = 160;
    weak.solve(Quantity::OutletTemp1, Quantity::Flow2);
    // Condensing 2000 kg/h takes about 2000 · 2108 / 3600 = 1171 kW, so with 100 kW no outlet
    // temperature below saturation exists.
    weak.c.heatLoad = 100;
    weak.c.flow1 = 2000;
    EXPECT_FALSE(weak.run().done);
    EXPECT_EQ(weak.lastMessage(), msg::kLoadTooLowToCondense);
}

TEST(HeatBalance, SearchStepsAccumulateInFloat)
{
    using Q = Quantity;
    Balanced b;
    b.solve(Q::HeatLoad, Q::OutletTemp2);
    // Slightly less than the flow that gives 80 ℃, so the outlet must end a little higher, near
    // 80.15 ℃, after about 2000 steps.
    b.c.flow2 = 75000;
    ASSERT_TRUE(b.run().done) << b.lastMessage();
    // Replay the search: T2out = 60 + 0.01 and then += 0.01, each sum stored
    // as float.
    float t = static_cast<float>(LD(60) + LD(0.01));
    while (t < b.c.outletTemp2)
        t = static_cast<float>(LD(t) + LD(0.01));
    // Equality holds only if the search rounds after every step too. Computing 60 + n · 0.01 in
    // one go would give slightly different floats, and the loop would stop next to the result.
    EXPECT_EQ(t, b.c.outletTemp2);
    EXPECT_NEAR(b.c.outletTemp2, 80.15, 0.1);
}

// A glycol circuit goes through the balance as any medium of the table: the
// heat load is flow · cp · ΔT with cp the straight line between the two
// glycol samples that enclose the mean temperature, and an end below the
// usable range (the second sample, one degree above the first) is refused.
TEST(HeatBalance, GlycolCircuitTakesItsInterpolatedSamples)
{
    Balanced b;
    const std::string glycol = "丙二醇水溶液30%";
    LoadMedium2(b.c, glycol, b.data);
    EXPECT_EQ(b.c.liquidSamples2.count, 30);
    EXPECT_EQ(b.c.liquidTempMin2, -11.0f);
    EXPECT_EQ(b.c.liquidTempMax2, 100.0f);
    b.c.flow1 = 30000;
    b.c.inletTemp1 = 95;
    b.c.outletTemp1 = 70;
    b.c.flow2 = 40000;
    b.c.inletTemp2 = -5;
    b.solve(Quantity::HeatLoad, Quantity::OutletTemp2);
    ASSERT_TRUE(b.run().done) << b.lastMessage();

    // The glycol's own rows, read from the seed, around the mean temperature.
    const float mean = (b.c.inletTemp2 + b.c.outletTemp2) / 2;
    const MediumSample* below = nullptr;
    const MediumSample* above = nullptr;
    for (const MediumSample& m : b.data.media.rows) {
        if (m.name != glycol)
            continue;
        // Keeps the warmest row at or below the mean; the next test keeps the coldest at or above
        // it. The rows may therefore come in any order.
        if (m.temperature <= mean && (!below || m.temperature > below->temperature))
            below = &m;
        if (m.temperature >= mean && (!above || m.temperature < above->temperature))
            above = &m;
    }
    // A mean that falls exactly on a sample would make both pointers equal and the division below
    // 0 / 0.
    ASSERT_TRUE(below && above && below != above);
    const LD u = (LD(mean) - below->temperature) / (LD(above->temperature) - below->temperature);
    const LD cp = below->specificHeat + u * (LD(above->specificHeat) - below->specificHeat);
    EXPECT_NEAR(b.c.liquidSpecificHeat2, static_cast<double>(cp), 1e-5);
    EXPECT_GT(b.c.liquidViscosity2, 3.0f) << "glycol near 5 ℃, several times water's viscosity";
    const LD load2 = LD(b.c.flow2) * cp * (LD(b.c.outletTemp2) - b.c.inletTemp2) / 3600;
    EXPECT_NEAR(static_cast<double>(load2), b.c.heatLoad, 0.001 * b.c.heatLoad);
    EXPECT_NEAR(b.c.outletTemp2, 15.6, 0.1);

    // -12 ℃ lies between the first sample (-12) and the usable range (-11).
    b.c.inletTemp2 = -12;
    EXPECT_FALSE(b.run().done);
    EXPECT_EQ(b.lastMessage(), msg::kCircuit2InletOutOfRange);
}
