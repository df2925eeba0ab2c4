#pragma once
// The rule of the balance-condition boxes: five of the seven quantities are
// given, never more, and never a set that fixes one quantity twice (a whole
// circuit and the heat load).

#include "balance/HeatBalance.h"

#include <array>
#include <functional>

namespace kordel {

// The three boxes whose joint ticking makes a box overlap. The heat-load box
// overlaps with either whole circuit.
bool Overlaps(const ConditionBoxes& boxes, Quantity box);

enum class ConditionOutcome {
    Ticked,     // accepted: the edit becomes writable
    Unticked,   // the quantity was set to 0 and the edit is read-only
    Overlap,    // refused with "参数条件重叠", box unticked again
    Limit,      // refused with "参数条件仅限于5条", box unticked again
    Kept,       // the controls could not be taken: the box is ticked again, nothing changed
};

// Applies the rule to a box whose state the click has just toggled. The
// overlap is tested before the count. Unticking first commits the dialog's
// controls (commitControls), then sets the box's quantity to 0; the caller
// shows the record afterwards. A commit that fails (false) ends the click:
// the box is ticked again and the case is left as the commit left it.
ConditionOutcome ClickCondition(ConditionBoxes& boxes, HeatBalanceCase& c, Quantity box, Dialogs& dialogs,
                                const std::function<bool()>& commitControls);

}  // namespace kordel
