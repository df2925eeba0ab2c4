#pragma once
// The step "计算": a balanced heat balance handed over to a new plate
// selection, flows converted to kg/h and divided among the units.

#include "balance/HeatBalanceCase.h"
#include "common/Dialogs.h"
#include "selection/SelectionCase.h"

#include <cstdint>
#include <optional>

namespace kordel {

// False with "请先进行热平衡" before a successful balance.
bool CalculateAllowed(const HeatBalanceCase& balance, Dialogs& dialogs);

// A new selection case from the (just committed) balance: the copy of the
// balance fields, flows in kg/h, the flows per unit in parallel, the margin
// plus 0.01 and the date of the sheet (seconds since 1970). Unit counts that
// are not positive would divide the duty by zero: refused with a message.
std::optional<SelectionCase> HandOver(const HeatBalanceCase& balance, std::int64_t now, Dialogs& dialogs);

}  // namespace kordel
