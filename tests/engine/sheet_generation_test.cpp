/*
 * Checks the text helpers behind the sheet and then one full generation for a wide and narrow
 * model. GenerateSheet is first called without a model, which must fail and leave the view without
 * a sheet, and then with one on the same view, so the second call also shows that the refusal did
 * no lasting harm.
 */
#include "SeedReferenceData.h"

#include "selection/SheetGeneration.h"

#include <gtest/gtest.h>

using namespace kordel;

TEST(SheetGeneration, DesignationAndMediumTexts)
{
    EXPECT_EQ(Designation("BR0.5", 0.6f, 1.0f, 0, "E", 0), "BR0.5-1.00--E-Ⅰ");
    EXPECT_EQ(Designation("BR0.5", 1.6f, 1.0f, 120, "E", 6), "BR0.5-1.60-120-E-Ⅶ");
    // Equal numbers print as that number, 0.50; the index -1 prints a dash in place of a numeral.
    EXPECT_EQ(Designation("BR0.5", 0.5f, 0.5f, 120, "F", -1), "BR0.5-0.50-120-F--");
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
    s.providedArea = 12;
    // Unlike the 12 above, so a sheet filled from this field would fail the area check.
    s.exchangeArea = 11.4f;
    s.plateCountMedium = 21;
    s.remarks = "说明";
    s.date = 1'796'990'400;  // 2026-12-11 12:00 UTC: that day in every time zone from UTC-11 to UTC+11
    s.materials.gasketCode = "E";
    SheetData view;
    view.sheetBalance.companyName = "kept";
    view.sheetCase.propertyCorrection1 = 0.5f;

    ASSERT_FALSE(GenerateSheet(s, "", true, 0, data, view)) << "no model selected: nothing happens";
    EXPECT_EQ(view.hasSheet, 0);

    // With false, circuit 1 is marked 窄 and circuit 2 宽; the index 2 prints as Ⅲ.
    ASSERT_TRUE(GenerateSheet(s, "BKB0.6", false, 2, data, view));
    EXPECT_EQ(view.hasSheet, 1);
    EXPECT_EQ(view.sheetBalance.mediumName1, "水(气->液)(窄)") << "wide channel on circuit 2";
    EXPECT_EQ(view.sheetBalance.mediumName2, "水(液->液)(宽)");
    EXPECT_EQ(view.sheetBalance.companyName, "kept") << "fields the sheet does not copy keep their values";
    EXPECT_EQ(view.sheetBalance.latentHeat1, 2100);
    EXPECT_EQ(view.sheetCase.exchangeArea, 12) << "the provided area";
    EXPECT_EQ(view.sheetCase.designation, "BKB0.6-0.50-12-E-Ⅲ");
    // Looked up for the model, as the case holds no port diameter.
    EXPECT_EQ(view.sheetCase.portDiameter1, 150);
    EXPECT_EQ(view.sheetCase.singlePlateArea, 0.6f);
    EXPECT_EQ(view.sheetCase.heatBalance.flow1, 50000);
    EXPECT_EQ(view.sheetCase.remarks, "说明");
    EXPECT_EQ(view.sheetCase.propertyCorrection1, 0.5f) << "not copied";
    EXPECT_EQ(view.sheetCase.date, 0) << "not copied";
    EXPECT_EQ(view.dateText, "2026-12-11");
}
