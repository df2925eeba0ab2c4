/*
 * Guards which quantities the user may prescribe for a heat balance, keeping tick boxes, condition
 * count and stored values in step.
 */
#include "balance/Conditions.h"

#include "common/Messages.h"

namespace kordel {

// Tells whether the other boxes already determine this one; its own state is not looked at. With
// both temperatures of circuit 1 and the heat load ticked, Flow1 overlaps.
bool Overlaps(const ConditionBoxes& b, Quantity box)
{
    using Q = Quantity;
    const bool circuit1 = b[Q::Flow1] && b[Q::InletTemp1] && b[Q::OutletTemp1];
    const bool circuit2 = b[Q::Flow2] && b[Q::InletTemp2] && b[Q::OutletTemp2];
    switch (box) {
    case Q::Flow1: return b[Q::OutletTemp1] && b[Q::InletTemp1] && b[Q::HeatLoad];
    case Q::InletTemp1: return b[Q::Flow1] && b[Q::OutletTemp1] && b[Q::HeatLoad];
    case Q::OutletTemp1: return b[Q::Flow1] && b[Q::InletTemp1] && b[Q::HeatLoad];
    case Q::Flow2: return b[Q::InletTemp2] && b[Q::OutletTemp2] && b[Q::HeatLoad];
    case Q::InletTemp2: return b[Q::Flow2] && b[Q::OutletTemp2] && b[Q::HeatLoad];
    case Q::OutletTemp2: return b[Q::Flow2] && b[Q::InletTemp2] && b[Q::HeatLoad];
    case Q::HeatLoad: return circuit1 || circuit2;
    }
    return false;
}

ConditionOutcome ClickCondition(ConditionBoxes& boxes, HeatBalanceCase& c, Quantity box, Dialogs& dialogs,
                                const std::function<bool()>& commitControls)
{
    if (Overlaps(boxes, box)) {
        boxes[box] = false;
        dialogs.warn(kWarningCaption, msg::kConditionsOverlap);
        return ConditionOutcome::Overlap;
    }
    // The box already shows its new state, so true means a fresh tick: the sixth is refused.
    if (c.conditionCount >= 5 && boxes[box]) {
        boxes[box] = false;
        dialogs.warn(kWarningCaption, msg::kConditionsLimit);
        return ConditionOutcome::Limit;
    }
    if (boxes[box]) {
        ++c.conditionCount;
        return ConditionOutcome::Ticked;
    }
    // Must precede the zeroing: when the commit fails, the tick returns with value and count
    // untouched.
    if (commitControls && !commitControls()) {
        boxes[box] = true;
        return ConditionOutcome::Kept;
    }
    ConditionQuantity(c, box) = 0;
    --c.conditionCount;
    return ConditionOutcome::Unticked;
}

}  // namespace kordel
