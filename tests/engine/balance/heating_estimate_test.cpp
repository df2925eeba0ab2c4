/*
 * Derives a heat load from floor area and building type; for 民用住宅 an area of 20000 gives 1200, or
 * 0.06 per unit.
 */
#include "balance/HeatingEstimate.h"

#include <gtest/gtest.h>

using namespace kordel;

TEST(HeatingEstimate, FloorAreaTimesHeatingIndex)
{
    EXPECT_EQ(EstimatedHeatLoad(1000, BuildingTypeIndex("商店"), 0), 75);
    EXPECT_EQ(EstimatedHeatLoad(20000, BuildingTypeIndex("民用住宅"), 0), 1200);
    EXPECT_EQ(BuildingTypeIndex("住宅"), -1);
    EXPECT_EQ(EstimatedHeatLoad(1000, -1, 42), 42) << "no selection keeps the heat load";
}
