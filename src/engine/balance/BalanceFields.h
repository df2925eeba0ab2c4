#pragma once
// The fields of the heat balance case bound to the heat balance dialog's
// controls, in the order of its data exchange: the company and both media,
// the seven balance quantities, the pressures, fouling factors and the
// properties (the circuits paired per property), the units, the margin and
// the estimate, then both unit lists.

#include "balance/HeatBalanceCase.h"
#include "common/Controls.h"

namespace kordel {

template <class F>
void VisitBoundFields(HeatBalanceCase& c, F&& f)
{
    using K = FieldKind;
    f("companyName", &c.companyName, K::Text);
    f("mediumName1", &c.mediumName1, K::Text);
    f("mediumName2", &c.mediumName2, K::Text);
    f("flow1", &c.flow1, K::Number);
    f("inletTemp1", &c.inletTemp1, K::Number);
    f("outletTemp1", &c.outletTemp1, K::Number);
    f("flow2", &c.flow2, K::Number);
    f("inletTemp2", &c.inletTemp2, K::Number);
    f("outletTemp2", &c.outletTemp2, K::Number);
    f("heatLoad", &c.heatLoad, K::Number);
    f("allowedPressureDrop1", &c.allowedPressureDrop1, K::Number);
    f("allowedPressureDrop2", &c.allowedPressureDrop2, K::Number);
    f("workingPressure1", &c.workingPressure1, K::Number);
    f("workingPressure2", &c.workingPressure2, K::Number);
    f("foulingFactor1", &c.foulingFactor1, K::Number);
    f("foulingFactor2", &c.foulingFactor2, K::Number);
    f("liquidDensity1", &c.liquidDensity1, K::Number);
    f("liquidDensity2", &c.liquidDensity2, K::Number);
    f("liquidSpecificHeat1", &c.liquidSpecificHeat1, K::Number);
    f("liquidSpecificHeat2", &c.liquidSpecificHeat2, K::Number);
    f("liquidConductivity1", &c.liquidConductivity1, K::Number);
    f("liquidConductivity2", &c.liquidConductivity2, K::Number);
    f("liquidViscosity1", &c.liquidViscosity1, K::Number);
    f("liquidViscosity2", &c.liquidViscosity2, K::Number);
    f("gasDensity1", &c.gasDensity1, K::Number);
    f("gasDensity2", &c.gasDensity2, K::Number);
    f("gasSpecificHeat1", &c.gasSpecificHeat1, K::Number);
    f("gasSpecificHeat2", &c.gasSpecificHeat2, K::Number);
    f("gasConductivity1", &c.gasConductivity1, K::Number);
    f("gasConductivity2", &c.gasConductivity2, K::Number);
    f("gasViscosity1", &c.gasViscosity1, K::Number);
    f("gasViscosity2", &c.gasViscosity2, K::Number);
    f("unitsInSeries", &c.unitsInSeries, K::Number);
    f("unitsInParallel", &c.unitsInParallel, K::Number);
    f("lmtd", &c.lmtd, K::Number);
    f("marginPercent", &c.marginPercent, K::Number);
    f("heatingArea", &c.heatingArea, K::Number);
    f("buildingType", &c.buildingType, K::Text);
    f("flowUnit1", &c.flowUnit1, K::Choice);
    f("flowUnit2", &c.flowUnit2, K::Choice);
}

}  // namespace kordel
