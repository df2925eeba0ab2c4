/*
 * Checks the way from a selection to its printed sheet and back to a heat balance. GenerateSheet
 * copies a case into a SheetData, building the designation and the marked medium names;
 * FillBalanceFromSheet later strips those marks and recovers the inputs. The text helpers are
 * tested by themselves first, then the copy, then the round trip. The view is an in-out argument:
 * what generation does not copy survives in it, and the tests plant values to prove that.
 */
#include "SeedReferenceData.h"

#include "selection/SheetGeneration.h"
#include "selection/SheetReselection.h"

#include <utility>

#include <gtest/gtest.h>

using namespace kordel;

TEST(SheetGeneration, DesignationAndMediumTexts)
{
    // The larger of the two numbers is printed with two decimals, so 0.6 and 1.0 give 1.00 and the
    // next line's 1.6 and 1.0 give 1.60. An area of 0 leaves its place empty, and the index counts
    // from zero: 0 is Ⅰ, 6 is Ⅶ.
    EXPECT_EQ(Designation("BR0.5", 0.6f, 1.0f, 0, "E", 0), "BR0.5-1.00--E-Ⅰ");
    EXPECT_EQ(Designation("BR0.5", 1.6f, 1.0f, 120, "E", 6), "BR0.5-1.60-120-E-Ⅶ");
    // An index of -1 has no numeral and prints as a dash, hence the double dash at the end.
    EXPECT_EQ(Designation("BR0.5", 0.5f, 0.5f, 120, "F", -1), "BR0.5-0.50-120-F--");
    // The codes are inlet then outlet phase: 1 prints 液 and 0 prints 气.
    EXPECT_EQ(MediumText("水", 1, 1), "水(液->液)");
    EXPECT_EQ(MediumText("水", 0, 1), "水(气->液)");
    EXPECT_TRUE(IsWideNarrowName("BKB0.6"));
    EXPECT_FALSE(IsWideNarrowName("BR0.5"));
    EXPECT_FALSE(IsWideNarrowName("BB"));
}

TEST(SheetGeneration, CopiesIntoTheViewAndMarksTheChannels)
{
    test::SeedReferenceData data;
    SelectionCase s;
    s.heatBalance.mediumName1 = "水";
    s.heatBalance.mediumName2 = "水";
    s.heatBalance.flow1 = 50000;
    s.heatBalance.latentHeat1 = 2100;
    s.heatBalance.allowedPressureDrop1 = 60;
    s.circuit1.inletPhase = 0;
    s.modelName = "BKB0.6";
    // The two areas differ on purpose, so the checks below can tell which one reaches the sheet
    // and the designation.
    s.providedArea = 12;
    s.exchangeArea = 11.4f;
    s.plateCountMedium = 21;
    s.remarks = "说明";
    s.date = 1'796'990'400;  // 2026-12-11 12:00 UTC: that day in every time zone from UTC-11 to UTC+11
    s.materials.gasketCode = "E";
    SheetData view;
    // Planted before generation: assigning whole structures from the case would wipe these two
    // values.
    view.sheetBalance.companyName = "kept";
    view.sheetCase.propertyCorrection1 = 0.5f;

    ASSERT_FALSE(GenerateSheet(s, "", true, 0, data, view)) << "no model selected: nothing happens";
    EXPECT_EQ(view.hasSheet, 0);

    // The index 2 becomes the Ⅲ that ends the designation. The width mark is appended after the
    // phase mark, and SheetMediumName relies on that order when it strips them.
    ASSERT_TRUE(GenerateSheet(s, "BKB0.6", false, 2, data, view));
    EXPECT_EQ(view.hasSheet, 1);
    EXPECT_EQ(view.sheetBalance.mediumName1, "水(气->液)(窄)") << "wide channel on circuit 2";
    EXPECT_EQ(view.sheetBalance.mediumName2, "水(液->液)(宽)");
    EXPECT_EQ(view.sheetBalance.companyName, "kept") << "fields the sheet does not copy keep their values";
    EXPECT_EQ(view.sheetBalance.latentHeat1, 2100);
    EXPECT_EQ(view.sheetCase.exchangeArea, 12) << "the provided area";
    EXPECT_EQ(view.sheetCase.designation, "BKB0.6-0.50-12-E-Ⅲ");
    // The case sets neither port diameter nor plate area; both come from the model's reference
    // data.
    EXPECT_EQ(view.sheetCase.portDiameter1, 150);
    EXPECT_EQ(view.sheetCase.singlePlateArea, 0.6f);
    EXPECT_EQ(view.sheetCase.heatBalance.flow1, 50000);
    EXPECT_EQ(view.sheetCase.remarks, "说明");
    EXPECT_EQ(view.sheetCase.propertyCorrection1, 0.5f) << "not copied";
    EXPECT_EQ(view.sheetCase.date, 0) << "not copied";
    EXPECT_EQ(view.dateText, "2026-12-11");
}

// The sheet back into a heat balance: names without their marks, the inputs
// the sheet keeps, and the dialog's own values for what it does not.
TEST(SheetReselection, TakesBackWhatTheSheetKeeps)
{
    // Marks are taken off the end of the text only when complete. The (30%) inside a name stays, a
    // lone width mark leaves an empty name, and an unfinished phase mark is kept as part of the
    // name. The vapour flag follows the phase before the arrow.
    const struct {
        const char* text;
        const char* name;
        bool vapour;
    } names[] = {
        {"水(气->液)(宽)", "水", true},
        {"水(液->液)", "水", false},
        {"乙二醇水溶液(30%)(液->液)(窄)", "乙二醇水溶液(30%)", false},
        {"导热油(气->气)", "导热油", true},
        {"水", "水", false},
        {"(宽)", "", false},
        {"盐水(液->", "盐水(液->", false},
    };
    for (const auto& n : names) {
        const SheetMedium m = SheetMediumName(n.text);
        EXPECT_EQ(m.name, n.name) << n.text;
        EXPECT_EQ(m.vapourInlet, n.vapour) << n.text;
    }

    test::SeedReferenceData data;
    SelectionCase s;
    // Paired fields get different values for the two circuits, so swapping circuit 1 with circuit
    // 2 anywhere would fail a comparison below.
    HeatBalanceCase& h = s.heatBalance;
    h.companyName = "澜拓换热设备";
    h.mediumName1 = "水";
    h.mediumName2 = "乙二醇水溶液30%";
    h.flow1 = 2000;
    h.flow2 = 41000;
    h.flowUnit2 = kFlowUnitCubicMetre;  // the sheet holds kg/h whatever the dialog showed
    h.inletTemp1 = 170;
    h.outletTemp1 = 90;
    h.inletTemp2 = 60;
    h.outletTemp2 = 80;
    h.allowedPressureDrop1 = 30;
    h.workingPressure1 = 0.5f;
    h.workingPressure2 = 0.6f;
    h.foulingFactor1 = 0.00004f;
    h.foulingFactor2 = 0.00002f;
    h.liquidDensity1 = 950;
    h.liquidDensity2 = 1040;
    h.liquidSpecificHeat1 = 4.2f;
    h.liquidSpecificHeat2 = 3.7f;
    h.liquidConductivity1 = 0.68f;
    h.liquidConductivity2 = 0.5f;
    h.liquidViscosity1 = 0.3f;
    h.liquidViscosity2 = 1.2f;
    h.gasDensity1 = 2.6f;
    h.gasSpecificHeat1 = 2.1f;
    h.gasConductivity1 = 0.03f;
    h.gasViscosity1 = 0.015f;
    h.latentHeat1 = 2108;
    h.heatLoad = 1400;
    h.unitsInSeries = 2;
    h.unitsInParallel = 3;
    h.marginPercent = 15;
    // The inlet phase is set on the circuit, not in the balance, and shows on the sheet as 气 in
    // the name of medium 1.
    s.circuit1.inletPhase = kPhaseCodeGas;
    s.modelName = "BR0.5";
    s.providedArea = 12;
    s.plateCountMedium = 21;
    SheetData view;
    ASSERT_TRUE(GenerateSheet(s, "BR0.5", true, 0, data, view));
    view.sheetCase.heatBalance.flow2 = 41000;  // as a project file keeps it

    HeatBalanceCase fresh;
    // The untouched copy supplies the expected defaults, so the last checks do not depend on what
    // the numbers are.
    HeatBalanceCase c = fresh;
    FillBalanceFromSheet(view, c);
    EXPECT_EQ(c.mediumName1, "水");
    EXPECT_EQ(c.mediumName2, "乙二醇水溶液30%");
    EXPECT_EQ(c.inletPhase1, kPhaseCodeGas);
    // The first entry spells out std::pair so that the list's type can be deduced; the other
    // braces convert to it. Exact equality is right because the values should pass through
    // unchanged.
    for (const auto& [got, want] : {std::pair{c.flow1, 2000.0f}, {c.flow2, 41000.0f}, {c.inletTemp1, 170.0f},
                                    {c.outletTemp1, 90.0f}, {c.inletTemp2, 60.0f}, {c.outletTemp2, 80.0f},
                                    {c.workingPressure1, 0.5f}, {c.workingPressure2, 0.6f},
                                    {c.foulingFactor1, 0.00004f}, {c.foulingFactor2, 0.00002f},
                                    {c.liquidDensity1, 950.0f}, {c.liquidDensity2, 1040.0f},
                                    {c.liquidSpecificHeat1, 4.2f}, {c.liquidSpecificHeat2, 3.7f},
                                    {c.liquidConductivity1, 0.68f}, {c.liquidConductivity2, 0.5f},
                                    {c.liquidViscosity1, 0.3f}, {c.liquidViscosity2, 1.2f}, {c.gasDensity1, 2.6f},
                                    {c.gasSpecificHeat1, 2.1f}, {c.gasConductivity1, 0.03f},
                                    {c.gasViscosity1, 0.015f}, {c.latentHeat1, 2108.0f}, {c.heatLoad, 1400.0f},
                                    {c.unitsInSeries, 2.0f}, {c.unitsInParallel, 3.0f}})
        EXPECT_EQ(got, want);
    EXPECT_EQ(c.flowUnit1, kFlowUnitKgPerHour);
    EXPECT_EQ(c.flowUnit2, kFlowUnitKgPerHour);
    // Not in a project file: the fresh dialog's values.
    EXPECT_EQ(c.companyName, fresh.companyName);
    // The source case held 30 here and a margin of 15, and neither is to come through.
    EXPECT_EQ(c.allowedPressureDrop1, fresh.allowedPressureDrop1);
    EXPECT_EQ(c.marginPercent, fresh.marginPercent);
    EXPECT_EQ(c.flowArrangement, fresh.flowArrangement);
}
