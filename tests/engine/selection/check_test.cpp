#include "SeedDuties.h"
#include "SeedReferenceData.h"

#include "balance/HeatBalance.h"
#include "balance/MediumLoading.h"
#include "common/Messages.h"
#include "selection/Check.h"
#include "selection/Design.h"
#include "selection/HandOver.h"
#include "selection/SelectionOpening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kordel;
using LD = long double;

namespace {

// A selection dialog opened from a balanced duty on the seed data, with the
// preselected materials committed.
struct Opened {
    test::SeedReferenceData data;
    RecordingDialogs dialogs;
    SelectionCase s;

    explicit Opened(const std::function<void(HeatBalanceCase&)>& duty = {})
        : s(test::OpenedSelection(test::BalancedDuty(duty, data, dialogs), data, dialogs))
    {
        dialogs.messages.clear();
    }

    void pack(const std::string& model, float high, float medium, float low, float p1, float p2)
    {
        s.modelName = model;
        s.plateCountHigh = high;
        s.plateCountMedium = medium;
        s.plateCountLow = low;
        s.passes1 = p1;
        s.passes2 = p2;
    }

    CheckResult check(bool wideOnCircuit1 = true) { return RunCheck(s, wideOnCircuit1, data, dialogs); }
    std::string lastMessage() const { return dialogs.messages.empty() ? "" : dialogs.messages.back().text; }
};

constexpr auto& steam = test::SteamDuty;

}  // namespace

// A single-phase pack of the wide/narrow model worked through by hand, in
// double precision from the textbook formulas and the seed rows: the engine
// must agree to the rounding of its floats.
TEST(Check, SinglePhaseWideNarrowPackByHand)
{
    Opened o;
    o.pack("BKB0.6", 0, 41, 0, 1, 1);
    ASSERT_TRUE(o.check().done) << o.lastMessage();
    const SelectionCase& s = o.s;
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    // BKB0.6: wide 0.0021 ㎡ / de 0.010 m, narrow 0.00126 ㎡ / de 0.006 m, ports 150 mm, plate 0.6 ㎡.
    const double w1 = 2.0 * c1.massFlowPerUnit / (40 * 0.0021 * c1.liquidDensity * 3600);
    const double w2 = 2.0 * c2.massFlowPerUnit / (40 * 0.00126 * c2.liquidDensity * 3600);
    EXPECT_NEAR(s.channelVelocity1, w1, 1e-6 * w1);
    EXPECT_NEAR(s.channelVelocity2, w2, 1e-6 * w2);
    const double re1 = c1.liquidDensity * w1 * 0.010 * 1000 / c1.liquidViscosity;
    const double dp1 = 386.3 * std::pow(re1, -0.206) * c1.liquidDensity * w1 * w1 / 1000;
    EXPECT_NEAR(s.pressureDrop1, dp1, 1e-4 * dp1);
    const double re2 = c2.liquidDensity * w2 * 0.006 * 1000 / c2.liquidViscosity;
    const double h1 = 0.3 * std::pow(re1, 0.663) * std::pow(c1.liquidCp * c1.liquidViscosity / c1.liquidConductivity, 0.3) *
                      c1.liquidConductivity / 0.010;
    const double h2 = 0.3 * std::pow(re2, 0.663) * std::pow(c2.liquidCp * c2.liquidViscosity / c2.liquidConductivity, 0.4) *
                      c2.liquidConductivity / 0.006;
    const double rw = 0.6 / (s.materials.plateConductivity * 1000);
    // Clean coefficient from the viscosity-corrected film coefficients.
    const double kClean = 1 / (1 / (s.propertyCorrection1 * h1) + 1 / (s.propertyCorrection2 * h2) + rw);
    EXPECT_NEAR(s.kClean, kClean, 1e-4 * kClean);
    EXPECT_NEAR(s.propertyCorrection1, 1, 0.05) << "hot side: wall colder, viscosity higher";
    EXPECT_LT(s.propertyCorrection1, 1);
    EXPECT_GT(s.propertyCorrection2, 1);
    const double port1 = 4.0 * c1.massFlowPerUnit / (0.15 * 0.15 * c1.liquidDensity * 3600 * 3.1415926);
    EXPECT_NEAR(s.portVelocity1, port1, 1e-6 * port1);
    EXPECT_EQ(s.deltaTCorrection, 0.967f) << "1/1 passes, (41 - 1)/4 whole";
    const double area = c1.heatLoadPerUnit * 1000 / (0.967 * s.heatBalance.lmtd * s.kFouled);
    EXPECT_NEAR(s.requiredArea, area, 1e-5 * area);
    EXPECT_FLOAT_EQ(s.exchangeArea, 39 * 0.6f);
    EXPECT_NEAR(s.margin, (s.exchangeArea / area - 1) * 100, 1e-3);
    EXPECT_EQ(s.lmtd, s.heatBalance.lmtd);
    EXPECT_TRUE(o.dialogs.messages.empty());
    // The precision of a named quantity: evaluated in long double from the
    // stored floats, rounded once.
    EXPECT_EQ(s.channelVelocity1, static_cast<float>(2 * LD(1) * LD(c1.massFlowPerUnit) /
                                                     ((LD(41) - 1) * LD(0.0021f) * LD(c1.liquidDensity) * 3600)));
}

TEST(Check, WideChannelOnCircuit2SwapsTheSlots)
{
    Opened one;
    one.pack("BKB0.6", 0, 41, 0, 1, 1);
    ASSERT_TRUE(one.check(true).done);
    Opened two;
    two.pack("BKB0.6", 0, 41, 0, 1, 1);
    ASSERT_TRUE(two.check(false).done);
    EXPECT_NEAR(two.s.channelVelocity1 / one.s.channelVelocity1, 0.0021 / 0.00126, 1e-5);
    EXPECT_NEAR(one.s.channelVelocity2 / two.s.channelVelocity2, 0.0021 / 0.00126, 1e-5);

    // Unequal passes with the wide channel on circuit 2: the warning, and
    // on a first check no correction factor yet, so no area.
    Opened unequal;
    unequal.pack("BKB0.6", 0, 41, 0, 2, 1);
    EXPECT_FALSE(unequal.check(false).done);
    ASSERT_EQ(unequal.dialogs.messages.size(), 2u);
    EXPECT_EQ(unequal.dialogs.messages[0].text, msg::kInletsSameSide);
    EXPECT_EQ(unequal.dialogs.messages[1].text, msg::kNoCorrectionFactor);
}

TEST(Check, MixedPacks)
{
    Opened mixed;  // H = 10, L = 11, M = 0: 19 plate areas
    mixed.pack("BR0.5", 10, 0, 11, 1, 1);
    ASSERT_TRUE(mixed.check().done) << mixed.lastMessage();
    EXPECT_FLOAT_EQ(mixed.s.exchangeArea, 19 * 0.5f);

    Opened lowOnly;  // one class: only the low channels carry the flow
    lowOnly.pack("BR0.5", 0, 0, 21, 1, 1);
    ASSERT_TRUE(lowOnly.check().done) << lowOnly.lastMessage();
    const CircuitState& c1 = lowOnly.s.circuit1;
    // The low class's velocity carries G through its 10 channels.
    const double capacity = 10.0 * 0.0016 * c1.liquidDensity * 3600;
    const double wLow = c1.massFlowPerUnit / capacity;
    const double dp = 226.4 * std::pow(c1.liquidDensity * wLow * 0.008 * 1000 / c1.liquidViscosity, -0.215) *
                      c1.liquidDensity * wLow * wLow / 1000;
    EXPECT_NEAR(lowOnly.s.pressureDrop1, dp, 0.03 * dp) << "within one 1 % velocity step";
    EXPECT_GT(lowOnly.s.pressureDrop1, dp * 0.999) << "the search ends at or above the carrying velocity";

    // The hard plates of the mix raise both K and the pressure drop.
    EXPECT_GT(mixed.s.kFouled, lowOnly.s.kFouled);
    EXPECT_GT(mixed.s.pressureDrop1, lowOnly.s.pressureDrop1);
}

TEST(Check, CondensingPacks)
{
    for (const char* model : {"BKB0.6", "BR0.5"}) {
        SCOPED_TRACE(model);
        Opened o(steam);
        if (std::string(model) == "BKB0.6")
            o.pack(model, 0, 21, 0, 1, 1);
        else
            o.pack(model, 10, 0, 11, 1, 1);
        ASSERT_TRUE(o.check().done) << o.lastMessage();
        const SelectionCase& s = o.s;
        EXPECT_GT(s.channelVelocity1, 5) << "vapour velocity";
        EXPECT_GT(s.kFouled, 2000);
        EXPECT_LT(s.kFouled, 12000);
        EXPECT_EQ(s.lmtd, static_cast<float>(LD(s.deltaTCorrection) * LD(s.heatBalance.lmtd)));
        EXPECT_GT(s.margin, 0);
        // The port of the slot that serves circuit 1 (for BR0.5 the 中 slot,
        // whose row the other manufacturer's BR0.5 supplies: a model name
        // loads the rows of every manufacturer, the last one winning).
        const float d1 = s.arrangementType == WideNarrow ? s.modelWide.nozzleDiameter1 : s.modelMedium.nozzleDiameter1;
        const double port = 4.0 * s.circuit1.massFlowPerUnit / (d1 * d1 * 1e-6 * s.circuit1.gasDensity * 3600 * 3.1415926);
        EXPECT_NEAR(s.portVelocity1, port, 1e-5 * port);
    }
    Opened twoPasses(steam);
    twoPasses.pack("BKB0.6", 0, 21, 0, 2, 1);
    EXPECT_FALSE(twoPasses.check().done);
    EXPECT_EQ(twoPasses.lastMessage(), msg::kCondensingSidePassesOne);
}

TEST(Check, RefusalsInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<void(Opened&)> setup;
        const char* message;
    };
    const Case cases[] = {
        {"no model, no materials", [](Opened& o) { o.s.plateMaterial.clear(); o.s.gasketMaterial.clear(); },
         msg::kSelectModel},
        {"no plate material", [](Opened& o) { o.pack("BR0.5", 0, 0, 21, 1, 1); o.s.plateMaterial.clear(); },
         msg::kSelectPlateMaterial},
        {"no gasket", [](Opened& o) { o.pack("BR0.5", 0, 0, 21, 1, 1); o.s.gasketMaterial.clear(); },
         msg::kSelectGasketMaterial},
        {"half a pass", [](Opened& o) { o.pack("BR0.5", 0, 0, 21, 0.5f, 1); }, msg::kEnterPasses},
        {"an unknown model", [](Opened& o) { o.pack("XX9", 0, 21, 0, 1, 1); }, msg::kOtherArrangement},
        {"a single plate", [](Opened& o) { o.pack("BKB0.6", 0, 1, 0, 1, 1); }, msg::kTooFewPlates},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Opened o;
        k.setup(o);
        const float before = o.s.exchangeArea = 123;
        EXPECT_FALSE(o.check().done);
        ASSERT_EQ(o.dialogs.messages.size(), 1u) << o.lastMessage();
        EXPECT_EQ(o.lastMessage(), k.message);
        EXPECT_NE(o.s.exchangeArea, before) << "results were cleared before the refusal";
    }
}

TEST(Check, CorrectionDialogAndItsCancel)
{
    Opened o;  // 2/1 passes on a medium-only plate: R, P and the 1-2 formula
    o.s.heatBalance.companyName = "岫川热工设备";
    o.pack("BR0.5", 0, 41, 0, 2, 1);
    o.dialogs.correctionAnswers = {std::nullopt};
    EXPECT_FALSE(o.check().done) << "a cancel on the first check leaves no factor";
    EXPECT_EQ(o.lastMessage(), msg::kNoCorrectionFactor);
    o.dialogs.correctionAnswers = {std::string("0.9")};
    ASSERT_TRUE(o.check().done) << o.lastMessage();
    EXPECT_EQ(o.s.deltaTCorrection, 0.9f);
    o.dialogs.correctionAnswers = {std::nullopt};
    ASSERT_TRUE(o.check().done) << "a later cancel keeps the factor";
    EXPECT_EQ(o.s.deltaTCorrection, 0.9f);
    EXPECT_EQ(o.dialogs.corrections.size(), 3u);
}

TEST(Check, WallWarningOfCircuit2AndDegenerateDutiesEnd)
{
    // A circuit-2 medium whose samples end at 78 ℃, heated to 76 ℃ by water
    // at 120 ℃: its wall lies above the last sample.
    const auto limited = [](test::SeedReferenceData& data, float top, float muTop) {
        for (float t : {0.0f, 20.0f, 40.0f, 60.0f}) {
            MediumSample m;
            m.name = "导热液";
            m.phase = kPhaseLiquid;
            m.temperature = t;
            m.density = 1000 - t;
            m.viscosity = 1.8f - 0.016f * t;
            m.specificHeat = 3.6f;
            m.conductivity = 0.45f;
            data.media.rows.push_back(m);
        }
        MediumSample last = data.media.rows.back();
        last.temperature = top;
        last.viscosity = muTop;
        data.media.rows.push_back(last);
    };
    test::SeedReferenceData data;
    limited(data, 78, 0.60f);
    HeatBalanceCase b;
    b.conditionCount = 5;
    b.companyName = "澜拓换热设备";
    b.outletTemp2 = 76;
    RecordingDialogs dialogs;
    LoadMedium1(b, "水", data);
    LoadMedium2(b, "导热液", data);
    ASSERT_TRUE(RunHeatBalance(b, DefaultConditions(), false, dialogs).done) << dialogs.messages.back().text;
    SelectionCase s = *HandOver(b, 0, dialogs);
    const SelectionLists lists = OpenSelection(s, data, dialogs);
    s.plateMaterial = "316L";
    s.gasketMaterial = "EPDM";
    s.modelName = "BKB0.6";
    s.plateCountMedium = 41;
    s.passes1 = s.passes2 = 1;
    const CheckResult r = RunCheck(s, true, data, dialogs);
    ASSERT_TRUE(r.done) << (dialogs.messages.empty() ? "" : dialogs.messages.back().text);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, msg::kWallOutOfRange2);
    EXPECT_GT(s.margin, -100) << "the results stand";
    (void)lists;

    // Samples that end at 62 ℃ with a steep last segment, against water at
    // 180 ℃: extrapolated to the wall the viscosity turns negative; the check
    // refuses instead of iterating without end.
    test::SeedReferenceData steep;
    limited(steep, 62, 0.02f);
    b = HeatBalanceCase{};
    b.conditionCount = 5;
    b.companyName = "澜拓换热设备";
    b.inletTemp1 = 180;
    b.outletTemp1 = 100;
    b.outletTemp2 = 61;
    LoadMedium1(b, "水", steep);
    LoadMedium2(b, "导热液", steep);
    ASSERT_TRUE(RunHeatBalance(b, DefaultConditions(), false, dialogs).done) << dialogs.messages.back().text;
    s = *HandOver(b, 0, dialogs);
    OpenSelection(s, steep, dialogs);
    s.plateMaterial = "316L";
    s.gasketMaterial = "EPDM";
    s.modelName = "BKB0.6";
    s.plateCountMedium = 41;
    s.passes1 = s.passes2 = 1;
    dialogs.messages.clear();
    const CheckResult refused = RunCheck(s, true, steep, dialogs);
    EXPECT_FALSE(refused.done);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, msg::kWallViscosityInvalid);
    EXPECT_LT(refused.wallIterations, 1000);
}

// A district-cooling substation: 30 % ethylene glycol 12 → 7 ℃ on circuit 1
// against chilled water 5 → 10 ℃. The design finds a pack; the check of
// that pack gives the design's margin and pressure drops, with the glycol's
// properties at its mean temperature.
TEST(Check, GlycolCircuitChecksTheDesignedPack)
{
    Opened o([](HeatBalanceCase& b) {
        b.mediumName1 = "乙二醇水溶液30%";
        b.flow1 = 50000;
        b.inletTemp1 = 12;
        b.outletTemp1 = 7;
        b.inletTemp2 = 5;
        b.outletTemp2 = 10;
        b.allowedPressureDrop1 = b.allowedPressureDrop2 = 60;
        b.marginPercent = 10;
    });
    EXPECT_NEAR(o.s.heatBalance.liquidViscosity1, 3.04, 0.01) << "30 % ethylene glycol at 9.5 ℃";
    EXPECT_NEAR(o.s.heatBalance.liquidDensity1, 1042, 1);
    o.s.modelName = "BR1.0";
    const DesignResult designed = RunDesign(o.s, true, o.data, o.dialogs);
    ASSERT_TRUE(designed.done) << o.lastMessage();
    const SelectionCase design = o.s;
    EXPECT_GT(design.margin, 10);
    EXPECT_LT(design.pressureDrop1, 60);
    EXPECT_LT(design.pressureDrop2, 60);

    o.dialogs.messages.clear();
    ASSERT_TRUE(o.check().done) << o.lastMessage();
    EXPECT_EQ(o.s.margin, design.margin);
    EXPECT_EQ(o.s.pressureDrop1, design.pressureDrop1);
    EXPECT_EQ(o.s.pressureDrop2, design.pressureDrop2);
    EXPECT_EQ(o.s.kFouled, design.kFouled);
}
