/*
 * Maps a finished heat balance onto the profile builder's inputs; an unfinished one gives a
 * default profile.
 */
#include "balance/BalanceProfile.h"

namespace kordel {

TemperatureProfile BalanceProfile(const HeatBalanceCase& b)
{
    if (!b.balanceDone)
        return {};
    ProfileInputs in;
    in.hotInlet = b.inletTemp1;
    in.hotOutlet = b.outletTemp1;
    in.coldInlet = b.inletTemp2;
    in.coldOutlet = b.outletTemp2;
    in.counterCurrent = b.flowArrangement == 1;
    // One value serves as total load and as duty per unit.
    in.heatLoad = in.dutyPerUnit = b.heatLoad;
    in.lmtd = b.lmtd;
    in.condensing = b.inletPhase1 == kPhaseCodeGas;
    // Without gas at inlet 1 these inputs keep their defaults.
    if (in.condensing) {
        in.saturationTemp = b.saturationTemp1;
        in.condensingLoad = b.condensingLoad1;
        in.vapourCp = b.gasSpecificHeat1;
        in.latentHeat = b.latentHeat1;
    }
    return BuildTemperatureProfile(in);
}

}  // namespace kordel
