#pragma once
// The four record classes, one per table of the reference database. Members
// are bound to the columns in the order listed in each exchangeFields().

#include "data/Recordset.h"

namespace kordel::data {

inline constexpr const char* kTableMedia = "jiezhi";
inline constexpr const char* kTablePlateModels = "BOWENBAN";
inline constexpr const char* kTablePlateMaterials = "bianpian";
inline constexpr const char* kTableGaskets = "jiaodian";

// jiezhi: medium property samples.
class Cjiezhi : public Recordset {
public:
    explicit Cjiezhi(DataSource source) : Recordset(std::move(source)) {}
    ~Cjiezhi() override { close(); }

    QString name;            // 介质名称
    float density = 0;       // 密度, kg/m³
    float conductivity = 0;  // 导热系数, W/(m·℃)
    float viscosity = 0;     // 动力粘度, cP
    float specificHeat = 0;  // 比热容, kJ/(kg·℃)
    float temperature = 0;   // 温度, ℃
    float latentHeat = 0;    // 潜热, kJ/kg
    QString phase;           // 形态: "液态" or "气态"
    float pressure = 0;      // 压力, MPa
    qint32 id = 0;           // ID, numbered by the database

    QString tableName() const override { return QString::fromLatin1(kTableMedia); }

protected:
    void exchangeFields(FieldExchange& fx) override;
};

// BOWENBAN: plate models, one row per plate variant.
class CBowen : public Recordset {
public:
    explicit CBowen(DataSource source) : Recordset(std::move(source)) {}
    ~CBowen() override { close(); }

    QString model;                     // 型号
    float channelFlowArea = 0;         // 单道流通面积
    float nuC = 0;                     // Nu_C
    float nuM = 0;                     // Nu_m
    float euC = 0;                     // Eu_C
    float euM = 0;                     // Eu_m
    float equivalentDiameter = 0;      // 当量直径
    float nozzleDiameter1 = 0;         // 接管直径1
    float nozzleDiameter2 = 0;         // 接管直径2
    float maxPlateCount = 0;           // 最多板片数
    float plateArea = 0;               // 单板面积
    float gasketDevelopedLength = 0;   // 胶垫线展开长度
    float pressureBearingArea = 0;     // 承压面积
    float plateLength = 0;             // 板片长度
    float plateWidth = 0;              // 板片宽度
    float gasketNominalWidth = 0;      // 胶垫公称宽度
    QString channelKind;               // 宽窄流道
    QString resistanceClass;           // 高中低板
    QString manufacturer;              // 备份

    QString tableName() const override { return QString::fromLatin1(kTablePlateModels); }

protected:
    void exchangeFields(FieldExchange& fx) override;
};

// bianpian: plate materials.
class CBanpiancai : public Recordset {
public:
    explicit CBanpiancai(DataSource source) : Recordset(std::move(source)) {}
    ~CBanpiancai() override { close(); }

    QString name;            // 材料名称
    float density = 0;       // 密度
    float conductivity = 0;  // 导热系数

    QString tableName() const override { return QString::fromLatin1(kTablePlateMaterials); }

protected:
    void exchangeFields(FieldExchange& fx) override;
};

// jiaodian: gasket materials.
class CJiaodiancai : public Recordset {
public:
    explicit CJiaodiancai(DataSource source) : Recordset(std::move(source)) {}
    ~CJiaodiancai() override { close(); }

    QString name;          // 材料名称
    float heatLimit = 0;   // 耐温
    float density = 0;     // 密度
    QString code;          // 标识

    QString tableName() const override { return QString::fromLatin1(kTableGaskets); }

protected:
    void exchangeFields(FieldExchange& fx) override;
};

}  // namespace kordel::data
