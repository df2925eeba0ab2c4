#pragma once
// One plate selection: the inputs set in the selection dialog, the copy of
// the heat balance it starts from, the plate and material rows loaded from
// the reference data, the per-circuit working records and the results of
// the check and the design.

#include "balance/HeatBalanceCase.h"
#include "thermal/CircuitState.h"
#include "thermal/PlateModel.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <type_traits>

namespace kordel {

// 1 equal channels with 高/低 rows, 2 equal channels with a 中 row only,
// 3 unequal channels (K/Z rows); anything else: no row matched.
enum ArrangementType : std::int32_t { HighLow = 1, MediumOnly = 2, WideNarrow = 3 };

struct MaterialData {
    float plateConductivity = 0;   // W/m.℃ of the chosen plate material
    std::string gasketCode;        // 标识 of the chosen gasket material
};

struct SelectionCase {
    // 1. Bound to the selection dialog's controls.
    float channelVelocity1 = 0;          // 板间流速, m/s
    float channelVelocity2 = 0;
    std::string plateMaterial;           // 波纹板 材料
    float plateThickness = 0.6f;         // 厚度, mm
    std::string modelName;               // 型号
    float plateCountLow = 0;             // 低
    float lmtd = 0;                      // 对数平均温差 as used by the last calculation, ℃
    float plateCountHigh = 0;            // 高
    float portVelocity1 = 0;             // 管中流速, m/s
    float portVelocity2 = 0;
    float passes1 = 0;                   // 流程数
    float passes2 = 0;
    std::string gasketMaterial;          // 密封胶垫 材料
    float gasketAllowedTemperature = 0;  // 允许温度, ℃
    float kClean = 0;                    // 传热系数（洁）, W/㎡.℃
    float requiredArea = 0;              // 计算面积, ㎡
    std::string designUnit = "Veltran";  // 设计单位
    std::string designer;                // 设计人
    float exchangeArea = 0;              // 换热面积, ㎡
    float kFouled = 0;                   // 传热系数（污）
    float pressureDrop1 = 0;             // 压力降, kPa
    float pressureDrop2 = 0;
    float margin = 0;                    // 裕度, %
    float plateCountMedium = 0;          // 中
    std::string customer;                // 用户
    std::string project;                 // 项目
    std::string documentNumber;          // 编号
    std::int64_t date = 0;               // 日期, seconds since 1970 (local calendar)
    float propertyCorrection1 = 1.0f;    // 物性修正系数
    float propertyCorrection2 = 1.0f;
    std::string frameType;               // the chosen frame entry
    std::int32_t providedArea = 0;       // 提供面积, ㎡
    std::string remarks;                 // 备注

    // 2. The heat balance copy (flows in kg/h) and the flows per unit.
    HeatBalanceCase heatBalance;
    float massFlowPerUnit1 = 0;          // kg/h
    float massFlowPerUnit2 = 0;

    // 3. Per-circuit working records.
    CircuitState circuit1;
    CircuitState circuit2;

    // 4. Plate and material data.
    PlateModel modelHigh;
    PlateModel modelMedium;
    PlateModel modelLow;
    PlateModel modelWide;
    PlateModel modelNarrow;
    MaterialData materials;

    // 5. Derived and result fields.
    std::int32_t arrangementType = 0;
    float deltaTCorrection = 0;
    float singlePlateArea = 0;
    std::string designation;
    float portDiameter1 = 0;
    float portDiameter2 = 0;
    std::array<std::int32_t, 4> compactRect{};  // left, top, right of the window; bottom of the separator
};

template <class C, class Visitor>
void visitFields(C& c, Visitor&& v)
    requires std::is_same_v<std::remove_const_t<C>, CircuitState>
{
    v("inletPhase", c.inletPhase);
    v("outletPhase", c.outletPhase);
    v("heatLoadPerUnit", c.heatLoadPerUnit);
    v("massFlowPerUnit", c.massFlowPerUnit);
    v("inletTemperature", c.inletTemperature);
    v("foulingFactor", c.foulingFactor);
    v("allowedPressureDrop", c.allowedPressureDrop);
    v("workingPressure", c.workingPressure);
    v("outletTemperature", c.outletTemperature);
    v("gasCp", c.gasCp);
    v("gasConductivity", c.gasConductivity);
    v("gasDensity", c.gasDensity);
    v("gasViscosity", c.gasViscosity);
    v("liquidCp", c.liquidCp);
    v("liquidConductivity", c.liquidConductivity);
    v("liquidDensity", c.liquidDensity);
    v("liquidViscosity", c.liquidViscosity);
    v("mediumName", c.mediumName);
}

template <class C, class Visitor>
void visitFields(C& c, Visitor&& v)
    requires std::is_same_v<std::remove_const_t<C>, MaterialData>
{
    v("plateConductivity", c.plateConductivity);
    v("gasketCode", c.gasketCode);
}

template <class C, class Visitor>
void visitFields(C& c, Visitor&& v)
    requires std::is_same_v<std::remove_const_t<C>, PlateModel>
{
    v("model", c.model);
    v("channelFlowArea", c.channelFlowArea);
    v("nuC", c.nuC);
    v("nuM", c.nuM);
    v("euC", c.euC);
    v("euM", c.euM);
    v("equivalentDiameter", c.equivalentDiameter);
    v("nozzleDiameter1", c.nozzleDiameter1);
    v("nozzleDiameter2", c.nozzleDiameter2);
    v("maxPlateCount", c.maxPlateCount);
    v("plateArea", c.plateArea);
    v("gasketDevelopedLength", c.gasketDevelopedLength);
    v("pressureBearingArea", c.pressureBearingArea);
    v("plateLength", c.plateLength);
    v("plateWidth", c.plateWidth);
    v("gasketNominalWidth", c.gasketNominalWidth);
    v("channelKind", c.channelKind);
    v("resistanceClass", c.resistanceClass);
    v("manufacturer", c.manufacturer);
}

// Every field but compactRect (window geometry), in declaration order. The
// date is visited as the std::int64_t seconds it holds.
template <class C, class Visitor>
void visitFields(C& c, Visitor&& v)
    requires std::is_same_v<std::remove_const_t<C>, SelectionCase>
{
    v("channelVelocity1", c.channelVelocity1);
    v("channelVelocity2", c.channelVelocity2);
    v("plateMaterial", c.plateMaterial);
    v("plateThickness", c.plateThickness);
    v("modelName", c.modelName);
    v("plateCountLow", c.plateCountLow);
    v("lmtd", c.lmtd);
    v("plateCountHigh", c.plateCountHigh);
    v("portVelocity1", c.portVelocity1);
    v("portVelocity2", c.portVelocity2);
    v("passes1", c.passes1);
    v("passes2", c.passes2);
    v("gasketMaterial", c.gasketMaterial);
    v("gasketAllowedTemperature", c.gasketAllowedTemperature);
    v("kClean", c.kClean);
    v("requiredArea", c.requiredArea);
    v("designUnit", c.designUnit);
    v("designer", c.designer);
    v("exchangeArea", c.exchangeArea);
    v("kFouled", c.kFouled);
    v("pressureDrop1", c.pressureDrop1);
    v("pressureDrop2", c.pressureDrop2);
    v("margin", c.margin);
    v("plateCountMedium", c.plateCountMedium);
    v("customer", c.customer);
    v("project", c.project);
    v("documentNumber", c.documentNumber);
    v("date", c.date);
    v("propertyCorrection1", c.propertyCorrection1);
    v("propertyCorrection2", c.propertyCorrection2);
    v("frameType", c.frameType);
    v("providedArea", c.providedArea);
    v("remarks", c.remarks);
    v("heatBalance", c.heatBalance);
    v("massFlowPerUnit1", c.massFlowPerUnit1);
    v("massFlowPerUnit2", c.massFlowPerUnit2);
    v("circuit1", c.circuit1);
    v("circuit2", c.circuit2);
    v("modelHigh", c.modelHigh);
    v("modelMedium", c.modelMedium);
    v("modelLow", c.modelLow);
    v("modelWide", c.modelWide);
    v("modelNarrow", c.modelNarrow);
    v("materials", c.materials);
    v("arrangementType", c.arrangementType);
    v("deltaTCorrection", c.deltaTCorrection);
    v("singlePlateArea", c.singlePlateArea);
    v("designation", c.designation);
    v("portDiameter1", c.portDiameter1);
    v("portDiameter2", c.portDiameter2);
}

}  // namespace kordel
