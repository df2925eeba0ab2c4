#include "selection/Condensing.h"

#include "thermal/PackFormulas.h"
#include "thermal/Precision.h"

#include <cmath>

namespace kordel {

namespace {
using LD = long double;

constexpr auto& f = Stored;
}  // namespace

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
    const LD share = LD(hb.condensingLoad1) / LD(hb.heatLoad);
    float tj = 0, dta = 0, dtc = 0;
    if (hb.flowArrangement == 1) {
        tj = f(LD(hb.outletTemp2) - (LD(hb.outletTemp2) - LD(hb.inletTemp2)) * share);
        dta = f(LD(hb.inletTemp1) - LD(hb.outletTemp2));
        dtc = f(LD(hb.outletTemp1) - LD(hb.inletTemp2));
    } else {
        tj = f(LD(hb.inletTemp2) + (LD(hb.outletTemp2) - LD(hb.inletTemp2)) * share);
        dta = f(LD(hb.inletTemp1) - LD(hb.inletTemp2));
        dtc = f(LD(hb.outletTemp1) - LD(hb.outletTemp2));
    }
    const float dtb = f(LD(hb.saturationTemp1) - LD(tj));
    CondensingZones z;
    if (!(dta > 0) || !(dtb > 0) || !(dtc > 0))
        return z;
    z.lm1 = LogMean(dta, dtb);
    z.lm2 = LogMean(dtb, dtc);
    z.valid = z.lm1 > 0 && z.lm2 > 0 && std::isfinite(z.lm1) && std::isfinite(z.lm2);
    return z;
}

}  // namespace kordel
