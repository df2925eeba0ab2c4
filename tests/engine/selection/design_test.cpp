#include "SeedDuties.h"
#include "SeedReferenceData.h"
#include "selection/DesignFixture.h"

#include "common/Messages.h"
#include "selection/Design.h"
#include "selection/SelectionHandlers.h"
#include "selection/SheetGeneration.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kordel;

using namespace kordel::test::design_cases;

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
