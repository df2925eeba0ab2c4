#include "balance/Conditions.h"
#include "common/Dialogs.h"

#include <gtest/gtest.h>

using namespace kordel;

TEST(ConditionRule, OverlapBeforeCountAndUntickingZeroes)
{
    using Q = Quantity;
    HeatBalanceCase c;
    c.conditionCount = 5;
    ConditionBoxes boxes = DefaultConditions();
    RecordingDialogs dialogs;
    const auto click = [&](Q q) {
        boxes[q] = !boxes[q];
        return ClickCondition(boxes, c, q, dialogs, [] { return true; });
    };

    // At start the heat load overlaps with circuit 1, flow 2 hits the limit.
    EXPECT_EQ(click(Q::HeatLoad), ConditionOutcome::Overlap);
    EXPECT_FALSE(boxes[Q::HeatLoad]);
    EXPECT_EQ(click(Q::Flow2), ConditionOutcome::Limit);
    EXPECT_FALSE(boxes[Q::Flow2]);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, "参数条件重叠");
    EXPECT_EQ(dialogs.messages[1].text, "参数条件仅限于5条");

    // Untick outlet 2 (its quantity becomes 0), tick flow 2: accepted. The
    // heat-load box then overlaps, because circuit 1 is complete.
    bool committed = false;
    // A commit that fails keeps the box ticked and the quantity as it was.
    boxes[Q::OutletTemp2] = false;
    const float outlet2 = c.outletTemp2;
    EXPECT_EQ(ClickCondition(boxes, c, Q::OutletTemp2, dialogs, [] { return false; }), ConditionOutcome::Kept);
    EXPECT_TRUE(boxes[Q::OutletTemp2]);
    EXPECT_EQ(c.outletTemp2, outlet2);
    EXPECT_EQ(c.conditionCount, 5);
    boxes[Q::OutletTemp2] = false;
    EXPECT_EQ(ClickCondition(boxes, c, Q::OutletTemp2, dialogs, [&] { return committed = true; }),
              ConditionOutcome::Unticked);
    EXPECT_TRUE(committed);
    EXPECT_EQ(c.outletTemp2, 0);
    EXPECT_EQ(c.conditionCount, 4);
    EXPECT_EQ(click(Q::Flow2), ConditionOutcome::Ticked);
    EXPECT_EQ(c.conditionCount, 5);
    EXPECT_EQ(click(Q::HeatLoad), ConditionOutcome::Overlap);
    EXPECT_EQ(dialogs.messages.back().text, "参数条件重叠");
}
