/*
 * Each exchangeFields() pairs columns with members, and the mode of the FieldExchange passed in
 * decides whether that walk names, clears, loads or stores them. Loading goes by position alone,
 * so a call skipped in one mode would shift every later value into the wrong member.
 */
#include "data/Records.h"

namespace kordel::data {

void Cjiezhi::exchangeFields(FieldExchange& fx)
{
    fx.text("介质名称", name);
    fx.real("密度", density);
    fx.real("导热系数", conductivity);
    fx.real("动力粘度", viscosity);
    fx.real("比热容", specificHeat);
    fx.real("温度", temperature);
    fx.real("潜热", latentHeat);
    fx.text("形态", phase);
    fx.real("压力", pressure);
    // Skipped when storing: ten columns are read, but an insert or update binds nine values.
    fx.databaseKey("ID", id);
}

void CBowen::exchangeFields(FieldExchange& fx)
{
    fx.text("型号", model);
    fx.real("单道流通面积", channelFlowArea);
    fx.real("Nu_C", nuC);
    fx.real("Nu_m", nuM);
    fx.real("Eu_C", euC);
    fx.real("Eu_m", euM);
    fx.real("当量直径", equivalentDiameter);
    fx.real("接管直径1", nozzleDiameter1);
    fx.real("接管直径2", nozzleDiameter2);
    fx.real("最多板片数", maxPlateCount);
    fx.real("单板面积", plateArea);
    fx.real("胶垫线展开长度", gasketDevelopedLength);
    fx.real("承压面积", pressureBearingArea);
    fx.real("板片长度", plateLength);
    fx.real("板片宽度", plateWidth);
    fx.real("胶垫公称宽度", gasketNominalWidth);
    fx.text("宽窄流道", channelKind);
    fx.text("高中低板", resistanceClass);
    fx.text("备份", manufacturer);
}

void CBanpiancai::exchangeFields(FieldExchange& fx)
{
    fx.text("材料名称", name);
    fx.real("密度", density);
    fx.real("导热系数", conductivity);
}

void CJiaodiancai::exchangeFields(FieldExchange& fx)
{
    fx.text("材料名称", name);
    // A text cell such as "150℃" loads as 150, NULL as 0.
    fx.real("耐温", heatLimit);
    fx.real("密度", density);
    fx.text("标识", code);
}

}  // namespace kordel::data
