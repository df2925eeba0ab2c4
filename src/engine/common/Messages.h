#pragma once
// Every text of the engine that the user can see, in one place, so that a
// reader finds them together and a translation can map them.

namespace kordel::msg {

// ---- Heat balance ---------------------------------------------------------

// Checks before the stages.
inline constexpr const char* kNoLiquidData = "回路1或2介质无液态参数";
inline constexpr const char* kNoGasData = "回路1介质无气态参数";
inline constexpr const char* kTooFewConditions = "参数条件不足,必须选择5个平衡条件";
inline constexpr const char* kNoMedium = "请为回路一或二选择介质";
inline constexpr const char* kInletsNotSolved = "入口温度不予计算";

// Stage A: circuit 1 fully given.
inline constexpr const char* kFlow1Wrong = "回路1输入流量错误";
inline constexpr const char* kHotInletBelowOutlet = "回路一(热侧)入口温度应高于出口温度";
inline constexpr const char* kCircuit1TemperatureOutOfRange = "回路一输入或输出温度超出介质范围";
inline constexpr const char* kPrimaryOutletOutOfRange = "一次回路出口温度超出介质范围";
inline constexpr const char* kEnterSaturationPressure = "请为一次回路输入饱和压力";
inline constexpr const char* kPrimaryPressureOutOfRange = "一次回路输入压力超出介质范围";
inline constexpr const char* kPrimaryInletBelowSaturation = "该一次回路(热侧)入口温度尚低于流体在该压力下的饱合温度,饱合温度为";

// Stage B: circuit 2 fully given.
inline constexpr const char* kFlow2Wrong = "回路二输入流量错误";
inline constexpr const char* kColdInletAboveOutlet = "回路二(冷侧)入口温度应低于出口温度";
inline constexpr const char* kInputTemperatureOutOfRange = "输入温度超出介质范围";

// Stage C: circuit 2 outlet searched.
inline constexpr const char* kCircuit2InletOutOfRange = "回路二入口温度超出介质范围";
inline constexpr const char* kCircuit2OutletOutOfRange = "回路2出口温度超出介质范围";

// Stage D: circuit 2 flow solved.
inline constexpr const char* kCheckSecondaryTemperatures = "请检验二次回路(冷侧)出入口温度,出口温度应大于入口温度";
inline constexpr const char* kSecondaryTemperatureOutOfRange = "二次回路输入或输出温度超出介质范围";

// Stage E: circuit 1 outlet searched.
inline constexpr const char* kCircuit1OutletOutOfRange = "回路1输出温度超出介质范围";
inline constexpr const char* kCircuit1SaturationPressureOutOfRange = "回路一介质饱和压力超出介质范围";
inline constexpr const char* kLoadTooLowToCondense = "热负荷过低,回路一尚不能完全冷凝";
inline constexpr const char* kHotOutletBelowRange = "回路一(热侧)出口温度將低于介质范围";

// Stage F: circuit 1 flow solved.
inline constexpr const char* kCircuit1TemperaturesOutOfRange = "回路一(热侧)进出口温度超出介质范围";
inline constexpr const char* kEnterSaturationPressureShort = "请输入饱和压力";
inline constexpr const char* kCircuit1PressureOutOfRange = "回路1介质饱和压力超出介质范围";
inline constexpr const char* kHotInletBelowSaturation = "该热侧入口温度尚低于流体在该压力下的饱合温度,饱合温度为";

// Solving a flow needs a temperature change (or a heat per kilogram) to
// divide by; these refuse a duty that gives none instead of showing an
// infinite flow.
inline constexpr const char* kCircuit1NoTemperatureChange = "回路一(热侧)进出口温度相同,无法求解流量";
inline constexpr const char* kCircuit2NoTemperatureChange = "回路二(冷侧)进出口温度相同,无法求解流量";

// Final checks.
inline constexpr const char* kBalanceOutOfRange = "计算结果超出数值范围,请检查输入的流量和温度";
inline constexpr const char* kHotOutletBelowColdInlet = "回路一(热侧)出口温度应高于回路二(冷侧)入口温度";
inline constexpr const char* kColdOutletAboveHotInlet = "回路二(冷侧)出口温度应低于回路一(热侧)入口温度";
inline constexpr const char* kTemperatureCross = "进出口温度交叉";

// The balance conditions.
inline constexpr const char* kConditionsOverlap = "参数条件重叠";
inline constexpr const char* kConditionsLimit = "参数条件仅限于5条";

// Hand-over to the plate selection.
inline constexpr const char* kBalanceFirst = "请先进行热平衡";
inline constexpr const char* kUnitCountsPositive = "串联台数和并联台数必须大于0";
inline constexpr const char* kGasketTooWeakBegin = "胶垫耐热上限为";
inline constexpr const char* kGasketTooWeakEnd = "度,不能满足该工况";

// ---- Plate selection ------------------------------------------------------

// Arrangement rules of plate counts and passes.
inline constexpr const char* kEnterPlateCount = "请输入板片数";
inline constexpr const char* kCheckPlateCount = "请核对板片数";
inline constexpr const char* kCondensingSidePassesOne = "冷凝换热蒸气侧流程必须为1";
inline constexpr const char* kMixedPackPassesEqual = "该板型采用混装，流程必须相等";
inline constexpr const char* kTotalPlatesNotDistributable = "板片总数不能合理分配";
inline constexpr const char* kClassCountsAllOdd = "各类板片数不可均为奇数";
inline constexpr const char* kLowPlatesCircuit1 = "低流阻类型板片数不能被回路一流程分配";
inline constexpr const char* kMediumPlatesCircuit1 = "中流阻类型板片数不能被回路一流程分配";
inline constexpr const char* kHighPlatesCircuit1 = "高流阻类型板片数不能被回路一流程分配";
inline constexpr const char* kLowPlatesCircuit2 = "低流阻类型板片数不能被回路二流程分配";
inline constexpr const char* kMediumPlatesCircuit2 = "中流阻类型板片数不能被回路二流程分配";
inline constexpr const char* kHighPlatesCircuit2 = "高流阻类型板片数不能被回路二流程分配";
inline constexpr const char* kOtherArrangement = "尚不能完成其它形式的换热";

// Temperature-difference correction of unequal passes.
inline constexpr const char* kCorrectionByUser = "该类型自行修正";

// ---- The check ----------------------------------------------------------------

inline constexpr const char* kSelectModel = "请选择板型";
inline constexpr const char* kSelectPlateMaterial = "请选择板片材料";
inline constexpr const char* kSelectGasketMaterial = "请选择胶垫材料";
inline constexpr const char* kEnterPasses = "请输入流程数";
inline constexpr const char* kInletsSameSide = "两程入口必须布置在夹紧板同侧且同在上端或同在下端,";
inline constexpr const char* kWallOutOfRange2 = "回路二壁温超出介质定性范围,粘度修正误差将会加大";

// Refusals of duties the formulas cannot rate: each names what is missing
// instead of showing a result that is NaN.
inline constexpr const char* kNoTemperatureDifference = "对数平均温差无效,请先完成热平衡";
inline constexpr const char* kTooFewPlates = "板片数过少,无法构成流道";
inline constexpr const char* kIncompletePlateData = "板型参数不完整(流通面积、当量直径或接管直径为0),无法计算";
inline constexpr const char* kInvalidProperties = "介质物性参数无效(密度、粘度、导热系数、比热或流量为0),无法计算";
inline constexpr const char* kInvalidPlateMaterial = "板片材料导热系数无效,无法计算壁面热阻";
inline constexpr const char* kInvalidZones = "冷凝段或过冷段温差无效,无法计算";
// A plate row whose constant is NaN or lies outside what a plate can
// have: kImplausiblePlateDataBegin, the model, kImplausiblePlateDataMiddle,
// the column, kImplausiblePlateDataEnd.
inline constexpr const char* kImplausiblePlateDataBegin = "板型";
inline constexpr const char* kImplausiblePlateDataMiddle = "的参数";
inline constexpr const char* kImplausiblePlateDataEnd = "不是有效数值或超出板片可能的范围,无法计算";
inline constexpr const char* kWallViscosityInvalid = "壁温超出介质定性范围,外推粘度无效,无法进行粘度修正";
inline constexpr const char* kWallIterationDiverges = "壁温迭代不收敛,无法完成校验";
inline constexpr const char* kNoChannelsForFlow = "各类板片均不足以构成一个流道,无法分配流量";
inline constexpr const char* kFlowDistributionDiverges = "混装流量分配不收敛,无法完成校验";
inline constexpr const char* kNoCorrectionFactor = "尚无温差修正系数,无法计算面积,请重新校验并确认修正系数";
inline constexpr const char* kResultNotANumber = "计算结果无效,请检查输入参数";

// ---- The design ---------------------------------------------------------------

inline constexpr const char* kPortVelocityTooHigh = "管中流速过高，请更换板型";
inline constexpr const char* kCannotCompleteDuty = "该板型不能完成换热";
inline constexpr const char* kCannotMeetDuty = "该板型不能满足该工况";

// Searches whose quantities would not move end with the reason instead of
// running on.
inline constexpr const char* kDesignNoAllowedPressureDrop2 = "回路二允许压力降须大于0,无法确定最少板片数";
inline constexpr const char* kDesignVelocitySearchStalled = "流速搜索已无法推进,仍达不到允许压力降,无法确定最少板片数";
inline constexpr const char* kDesignPlateLimitTooLarge = "最多板片数超出可计算范围,无法完成设计";
inline constexpr const char* kDesignNoChannels = "候选板组各类板片均不足以构成一个流道,无法完成设计";
inline constexpr const char* kDesignDistributionDiverges = "混装流量分配不收敛,无法完成设计";
// A search loop that reached the design's work limit (DesignLimits).
inline constexpr const char* kDesignTooMuchWork = "设计搜索超出计算量上限,无法完成设计";

}  // namespace kordel::msg
