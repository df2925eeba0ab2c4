/*
 * Carries one heat balance through the hand-over into a plate selection. CalculateAllowed refuses
 * until the balance is done, HandOver turns volume flows into mass flows and shares them among the
 * units, and BuildCircuits fills both circuits from the result. One case and one message recorder
 * serve throughout, so later steps rely on values set earlier.
 */
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "selection/HandOver.h"
#include "selection/SelectionOpening.h"

#include <gtest/gtest.h>

using namespace kordel;
using LD = long double;

TEST(HandOver, FlowsInKilogramsPerHourAndPerUnit)
{
    RecordingDialogs dialogs;
    HeatBalanceCase b;
    EXPECT_FALSE(CalculateAllowed(b, dialogs));
    EXPECT_EQ(dialogs.messages.at(0).text, "请先进行热平衡");

    b.balanceDone = true;
    b.inletPhase1 = kPhaseCodeGas;
    b.flowUnit1 = kFlowUnitCubicMetre;
    b.flow1 = 2;
    b.gasDensity1 = 3;
    // Far from the gas density, so that a wrong pick shows: 2 × 3 gives 6, while 2 × 950 would
    // give 1900.
    b.liquidDensity1 = 950;
    b.flowUnit2 = kFlowUnitCubicMetre;
    b.flow2 = 10;
    b.liquidDensity2 = 980;
    b.heatLoad = 600;
    b.unitsInSeries = 2;
    b.unitsInParallel = 3;
    b.marginPercent = 10;
    ASSERT_TRUE(CalculateAllowed(b, dialogs));
    auto s = HandOver(b, 1'800'000'000, dialogs);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->heatBalance.flow1, 6) << "a vapour flow by the vapour density";
    EXPECT_EQ(s->heatBalance.flow2, 9800);
    EXPECT_EQ(s->massFlowPerUnit1, 2);
    EXPECT_FLOAT_EQ(s->massFlowPerUnit2, 9800.0f / 3);
    EXPECT_EQ(s->heatBalance.marginPercent, static_cast<float>(LD(10) + LD(0.01)));
    EXPECT_EQ(s->margin, 0) << "the selection's own margin keeps its default";
    EXPECT_EQ(s->date, 1'800'000'000);
    EXPECT_EQ(s->heatBalance.inletPhase1, kPhaseCodeGas);
    EXPECT_EQ(s->plateThickness, 0.6f);
    EXPECT_EQ(s->designUnit, "Veltran");

    BuildCircuits(*s);
    // 600 / (2 in series × 3 in parallel) = 100, whereas the flow splits only among the parallel
    // units: 6 / 3 = 2.
    EXPECT_EQ(s->circuit1.heatLoadPerUnit, 100) << "a sixth of the load";
    EXPECT_EQ(s->circuit2.heatLoadPerUnit, 100);
    EXPECT_EQ(s->circuit1.massFlowPerUnit, 2) << "a third of the flow";
    EXPECT_EQ(s->circuit1.inletPhase, kPhaseCodeGas);
    EXPECT_EQ(s->circuit2.inletPhase, kPhaseCodeLiquid);

    b.unitsInParallel = 0;
    EXPECT_FALSE(HandOver(b, 0, dialogs).has_value());
    // Earlier messages stay in the recorder, so the newest is read from the back.
    EXPECT_EQ(dialogs.messages.back().text, msg::kUnitCountsPositive);
}
