#include "SeedDuties.h"
#include "SeedReferenceData.h"
#include "selection/DesignFixture.h"

#include "common/Messages.h"
#include "selection/Design.h"
#include "selection/SelectionHandlers.h"
#include "selection/SheetGeneration.h"
#include "thermal/Correlations.h"
#include "thermal/FlowDivisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>

using namespace kordel;
using LD = long double;

namespace {

constexpr const char* kCompany = test::kSeedCompany;

using Duty = std::function<void(HeatBalanceCase&)>;
using test::Rows;

constexpr auto& steam = test::SteamDuty;
using test::Designed;
using test::seedRow;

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

// ---- The chosen pack, checked again ----------------------------------------------------

// For one duty per search the chosen pack passes the check's arrangement
// rules and keeps its counts and passes (and its exchange area, except when
// a single-phase mixed pack's odd-count rule added plates after the area was
// taken). The other figures differ by what the design leaves out: the
// wall-viscosity correction and, condensing, the fine film search.
TEST(Design, ChosenPackPassesTheCheck)
{
    struct Case {
        const char* name;
        const char* model;
        Duty duty;
    } const cases[] = {
        {"single-phase wide/narrow", "BKB0.6", {}},
        {"condensing wide/narrow", "BKB0.6", steam},
        {"condensing mixed", "BR0.5", steam},
        {"single-phase mixed", "BR1.0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Designed d(c.duty);
        const DesignResult r = d.design(c.model);
        ASSERT_TRUE(r.done) << d.lastMessage();
        const SelectionCase designed = d.beforeCheck ? *d.beforeCheck : d.s;
        SelectionCase checked = designed;
        RecordingDialogs dialogs;
        const CheckResult k = RunCheck(checked, true, d.data, dialogs);
        ASSERT_TRUE(k.done) << (dialogs.messages.empty() ? "" : dialogs.messages.back().text);
        EXPECT_EQ(checked.plateCountHigh, designed.plateCountHigh);
        EXPECT_EQ(checked.plateCountMedium, designed.plateCountMedium);
        EXPECT_EQ(checked.plateCountLow, designed.plateCountLow);
        EXPECT_EQ(checked.passes1, designed.passes1);
        EXPECT_EQ(checked.passes2, designed.passes2);
        EXPECT_GE(checked.exchangeArea, designed.exchangeArea);
        if (checked.arrangementType != HighLow || checked.circuit1.inletPhase == kPhaseCodeGas) {
            EXPECT_FLOAT_EQ(checked.exchangeArea, designed.exchangeArea);
        }
        EXPECT_FLOAT_EQ(checked.portVelocity1, designed.portVelocity1);
        EXPECT_FLOAT_EQ(checked.portVelocity2, designed.portVelocity2);
        if (checked.arrangementType != HighLow) {
            // The same channel velocities and pressure drops; the coefficient
            // differs by the wall correction (and the film search).
            EXPECT_FLOAT_EQ(checked.channelVelocity1, designed.channelVelocity1);
            EXPECT_FLOAT_EQ(checked.channelVelocity2, designed.channelVelocity2);
            EXPECT_FLOAT_EQ(checked.pressureDrop2, designed.pressureDrop2);
            EXPECT_NEAR(checked.kFouled, designed.kFouled, 0.15 * designed.kFouled);
            EXPECT_EQ(d.dialogs.messages.size(), 0u) << d.lastMessage();
        } else {
            // The design ran that check itself and shows its results.
            EXPECT_EQ(d.s.exchangeArea, checked.exchangeArea);
            EXPECT_EQ(d.s.margin, checked.margin);
            EXPECT_EQ(d.s.kFouled, checked.kFouled);
        }
    }
}

// BR0.5 is listed by both seed companies with other plates: 澜拓's has 高,
// 中 and 低 rows and 150 mm ports, 岫川's a single 中 row and 125 mm ports.
// Each company's design, check and sheet read its own rows, wherever they
// stand in the table: the plate model editor's save puts a company's rows
// at its end.
TEST(SharedModelName, EachCompanyDesignsChecksAndPrintsItsOwnRows)
{
    struct Company {
        const char* name;
        std::int32_t type;
        float port;
        float mediumEuC;  // Eu_C of its 中 row
    } const companies[] = {
        {"澜拓换热设备", HighLow, 150, 429.3f},
        {"岫川热工设备", MediumOnly, 125, 514.5f},
    };
    for (const Company& co : companies) {
        for (const bool steamDuty : {false, true}) {
            std::vector<std::vector<float>> results;
            for (const bool ownRowsLast : {false, true}) {
                SCOPED_TRACE(std::string(co.name) + (steamDuty ? " steam" : " water") +
                             (ownRowsLast ? ", its rows last" : ""));
                Designed d(
                    [&](HeatBalanceCase& b) {
                        if (steamDuty)
                            steam(b);
                        b.companyName = co.name;
                    },
                    [&](test::SeedReferenceData& data) {
                        if (ownRowsLast)
                            std::stable_partition(data.plates.rows.begin(), data.plates.rows.end(),
                                                  [&](const PlateModel& r) { return r.manufacturer != co.name; });
                    });
                ASSERT_TRUE(d.design("BR0.5").done) << d.lastMessage();
                EXPECT_EQ(d.s.arrangementType, co.type);
                EXPECT_EQ(d.s.modelMedium.euC, co.mediumEuC);
                EXPECT_EQ(d.s.modelMedium.nozzleDiameter1, co.port);
                RecordingDialogs dialogs;
                ASSERT_TRUE(RunCheck(d.s, true, d.data, dialogs).done);
                SheetData view;
                ASSERT_TRUE(GenerateSheet(d.s, "BR0.5", true, 0, d.data, view));
                EXPECT_EQ(view.sheetCase.portDiameter1, co.port);
                EXPECT_EQ(view.sheetCase.portDiameter2, co.port);
                const SelectionCase& s = d.s;
                results.push_back({s.plateCountHigh, s.plateCountMedium, s.plateCountLow, s.passes1, s.passes2,
                                   s.exchangeArea, s.requiredArea, s.margin, s.kFouled, s.pressureDrop1,
                                   s.pressureDrop2, s.portVelocity1, s.portVelocity2});
            }
            EXPECT_EQ(results.front(), results.back()) << co.name << ": the table order changes no result";
        }
    }
}

// ---- Refusals and the searches' guards --------------------------------------------------

TEST(Design, RefusalsLeaveTheDialog)
{
    // A plate limit beyond what any frame holds is refused with the plate
    // data, before the search could reach the float counts' limit.
    const std::string bigLimit = std::string(msg::kImplausiblePlateDataBegin) + "TBIG" +
                                 msg::kImplausiblePlateDataMiddle + "最多板片数" + msg::kImplausiblePlateDataEnd;
    struct Case {
        const char* name;
        Duty duty;
        std::function<void(Designed&)> setup;
        const char* model;
        const char* message;
    } const cases[] = {
        {"no model", {}, [](Designed& d) { d.s.plateMaterial.clear(); }, "", msg::kSelectModel},
        {"no plate material", {}, [](Designed& d) { d.s.plateMaterial.clear(); }, "BKB0.6", msg::kSelectPlateMaterial},
        {"no gasket", {}, [](Designed& d) { d.s.gasketMaterial.clear(); }, "BKB0.6", msg::kSelectGasketMaterial},
        {"an unknown model", {}, {}, "XX9", msg::kOtherArrangement},
        // The condensing mixed search sizes its smallest pack from circuit
        // 2's allowed pressure drop, which must be positive.
        {"no allowed drop on circuit 2", [](HeatBalanceCase& b) { steam(b); b.allowedPressureDrop2 = 0; }, {}, "BR0.5",
         msg::kDesignNoAllowedPressureDrop2},
        // Condensation ending above the saturation temperature: no log-mean
        // difference of the zones.
        {"zones without a difference", steam, [](Designed& d) { d.s.heatBalance.saturationTemp1 = 40; }, "BKB0.6",
         msg::kInvalidZones},
        {"mixed zones without a difference", steam, [](Designed& d) { d.s.heatBalance.saturationTemp1 = 40; },
         "BR0.5", msg::kInvalidZones},
        {"a plate limit beyond whole float counts", {}, {}, "TBIG", bigLimit.c_str()},
        {"a plate without flow area", {}, {}, "TZERO", msg::kIncompletePlateData},
    };
    const Rows rows = [](test::SeedReferenceData& data) {
        PlateModel big = seedRow(data, "BR0.12", kEqualChannel, kMediumResistance, "TBIG");
        big.maxPlateCount = 1e9f;
        PlateModel zero = seedRow(data, "BR0.12", kEqualChannel, kMediumResistance, "TZERO");
        zero.channelFlowArea = 0;
        data.plates.rows.insert(data.plates.rows.end(), {big, zero});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Designed d(c.duty, rows);
        ModelSelect(d.s, c.model, d.data);
        d.s.modelName = c.model;
        if (c.setup)
            c.setup(d);
        d.s.plateCountMedium = 7;
        d.s.exchangeArea = 123;
        const DesignResult r = RunDesign(d.s, true, d.data, d.dialogs);
        EXPECT_FALSE(r.done);
        EXPECT_FALSE(r.refresh);
        EXPECT_EQ(d.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(d.s.plateCountMedium, 0) << "the results were cleared first";
        EXPECT_EQ(d.s.exchangeArea, 0);
    }
}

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

// ---- The flow divisions of a search ------------------------------------------------------

// The remembered divisions give DistributeFlow's results value for value:
// velocities, status and evaluation count, whatever the order of the packs.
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
                for (int i = 0; i < 150; ++i) {
                    const float b = 0.05f + 0.01f * pick(4);
                    const PerClass channels{pick(12), pick(6), pick(6)};
                    const float g = 1000 + 200 * pick(60);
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

namespace {

// Designs the case's mixed model "TMIX" with every pack rated and with the
// proof from the first pack on, and compares what the dialog would show:
// the same outcome, messages, pack and (when shown) every field, bit for bit.
std::pair<DesignResult, DesignResult> bothSearches(Designed& d)
{
    ModelSelect(d.s, "TMIX", d.data);
    d.s.modelName = "TMIX";
    SelectionCase full = d.s, bounded = d.s;
    RecordingDialogs fullDialogs, boundedDialogs;
    const DesignResult a = RunDesign(full, true, d.data, fullDialogs, {}, MixedSearch::Exhaustive);
    const DesignResult b = RunDesign(bounded, true, d.data, boundedDialogs, {}, MixedSearch::BoundedFromFirstPack);
    EXPECT_EQ(a.done, b.done);
    EXPECT_EQ(a.refresh, b.refresh);
    EXPECT_EQ(a.checkRun, b.checkRun);
    EXPECT_EQ(fullDialogs.messages.size(), boundedDialogs.messages.size());
    for (std::size_t m = 0; m < std::min(fullDialogs.messages.size(), boundedDialogs.messages.size()); ++m)
        EXPECT_EQ(fullDialogs.messages[m].text, boundedDialogs.messages[m].text);
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (const auto& [x, y] : {std::pair{full.plateCountHigh, bounded.plateCountHigh},
                               {full.plateCountMedium, bounded.plateCountMedium},
                               {full.plateCountLow, bounded.plateCountLow},
                               {full.passes1, bounded.passes1},
                               {full.exchangeArea, bounded.exchangeArea}})
        EXPECT_TRUE(same(x, y)) << x << " vs " << y;
    // The dialog shows the fields after the check of a chosen pack, and
    // after a search that found none (those of the last pack rated).
    if (a.refresh) {
        for (const auto& [x, y] :
             {std::pair{full.channelVelocity1, bounded.channelVelocity1},
              {full.channelVelocity2, bounded.channelVelocity2}, {full.pressureDrop1, bounded.pressureDrop1},
              {full.pressureDrop2, bounded.pressureDrop2}, {full.kFouled, bounded.kFouled},
              {full.kClean, bounded.kClean}, {full.requiredArea, bounded.requiredArea},
              {full.margin, bounded.margin}, {full.lmtd, bounded.lmtd},
              {full.deltaTCorrection, bounded.deltaTCorrection}, {full.portVelocity1, bounded.portVelocity1},
              {full.portVelocity2, bounded.portVelocity2}})
            EXPECT_TRUE(same(x, y)) << x << " vs " << y;
    }
    EXPECT_FALSE(a.endedByProof);
    return {a, b};
}

// A mixed model of the seed rows of `base`, each class limited to `limit` plates.
Rows mixedModel(const std::string& base, float limit)
{
    return [=](test::SeedReferenceData& data) {
        for (const char* cls : {kHighResistance, kMediumResistance, kLowResistance}) {
            PlateModel row = seedRow(data, base, kEqualChannel, cls, "TMIX");
            row.maxPlateCount = limit;
            data.plates.rows.push_back(row);
        }
    };
}

}  // namespace

TEST(DesignMixed, TheProofEndsSearchesWithoutChangingTheirPack)
{
    std::mt19937_64 rng(20261218);
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const auto pick = [&](std::initializer_list<float> v) {
        return *(v.begin() + std::uniform_int_distribution<int>(0, static_cast<int>(v.size()) - 1)(rng));
    };
    const char* const models[] = {"BR0.3", "BR0.5", "BR1.0"};
    int compared = 0, ended = 0, endedWithPack = 0;
    for (int i = 0; i < 150; ++i) {
        const bool vapour = i % 3 == 0;
        const std::string base = models[i % 3];
        const float limit = vapour ? pick({15, 21, 31}) : pick({21, 41, 61, 81});
        const Rows rows = mixedModel(base, limit);
        const float flow = static_cast<float>(std::exp(uniform(std::log(vapour ? 300.0 : 3000.0),
                                                               std::log(vapour ? 30000.0 : 600000.0))));
        const float margin = pick({0, 10, 30, 60, 150});
        const float fouling = pick({0, 5e-5f, 2e-4f, 1e-3f});
        const float drop1 = pick({10, 30, 50, 100}), drop2 = pick({10, 30, 50, 100});
        const Duty duty = [&](HeatBalanceCase& b) {
            if (vapour)
                steam(b);
            b.flow1 = flow;
            b.marginPercent = margin;
            b.foulingFactor2 = fouling;
            b.allowedPressureDrop1 = drop1;
            b.allowedPressureDrop2 = drop2;
        };
        std::unique_ptr<Designed> d;
        try {
            d = std::make_unique<Designed>(duty, rows);
        } catch (const std::runtime_error&) {
            continue;  // the duty does not balance
        }
        SCOPED_TRACE("duty " + std::to_string(i) + (vapour ? " condensing" : " single-phase") + " on " + base +
                     " limited to " + std::to_string(limit));
        ++compared;
        const auto [a, b] = bothSearches(*d);
        if (b.endedByProof) {
            ++ended;
            endedWithPack += a.checkRun ? 1 : 0;
        }
    }
    EXPECT_GT(compared, 80);
    EXPECT_GT(ended, 10);
    EXPECT_GT(endedWithPack, 0);
    std::printf("compared %d, ended early %d, of which with a pack %d\n", compared, ended, endedWithPack);
}

// Steam let in at its outlet temperature, above saturation: the condensing
// load the balance takes exceeds the duty, so the bound cannot weigh
// margins and weighs the pressure drops alone. With no pressure drop
// allowed on the steam side every pack is dropped, and the proof ends the
// search; with a fouling factor of 1 nothing is proved, and the search
// runs its course. Either way the result is that of the whole search.
// Searches under allowed pressure drops of zero or less (no pack drop lies
// below them) or tight ones, which every pack of many totals exceeds, by a
// little for the largest: the proofs end them, and the last packs are rated
// as the whole search would rate them, so they show the same outcome and
// fields as the search that rates every pack.
TEST(DesignMixed, SearchesWithEveryPackBeyondALimitShowWhatEveryPackRatedShows)
{
    struct Case {
        const char* name;
        bool vapour;
        float drop1, drop2;
        bool nothingAllowed;  // no pack drop lies below one of the limits
    } const cases[] = {
        {"water, nothing allowed on circuit 1", false, 0, 50, true},
        {"water, nothing allowed on circuit 2", false, 50, 0, true},
        {"water, a negative allowance on circuit 2", false, 100, -5, true},
        {"water, nothing allowed on either", false, 0, 0, true},
        {"steam, nothing allowed on circuit 1", true, 0, 50, true},
        {"water, half a kilopascal", false, 0.5f, 0.5f, false},
        {"water, one kilopascal on circuit 1", false, 1, 100, false},
        {"steam, one kilopascal on circuit 1", true, 1, 100, false},
        {"steam, two kilopascals on circuit 1", true, 2, 100, false},
        {"steam, five kilopascals on circuit 1", true, 5, 100, false},
    };
    int searched = 0, ended = 0;
    for (const Case& c : cases) {
        for (float flow : {300.0f, 1000.0f, 3000.0f, 8000.0f}) {
            SCOPED_TRACE(std::string(c.name) + ", flow " + std::to_string(flow));
            const Duty duty = [&](HeatBalanceCase& b) {
                if (c.vapour)
                    steam(b);
                b.flow1 = flow;
                b.allowedPressureDrop1 = c.drop1;
                b.allowedPressureDrop2 = c.drop2;
            };
            Designed d(duty, mixedModel(c.vapour ? "BR0.5" : "BR0.3", 61));
            const auto [a, b] = bothSearches(d);
            if (a.candidates == 0)
                continue;  // the smallest pack is beyond the plate limit
            ++searched;
            if (c.nothingAllowed) {
                EXPECT_TRUE(b.endedByProof);
            }
            if (b.endedByProof) {
                ++ended;
                EXPECT_LE(b.candidates, a.candidates);
            }
        }
    }
    EXPECT_GE(searched, 30);
    EXPECT_GE(ended, 20);
}

// Fouling so large that no film could make up for it: the coefficient of
// every pack lies below 1/(fouling + wall), and the searches end on that
// alone, showing what the search that rates every pack shows.
TEST(DesignMixed, FoulingNoFilmOutweighsEndsTheSearch)
{
    struct Case {
        const char* name;
        bool vapour;
        float fouling1, fouling2, margin;
        bool ends;
    } const cases[] = {
        {"water, fouling 1 on circuit 2", false, 0, 1, 0, true},
        {"water, fouling 1 on circuit 1", false, 1, 0, 10, true},
        {"water, fouling 0.01", false, 0, 0.01f, 0, true},
        {"water, fouling 0.001 and a large target", false, 0.001f, 0, 150, false},
        {"steam, fouling 1 on circuit 2", true, 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        for (float flow : {2000.0f, 8000.0f}) {
            SCOPED_TRACE(std::string(c.name) + ", flow " + std::to_string(flow));
            const Duty duty = [&](HeatBalanceCase& b) {
                if (c.vapour)
                    steam(b);
                b.flow1 = flow;
                b.foulingFactor1 = c.fouling1;
                b.foulingFactor2 = c.fouling2;
                b.marginPercent = c.margin;
            };
            Designed d(duty, mixedModel(c.vapour ? "BR0.5" : "BR0.3", 61));
            const auto [a, b] = bothSearches(d);
            if (a.candidates == 0)
                continue;  // the smallest pack is beyond the plate limit
            if (c.ends) {
                EXPECT_FALSE(a.checkRun);
                EXPECT_TRUE(b.endedByProof);
                EXPECT_LE(b.candidates, a.candidates);
            }
        }
    }
}

TEST(DesignMixed, ACondensingLoadAboveTheDutyLeavesThePressureDropsToTheProof)
{
    const auto superheated = [](float allowed1, float fouling2) {
        return [=](HeatBalanceCase& b) {
            steam(b);
            b.workingPressure1 = 0.1f;
            b.inletTemp1 = b.outletTemp1 = 104.6f;
            b.flow1 = 2000;
            b.allowedPressureDrop1 = allowed1;
            b.foulingFactor2 = fouling2;
        };
    };
    {
        Designed d(superheated(0, 0), mixedModel("BR0.5", 61));
        ASSERT_GT(d.s.heatBalance.condensingLoad1, d.s.heatBalance.heatLoad);
        const auto [a, b] = bothSearches(d);
        EXPECT_FALSE(a.done);
        EXPECT_TRUE(b.endedByProof);
        EXPECT_LT(b.candidates, a.candidates / 10);
    }
    {
        Designed d(superheated(50, 1), mixedModel("BR0.5", 61));
        const auto [a, b] = bothSearches(d);
        EXPECT_FALSE(a.done);
    }
}

// A steam flow of 1e-30 kg/h underflows the two-phase pressure drops, so no
// flow division of a mixed pack can balance them: each ends as diverging
// after at most kMostDistributionSteps evaluations (not the tens of millions
// that kept such a design busy for seconds), and the design says so.
// Each search loop ends at its work limit with the design's message, and
// runs as before with a limit it does not reach: the plate counts of the
// searches over passes and of the condensing one, the packs of both mixed
// searches, and the minimum-count velocity search.
TEST(Design, EveryLoopStopsAtItsWorkLimit)
{
    struct Case {
        const char* name;
        const char* model;
        bool vapour;
        bool velocity;  // the velocity steps' limit, else the candidates'
    } const cases[] = {
        {"single-phase over passes", "BKB0.6", false, false},
        {"condensing, one pass", "BKB0.6", true, false},
        {"single-phase mixed packs", "BR0.5", false, false},
        {"condensing mixed packs", "BR0.5", true, false},
        {"single-phase minimum count", "BR0.5", false, true},
        {"condensing minimum count", "BR0.5", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Duty duty = [&](HeatBalanceCase& b) {
            if (c.vapour)
                steam(b);
        };
        const auto designed = [&](const DesignLimits& limits, Designed& d) {
            ModelSelect(d.s, c.model, d.data);
            d.s.modelName = c.model;
            return RunDesign(d.s, true, d.data, d.dialogs, {}, MixedSearch::Bounded, limits);
        };
        Designed free(duty);
        const DesignResult unlimited = designed({}, free);
        ASSERT_TRUE(unlimited.done) << free.lastMessage();
        const std::int64_t used = c.velocity ? unlimited.velocitySteps : unlimited.candidates;
        ASSERT_GT(used, 1);
        DesignLimits within, short_;
        (c.velocity ? within.velocitySteps : within.candidates) = used;
        (c.velocity ? short_.velocitySteps : short_.candidates) = used / 2;
        Designed enough(duty), stopped(duty);
        const DesignResult atLimit = designed(within, enough);
        EXPECT_TRUE(atLimit.done) << enough.lastMessage();
        EXPECT_EQ(enough.s.exchangeArea, free.s.exchangeArea);
        EXPECT_EQ(enough.texts(), free.texts());
        const DesignResult cut = designed(short_, stopped);
        EXPECT_FALSE(cut.done);
        EXPECT_EQ(stopped.lastMessage(), msg::kDesignTooMuchWork);
        EXPECT_LE(c.velocity ? cut.velocitySteps : cut.candidates, used / 2);
    }
}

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
