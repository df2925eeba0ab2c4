#include "selection/Condensing.h"
#include "thermal/PackFormulas.h"

#include <gtest/gtest.h>

using namespace kordel;

TEST(Condensing, CondensateComesFromTheHeatBalanceAndCircuitOne)
{
    SelectionCase c;
    c.heatBalance.condensateSpecificHeat1 = 4.22f;
    c.heatBalance.condensateDensity1 = 958;
    c.heatBalance.condensateViscosity1 = 0.282f;
    c.heatBalance.condensateConductivity1 = 0.683f;
    c.heatBalance.latentHeat1 = 2257;
    c.heatBalance.gasDensity1 = 99;  // the copy's vapour density is not the one used
    c.circuit1.gasDensity = 0.598f;
    const CondensateProperties p = CondensateOf(c);
    EXPECT_EQ(p.specificHeat, 4.22f);
    EXPECT_EQ(p.density, 958);
    EXPECT_EQ(p.viscosity, 0.282f);
    EXPECT_EQ(p.conductivity, 0.683f);
    EXPECT_EQ(p.latentHeat, 2257);
    EXPECT_EQ(p.vapourDensity, 0.598f);
}

// Steam at 143 ℃ condensing (90 % of the load) and subcooled to 90 ℃, water
// heated from 60 to 120 ℃: circuit 2 is at t_j where condensation ends.
TEST(Condensing, ZoneDifferencesByTheFlowArrangement)
{
    HeatBalanceCase b;
    b.inletTemp1 = 150;
    b.saturationTemp1 = 143;
    b.outletTemp1 = 90;
    b.inletTemp2 = 60;
    b.outletTemp2 = 120;
    b.heatLoad = 1000;
    b.condensingLoad1 = 900;

    // Counter-current: t_j = 120 − 60·0.9 = 66; ends 150 − 120, 143 − 66, 90 − 60.
    b.flowArrangement = 1;
    const CondensingZones counter = CondensingZoneDifferences(b);
    EXPECT_TRUE(counter.valid);
    EXPECT_EQ(counter.lm1, LogMean(30, 77));
    EXPECT_EQ(counter.lm2, LogMean(77, 30));

    // Co-current: the subcooled condensate leaves below the water's outlet.
    b.flowArrangement = 0;
    const CondensingZones co = CondensingZoneDifferences(b);
    EXPECT_FALSE(co.valid);
    EXPECT_EQ(co.lm1, 0);
    EXPECT_EQ(co.lm2, 0);
}
