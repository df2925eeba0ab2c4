#pragma once
// Everything the heat balance shows and computes: both circuits' media,
// flows, temperatures, pressures, fouling factors and properties, the heat
// load, the units' arrangement, the log-mean temperature difference, the
// heating-area estimate and the working data of the balance. Circuit 1 is the
// hot side (回路一, 热侧), circuit 2 the cold side (回路二, 冷侧).

#include "thermal/PropertyTable.h"

#include <string>
#include <type_traits>

namespace kordel {

inline constexpr int kFlowUnitKgPerHour = 0;   // "Kg/h"
inline constexpr int kFlowUnitCubicMetre = 1;  // "m^3/h"
inline constexpr int kPhaseCodeGas = 0;
inline constexpr int kPhaseCodeLiquid = 1;

struct HeatBalanceCase {
    // Bound to the heat balance dialog's controls.
    std::string companyName;            // 公司名称
    std::string buildingType;           // building type of the heating estimate
    float heatingArea = 0;              // 供暖面积, m²
    float heatLoad = 0;                 // 总热负荷, kW
    float flow1 = 50000;                // kg/h or m³/h by flowUnit1
    float inletTemp1 = 120;             // ℃
    float outletTemp1 = 90;             // ℃
    float flow2 = 0;                    // kg/h or m³/h by flowUnit2
    float inletTemp2 = 60;              // ℃
    float outletTemp2 = 80;             // ℃
    float allowedPressureDrop1 = 50;    // kPa per unit
    float allowedPressureDrop2 = 50;    // kPa per unit
    float workingPressure1 = 0.5f;      // MPa; the saturation pressure with a vapour inlet
    float workingPressure2 = 0.5f;      // MPa
    float foulingFactor1 = 0;           // ㎡·℃/W
    float foulingFactor2 = 0;           // ㎡·℃/W
    float liquidDensity1 = 0;           // kg/m³
    float liquidDensity2 = 0;
    float liquidSpecificHeat1 = 0;      // kJ/(kg·℃)
    float liquidSpecificHeat2 = 0;
    float liquidConductivity1 = 0;      // W/(m·℃)
    float liquidConductivity2 = 0;
    float liquidViscosity1 = 0;         // cP
    float liquidViscosity2 = 0;
    float gasDensity1 = 0;
    float gasDensity2 = 0;
    float gasSpecificHeat1 = 0;
    float gasSpecificHeat2 = 0;
    float gasConductivity1 = 0;
    float gasConductivity2 = 0;
    float gasViscosity1 = 0;
    float gasViscosity2 = 0;
    float unitsInSeries = 1;            // 串联台数
    float unitsInParallel = 1;          // 并联台数
    float lmtd = 0;                     // 对数温差, ℃
    std::string mediumName1 = "水";
    std::string mediumName2 = "水";
    float marginPercent = 0;            // 裕度, %

    // Not bound to an edit control.
    int flowUnit1 = kFlowUnitKgPerHour;  // selected unit; -1 when none is selected
    int flowUnit2 = kFlowUnitKgPerHour;
    int flowArrangement = 0;            // 0 co-current (顺流), 1 counter-current (逆流)
    int inletPhase1 = kPhaseCodeLiquid;  // 1 liquid, 0 vapour
    int outletPhase1 = kPhaseCodeLiquid;
    int inletPhase2 = kPhaseCodeLiquid;
    int outletPhase2 = kPhaseCodeLiquid;
    float saturationTemp1 = 0;          // ℃ at workingPressure1 (vapour inlet)
    float latentHeat1 = 0;              // kJ/kg at workingPressure1
    float condensingLoad1 = 0;          // kW: superheat plus condensation
    float condensateSpecificHeat1 = 0;  // liquid properties at saturationTemp1
    float condensateDensity1 = 0;
    float condensateViscosity1 = 0;
    float condensateConductivity1 = 0;
    bool balanceDone = false;
    int conditionCount = 0;             // ticked balance conditions, 0..5
    bool mediumLoaded1 = false;
    bool mediumLoaded2 = false;

    // Working data of the balance.
    PropertyTable liquidSamples1;
    PropertyTable gasSamples1;
    PropertyTable liquidSamples2;
    float liquidTempMin1 = 0;
    float liquidTempMax1 = 0;
    float liquidTempMin2 = 0;
    float liquidTempMax2 = 0;
    float gasTempMin1 = 0;
    float gasTempMax1 = 0;
    float gasPressureMin1 = 0;
    float gasPressureMax1 = 0;
};

// Every field by its name, in declaration order: v(name, field) for
// std::string, float, int, bool and PropertyTable fields.
template <class Case, class Visitor>
void visitFields(Case& c, Visitor&& v)
    requires std::is_same_v<std::remove_const_t<Case>, HeatBalanceCase>
{
    v("companyName", c.companyName);
    v("buildingType", c.buildingType);
    v("heatingArea", c.heatingArea);
    v("heatLoad", c.heatLoad);
    v("flow1", c.flow1);
    v("inletTemp1", c.inletTemp1);
    v("outletTemp1", c.outletTemp1);
    v("flow2", c.flow2);
    v("inletTemp2", c.inletTemp2);
    v("outletTemp2", c.outletTemp2);
    v("allowedPressureDrop1", c.allowedPressureDrop1);
    v("allowedPressureDrop2", c.allowedPressureDrop2);
    v("workingPressure1", c.workingPressure1);
    v("workingPressure2", c.workingPressure2);
    v("foulingFactor1", c.foulingFactor1);
    v("foulingFactor2", c.foulingFactor2);
    v("liquidDensity1", c.liquidDensity1);
    v("liquidDensity2", c.liquidDensity2);
    v("liquidSpecificHeat1", c.liquidSpecificHeat1);
    v("liquidSpecificHeat2", c.liquidSpecificHeat2);
    v("liquidConductivity1", c.liquidConductivity1);
    v("liquidConductivity2", c.liquidConductivity2);
    v("liquidViscosity1", c.liquidViscosity1);
    v("liquidViscosity2", c.liquidViscosity2);
    v("gasDensity1", c.gasDensity1);
    v("gasDensity2", c.gasDensity2);
    v("gasSpecificHeat1", c.gasSpecificHeat1);
    v("gasSpecificHeat2", c.gasSpecificHeat2);
    v("gasConductivity1", c.gasConductivity1);
    v("gasConductivity2", c.gasConductivity2);
    v("gasViscosity1", c.gasViscosity1);
    v("gasViscosity2", c.gasViscosity2);
    v("unitsInSeries", c.unitsInSeries);
    v("unitsInParallel", c.unitsInParallel);
    v("lmtd", c.lmtd);
    v("mediumName1", c.mediumName1);
    v("mediumName2", c.mediumName2);
    v("marginPercent", c.marginPercent);
    v("flowUnit1", c.flowUnit1);
    v("flowUnit2", c.flowUnit2);
    v("flowArrangement", c.flowArrangement);
    v("inletPhase1", c.inletPhase1);
    v("outletPhase1", c.outletPhase1);
    v("inletPhase2", c.inletPhase2);
    v("outletPhase2", c.outletPhase2);
    v("saturationTemp1", c.saturationTemp1);
    v("latentHeat1", c.latentHeat1);
    v("condensingLoad1", c.condensingLoad1);
    v("condensateSpecificHeat1", c.condensateSpecificHeat1);
    v("condensateDensity1", c.condensateDensity1);
    v("condensateViscosity1", c.condensateViscosity1);
    v("condensateConductivity1", c.condensateConductivity1);
    v("balanceDone", c.balanceDone);
    v("conditionCount", c.conditionCount);
    v("mediumLoaded1", c.mediumLoaded1);
    v("mediumLoaded2", c.mediumLoaded2);
    v("liquidSamples1", c.liquidSamples1);
    v("gasSamples1", c.gasSamples1);
    v("liquidSamples2", c.liquidSamples2);
    v("liquidTempMin1", c.liquidTempMin1);
    v("liquidTempMax1", c.liquidTempMax1);
    v("liquidTempMin2", c.liquidTempMin2);
    v("liquidTempMax2", c.liquidTempMax2);
    v("gasTempMin1", c.gasTempMin1);
    v("gasTempMax1", c.gasTempMax1);
    v("gasPressureMin1", c.gasPressureMin1);
    v("gasPressureMax1", c.gasPressureMax1);
}

}  // namespace kordel
