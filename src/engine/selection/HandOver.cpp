/*
 * Turns a balanced duty into the starting case of a plate selection. CalculateAllowed only reads
 * the balance's done flag, and HandOver does not test that flag itself, so the caller has to ask
 * first. HandOver builds a fresh case, copies the duty into it, brings both flows to kg/h and then
 * derives the flow of one unit from the converted totals. The source balance is never changed.
 */
#include "selection/HandOver.h"

#include "common/Messages.h"
#include "thermal/Precision.h"

namespace kordel {

namespace {
// Percentage points added to the margin, not a factor: a required margin of 5 becomes 5.01 in the
// copy.
constexpr double kMarginAllowance = 0.01;  // added to the required margin, in percent
}  // namespace

bool CalculateAllowed(const HeatBalanceCase& balance, Dialogs& dialogs)
{
    if (balance.balanceDone)
        return true;
    dialogs.warn(kWarningCaption, msg::kBalanceFirst);
    return false;
}

std::optional<SelectionCase> HandOver(const HeatBalanceCase& b, std::int64_t now, Dialogs& dialogs)
{
    // Written as a negated comparison so that a count that is not a number is refused along with
    // zero and negative ones.
    if (!(b.unitsInSeries > 0) || !(b.unitsInParallel > 0)) {
        dialogs.warn(kWarningCaption, msg::kUnitCountsPositive);
        return std::nullopt;
    }
    // The case starts from its defaults and the fields are assigned one by one. A balance field
    // without a line below keeps its default in the copy, so a new field has to be added here to
    // reach the selection.
    SelectionCase s;
    HeatBalanceCase& h = s.heatBalance;
    h.companyName = b.companyName;
    h.buildingType = b.buildingType;
    h.heatingArea = b.heatingArea;
    h.heatLoad = b.heatLoad;
    h.inletTemp1 = b.inletTemp1;
    h.outletTemp1 = b.outletTemp1;
    h.inletTemp2 = b.inletTemp2;
    h.outletTemp2 = b.outletTemp2;
    h.allowedPressureDrop1 = b.allowedPressureDrop1;
    h.allowedPressureDrop2 = b.allowedPressureDrop2;
    h.workingPressure1 = b.workingPressure1;
    h.workingPressure2 = b.workingPressure2;
    h.foulingFactor1 = b.foulingFactor1;
    h.foulingFactor2 = b.foulingFactor2;
    h.liquidDensity1 = b.liquidDensity1;
    h.liquidDensity2 = b.liquidDensity2;
    h.liquidSpecificHeat1 = b.liquidSpecificHeat1;
    h.liquidSpecificHeat2 = b.liquidSpecificHeat2;
    h.liquidConductivity1 = b.liquidConductivity1;
    h.liquidConductivity2 = b.liquidConductivity2;
    h.liquidViscosity1 = b.liquidViscosity1;
    h.liquidViscosity2 = b.liquidViscosity2;
    h.gasDensity1 = b.gasDensity1;
    h.gasDensity2 = b.gasDensity2;
    h.gasSpecificHeat1 = b.gasSpecificHeat1;
    h.gasSpecificHeat2 = b.gasSpecificHeat2;
    h.gasConductivity1 = b.gasConductivity1;
    h.gasConductivity2 = b.gasConductivity2;
    h.gasViscosity1 = b.gasViscosity1;
    h.gasViscosity2 = b.gasViscosity2;
    h.unitsInSeries = b.unitsInSeries;
    h.unitsInParallel = b.unitsInParallel;
    h.lmtd = b.lmtd;
    h.mediumName1 = b.mediumName1;
    h.mediumName2 = b.mediumName2;
    h.marginPercent = Stored(Extended(b.marginPercent) + Extended(kMarginAllowance));
    h.flowArrangement = b.flowArrangement;
    h.inletPhase1 = b.inletPhase1;
    h.saturationTemp1 = b.saturationTemp1;
    h.latentHeat1 = b.latentHeat1;
    h.condensingLoad1 = b.condensingLoad1;
    h.condensateSpecificHeat1 = b.condensateSpecificHeat1;
    h.condensateDensity1 = b.condensateDensity1;
    h.condensateViscosity1 = b.condensateViscosity1;
    h.condensateConductivity1 = b.condensateConductivity1;

    // Flows in kg/h: a volume flow of circuit 1 by its liquid density, or by
    // its vapour density with a vapour inlet; circuit 2 by its liquid density.
    if (b.flowUnit1 == kFlowUnitKgPerHour)
        h.flow1 = b.flow1;
    else
        h.flow1 = Stored(Extended(b.flow1) *
                         Extended(b.inletPhase1 == kPhaseCodeLiquid ? b.liquidDensity1 : b.gasDensity1));
    // Circuit 2 has no choice by phase: 10 m³/h at a liquid density of 980 kg/m³ becomes 9800
    // kg/h.
    if (b.flowUnit2 == kFlowUnitKgPerHour)
        h.flow2 = b.flow2;
    else
        h.flow2 = Stored(Extended(b.flow2) * Extended(b.liquidDensity2));
    // Needs the flows already converted above. Only parallel units share the flow, so the series
    // count does not enter: 9800 kg/h over 2 parallel units gives 4900 kg/h each, while the copied
    // balance keeps the 9800.
    s.massFlowPerUnit1 = Stored(Extended(h.flow1) / Extended(b.unitsInParallel));
    s.massFlowPerUnit2 = Stored(Extended(h.flow2) / Extended(b.unitsInParallel));
    s.date = now;
    return s;
}

}  // namespace kordel
