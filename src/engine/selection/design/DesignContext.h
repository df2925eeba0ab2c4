#pragma once
// What the design fixes of a case before any search: the inputs the
// formulas divide by, checked once, and the slots, limits, resistances and
// differences every search reads. Nothing of it changes while the searches
// run; they take it by const reference.

#include "selection/SelectionCase.h"
#include "thermal/Correlations.h"
#include "selection/DeltaTCorrection.h"

namespace kordel::design {

class DesignRun;

// The single-phase searches try the pass counts 1 to this; the condensing
// searches take one pass each side.
constexpr int kMostPasses = 8;

// F of one pass each side.
inline float OnePassFactor(float plates)
{
    return EqualPassFactor(plates, 1);
}

struct DesignContext {
    bool condensing = false;  // circuit 1 enters as gas

    // The slots that serve the circuits (for mixed packs the 中 plate's:
    // velocities, ports and the plate limit), the area of one plate and the
    // model's largest plate count.
    const PlateModel* slot1 = nullptr;
    const PlateModel* slot2 = nullptr;
    float plateArea = 0;   // ㎡
    float plateLimit = 0;  // N

    float lmtd = 0;               // LMTD of the heat balance (uncorrected), ℃
    float wallResistance = 0;     // the plate's, thickness over conductivity, ㎡·℃/W
    float foulingResistance = 0;  // both circuits' fouling factors, ㎡·℃/W
    float targetMargin = 0;       // %: a pack must exceed it
    float heatLoadPerUnit = 0;    // kW
    float allowedDrop1 = 0;       // kPa, circuit 1
    float allowedDrop2 = 0;       // kPa, circuit 2

    CondensateProperties condensate;
    CondensateFactors condensateFactors;  // taken with the condensate

    // Condensing only: LM1 of the condensing zone and LM2 of the
    // subcooling zone; they do not depend on the pack. A search that needs
    // them refuses when they are not valid.
    bool zonesValid = false;
    float condensingZoneLmtd = 0;   // LM1, ℃
    float subcoolingZoneLmtd = 0;   // LM2, ℃

    // The port velocities of the nominal flows, m/s.
    float portVelocity1 = 0;
    float portVelocity2 = 0;
};

// Fixes the context of a case whose plate model was just loaded, for a
// design of circuit 1's phase (condensing or not). False, after the
// warning, when an input the formulas divide by is missing. Then screens the
// port velocities: they go into the case, and their warning is shown on the
// way but never stops the design.
bool PrepareDesign(DesignRun& run, bool condensing, DesignContext& ctx);

}  // namespace kordel::design
