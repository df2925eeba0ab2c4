/*
 * Pins down which values in a plate model's columns count as plausible. The seed rows must pass as
 * they are; then one column at a time is overwritten in a good row, and ImplausiblePlateColumn
 * must name that column or return nothing. ImplausiblePlateData comes last, on lists of rows,
 * where the answer is a full message.
 */
#include "SeedReferenceData.h"

#include "selection/PlateLimits.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kordel;

TEST(PlateLimits, EverySeedRowIsAcceptedAndEachColumnHasItsRange)
{
    test::SeedReferenceData data;
    for (const PlateModel& row : data.plateModels().rows)
        EXPECT_EQ(ImplausiblePlateColumn(row), std::nullopt) << row.model;

    const PlateModel sound = data.plateModels().rows.at(0);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        // A pointer to member lets one loop set a different column per case. Some limits are tried
        // from both sides: a maxPlateCount of 10000 passes and 10001 is refused.
        float PlateModel::*member;
        float value;
        const char* refused;  // nullptr: accepted
    } cases[] = {
        {&PlateModel::euC, nan, "Eu_C"},
        {&PlateModel::euC, 0, "Eu_C"},
        {&PlateModel::euC, 999999, nullptr},
        {&PlateModel::euC, 1e6f, "Eu_C"},
        {&PlateModel::nuC, -0.3f, "Nu_C"},
        {&PlateModel::nuM, nan, "Nu_m"},
        {&PlateModel::nuM, 3, nullptr},
        {&PlateModel::euM, -3, nullptr},
        {&PlateModel::euM, 3e38f, "Eu_m"},
        {&PlateModel::euM, -inf, "Eu_m"},
        {&PlateModel::channelFlowArea, 0, nullptr},  // left to the incomplete-data rules
        {&PlateModel::channelFlowArea, -0.001f, "单道流通面积"},
        {&PlateModel::equivalentDiameter, 0.5f, "当量直径"},
        {&PlateModel::nozzleDiameter2, 2001, "接管直径2"},
        {&PlateModel::maxPlateCount, 10000, nullptr},
        {&PlateModel::maxPlateCount, 10001, "最多板片数"},
        {&PlateModel::plateArea, inf, "单板面积"},
        {&PlateModel::plateWidth, nan, "板片宽度"},
        {&PlateModel::plateWidth, -5, nullptr},  // not rated: any finite number
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps the bad value of an earlier case from being the one
        // reported.
        PlateModel row = sound;
        row.*c.member = c.value;
        const auto refused = ImplausiblePlateColumn(row);
        if (c.refused)
            EXPECT_EQ(refused, std::optional<std::string>(c.refused)) << c.value;
        else
            EXPECT_EQ(refused, std::nullopt) << c.value;
    }

    PlateModel poisoned = sound;
    poisoned.euC = nan;
    // The bad row stands second, so a check of the first row alone would miss it.
    EXPECT_EQ(ImplausiblePlateData({sound, poisoned}, "BR0.3"),
              std::optional<std::string>("板型BR0.3的参数Eu_C不是有效数值或超出板片可能的范围,无法计算"));
    EXPECT_EQ(ImplausiblePlateData({sound}, "BR0.3"), std::nullopt);
}
