#pragma once

#include <string>

namespace kordel {

// One row of the plate model table (BOWENBAN): one plate variant of one
// model of one manufacturer. The selection case holds five of these slots;
// the model loader fills only the fifteen numbers.
struct PlateModel {
    virtual ~PlateModel() = default;

    std::string model;                 // 型号
    float channelFlowArea = 0;         // 单道流通面积, ㎡ (one channel)
    float nuC = 0;                     // Nu_C, Nu = Nu_C·Re^Nu_m·Pr^n
    float nuM = 0;                     // Nu_m
    float euC = 0;                     // Eu_C, Eu = Eu_C·Re^Eu_m
    float euM = 0;                     // Eu_m
    float equivalentDiameter = 0;      // 当量直径, m
    float nozzleDiameter1 = 0;         // 接管直径1, mm
    float nozzleDiameter2 = 0;         // 接管直径2, mm
    float maxPlateCount = 0;           // 最多板片数
    float plateArea = 0;               // 单板面积, ㎡
    float gasketDevelopedLength = 0;   // 胶垫线展开长度
    float pressureBearingArea = 0;     // 承压面积
    float plateLength = 0;             // 板片长度
    float plateWidth = 0;              // 板片宽度
    float gasketNominalWidth = 0;      // 胶垫公称宽度
    std::string channelKind;           // 宽窄流道: "O" equal, "K" wide, "Z" narrow
    std::string resistanceClass;       // 高中低板: "高", "中" or "低"
    std::string manufacturer;          // 备份: the company the model belongs to
};

}  // namespace kordel
