/*
 * Copies figures from the case's heat balance, its pack results and the check's zones into one
 * input record, then builds the temperature profile from that record alone.
 */
#include "selection/CheckProfile.h"

#include "thermal/Precision.h"

namespace kordel {

ProfileInputs CheckedProfileInputs(const SelectionCase& s, const CheckResult& check)
{
    const HeatBalanceCase& hb = s.heatBalance;
    ProfileInputs in;
    in.hotInlet = hb.inletTemp1;
    in.hotOutlet = hb.outletTemp1;
    in.coldInlet = hb.inletTemp2;
    in.coldOutlet = hb.outletTemp2;
    in.counterCurrent = hb.flowArrangement == 1;
    in.heatLoad = hb.heatLoad;
    // heatLoad above covers all units together; this is the share of one unit.
    in.dutyPerUnit = s.circuit1.heatLoadPerUnit;
    in.lmtd = hb.lmtd;
    in.correction = s.deltaTCorrection;
    // The condensing paths leave F·LMTD in the case's lmtd, as the dialog
    // shows it; the single-phase ones the balance's LMTD.
    in.correctedLmtd = check.zones.condensing ? s.lmtd : Stored(Extended(s.deltaTCorrection) * Extended(hb.lmtd));
    in.requiredArea = s.requiredArea;
    in.condensing = check.zones.condensing;
    // After a single-phase check the fields below keep their ProfileInputs defaults, so they carry
    // meaning only while condensing is set.
    if (in.condensing) {
        in.saturationTemp = hb.saturationTemp1;
        in.condensingLoad = hb.condensingLoad1;
        in.vapourCp = hb.gasSpecificHeat1;
        in.latentHeat = hb.latentHeat1;
        in.condensingArea = check.zones.condensingArea;
        in.subcoolingArea = check.zones.subcoolingArea;
        in.lm1 = check.zones.lm1;
        in.lm2 = check.zones.lm2;
    }
    return in;
}

TemperatureProfile CheckedProfile(const SelectionCase& s, const CheckResult& check)
{
    // Tested first, because the areas and F in the case belong to this check only once it has
    // stored its results.
    if (!check.done)
        return {};
    return BuildTemperatureProfile(CheckedProfileInputs(s, check));
}

}  // namespace kordel
