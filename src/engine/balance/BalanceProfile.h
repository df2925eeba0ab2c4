#pragma once
// The temperature profile of a balanced duty before any pack is rated: the
// two circuits' lines over the whole heat load, with the saturation state of
// condensing steam; no zone areas.

#include "balance/HeatBalanceCase.h"
#include "thermal/TemperatureProfile.h"

namespace kordel {

TemperatureProfile BalanceProfile(const HeatBalanceCase& balance);

}  // namespace kordel
