/*
 * Derives the condensing figures from the case without changing it; the zone differences hinge on
 * the circuit 2 temperature where condensation ends, which closes the first zone and opens the
 * second.
 */
#include "selection/Condensing.h"

#include "thermal/PackFormulas.h"
#include "thermal/Precision.h"

#include <cmath>

namespace kordel {

CondensateProperties CondensateOf(const SelectionCase& c)
{
    CondensateProperties p;
    p.specificHeat = c.heatBalance.condensateSpecificHeat1;
    p.density = c.heatBalance.condensateDensity1;
    p.viscosity = c.heatBalance.condensateViscosity1;
    p.conductivity = c.heatBalance.condensateConductivity1;
    p.latentHeat = c.heatBalance.latentHeat1;
    p.vapourDensity = c.circuit1.gasDensity;
    return p;
}

CondensingZones CondensingZoneDifferences(const HeatBalanceCase& hb)
{
    // t_j: circuit 2's temperature where condensation ends.
    const Extended share = Extended(hb.condensingLoad1) / Extended(hb.heatLoad);
    float tj = 0, dta = 0, dtc = 0;
    if (hb.flowArrangement == 1) {
        // With circuit 2 going from 40 to 80 ℃ and a share of 0.9, tj is 80 − 40·0.9 = 44 here,
        // since the steam enters at circuit 2's outlet; the other branch gives 40 + 36 = 76.
        tj = Stored(Extended(hb.outletTemp2) - (Extended(hb.outletTemp2) - Extended(hb.inletTemp2)) * share);
        dta = Stored(Extended(hb.inletTemp1) - Extended(hb.outletTemp2));
        dtc = Stored(Extended(hb.outletTemp1) - Extended(hb.inletTemp2));
    } else {
        tj = Stored(Extended(hb.inletTemp2) + (Extended(hb.outletTemp2) - Extended(hb.inletTemp2)) * share);
        dta = Stored(Extended(hb.inletTemp1) - Extended(hb.inletTemp2));
        dtc = Stored(Extended(hb.outletTemp1) - Extended(hb.outletTemp2));
    }
    const float dtb = Stored(Extended(hb.saturationTemp1) - Extended(tj));
    CondensingZones z;
    // The negated comparisons also turn away NaN, as from a share of 0/0.
    if (!(dta > 0) || !(dtb > 0) || !(dtc > 0))
        return z;
    z.lm1 = LogMean(dta, dtb);
    z.lm2 = LogMean(dtb, dtc);
    // An infinite dtb passes the test above, so the means must prove finite too.
    z.valid = z.lm1 > 0 && z.lm2 > 0 && std::isfinite(z.lm1) && std::isfinite(z.lm2);
    return z;
}

}  // namespace kordel
