#pragma once
// The heat balance: of the seven balance quantities the engineer gives five,
// the balance solves the other two, fills the properties of both circuits
// from the loaded samples and computes the log-mean temperature difference.

#include "balance/HeatBalanceCase.h"
#include "common/Dialogs.h"

#include <array>

namespace kordel {

// The seven balance quantities, in the order of their condition boxes.
enum class Quantity { Flow1 = 0, InletTemp1, OutletTemp1, Flow2, InletTemp2, OutletTemp2, HeatLoad };
inline constexpr int kQuantityCount = 7;

// The ticked state of the seven condition boxes.
struct ConditionBoxes {
    std::array<bool, kQuantityCount> ticked{};
    bool operator[](Quantity q) const { return ticked[static_cast<std::size_t>(q)]; }
    bool& operator[](Quantity q) { return ticked[static_cast<std::size_t>(q)]; }
};

// The five boxes ticked when the dialog opens: flow, inlet and outlet of
// circuit 1, inlet and outlet of circuit 2.
ConditionBoxes DefaultConditions();

// The record field a condition box fixes.
float& ConditionQuantity(HeatBalanceCase& c, Quantity q);

struct BalanceResult {
    bool done = false;              // reached its end without a message (balanceDone)
    bool reachedFinalChecks = false;  // the diagram is to be repainted
};

// Runs the balance on a record whose controls were just committed. The first
// failure shows its message (caption "警告") and ends the balance; what the
// stages wrote before it stays in the record.
BalanceResult RunHeatBalance(HeatBalanceCase& c, const ConditionBoxes& boxes, bool coCurrent, Dialogs& dialogs);

}  // namespace kordel
