#pragma once
// The temperature profile of a checked pack, from the selection case (its
// heat balance copy and the check's results) and the check's zones.

#include "selection/Check.h"
#include "selection/SelectionCase.h"
#include "thermal/TemperatureProfile.h"

namespace kordel {

ProfileInputs CheckedProfileInputs(const SelectionCase& s, const CheckResult& check);

// The profile after a check that succeeded; not valid otherwise.
TemperatureProfile CheckedProfile(const SelectionCase& s, const CheckResult& check);

}  // namespace kordel
