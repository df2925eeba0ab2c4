#pragma once
// What the check and the design take of a condensing circuit 1: the
// condensate's properties and the mean differences of its two zones.

#include "balance/HeatBalanceCase.h"
#include "selection/SelectionCase.h"
#include "thermal/Correlations.h"

namespace kordel {

// The condensate properties and latent heat of the heat balance copy and the
// vapour density of circuit 1.
CondensateProperties CondensateOf(const SelectionCase& c);

// The mean differences of a condensing circuit 1: LM1 of the condensing zone
// and LM2 of the subcooling zone, by the flow arrangement; valid only when
// every end difference and both means are positive.
struct CondensingZones {
    bool valid = false;
    float lm1 = 0;
    float lm2 = 0;
};
CondensingZones CondensingZoneDifferences(const HeatBalanceCase& balance);

}  // namespace kordel
