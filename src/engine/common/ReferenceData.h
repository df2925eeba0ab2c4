#pragma once
// The engine's view of the reference database: every row of one table, in
// table order, read afresh on every call (within one operation that asks
// for it, each read of the plate table once for the operation). Nothing is
// cached between operations, so an edit of the reference data counts from
// the next calculation on.

#include "thermal/PlateModel.h"
#include "thermal/PropertyTable.h"

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kordel {

// One row of the plate material table (bianpian).
struct PlateMaterial {
    std::string name;          // 材料名称
    float density = 0;         // 密度, kg/m³
    float conductivity = 0;    // 导热系数, W/(m·℃)
};

// One row of the gasket material table (jiaodian).
struct GasketMaterial {
    std::string name;          // 材料名称
    float heatLimit = 0;       // 耐温, ℃
    float density = 0;         // 密度
    std::string code;          // 标识, part of the exchanger designation
};

// The rows of one table as a reader sees them. A result set that cannot
// scroll is treated as empty by the readers that test for it.
template <class Row>
struct TableRows {
    std::vector<Row> rows;
    bool canScroll = true;
};

// A database that cannot be opened, a missing table or a failed statement.
// what() carries the database driver's own text.
class ReferenceDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first row of each distinct pair of model name and manufacturer of the
// plate rows, in their order.
inline TableRows<PlateModel> FirstOfEachModel(const TableRows<PlateModel>& table)
{
    TableRows<PlateModel> first;
    first.canScroll = table.canScroll;
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const PlateModel& row : table.rows)
        if (seen.emplace(row.model, row.manufacturer).second)
            first.rows.push_back(row);
    return first;
}

class ReferenceData {
public:
    virtual ~ReferenceData() = default;
    virtual TableRows<MediumSample> mediumSamples() = 0;      // jiezhi
    // The rows of jiezhi whose medium name is one of names, in table order:
    // what a reader that looks for those names takes of mediumSamples().
    virtual TableRows<MediumSample> mediumSamplesNamed(const std::vector<std::string>& names)
    {
        TableRows<MediumSample> all = mediumSamples();
        TableRows<MediumSample> named;
        named.canScroll = all.canScroll;
        for (MediumSample& row : all.rows)
            for (const std::string& name : names)
                if (row.name == name) {
                    named.rows.push_back(std::move(row));
                    break;
                }
        return named;
    }
    virtual TableRows<PlateModel> plateModels() = 0;          // BOWENBAN
    // The rows of BOWENBAN whose model name (型号) is model, in table order:
    // what a reader that looks for that model takes of plateModels().
    virtual TableRows<PlateModel> plateModelsNamed(const std::string& model)
    {
        TableRows<PlateModel> all = plateModels();
        TableRows<PlateModel> named;
        named.canScroll = all.canScroll;
        for (PlateModel& row : all.rows)
            if (row.model == model)
                named.rows.push_back(std::move(row));
        return named;
    }
    // The first row, in table order, of each distinct pair of model name
    // (型号) and manufacturer (备份) in BOWENBAN; only those two members
    // count. What the company list and the model list of a company take of
    // plateModels(): each name's first row is among them.
    virtual TableRows<PlateModel> plateModelNames() { return FirstOfEachModel(plateModels()); }
    virtual TableRows<PlateMaterial> plateMaterials() = 0;    // bianpian
    virtual TableRows<GasketMaterial> gasketMaterials() = 0;  // jiaodian

    // The reads between these two calls make one operation that reads the
    // plate table many times (every model of a company designed and
    // checked): an implementation that reads a database may then make each
    // of those reads (all rows, the model names, one model's rows) once, at
    // its first call, and hand out those rows until the operation ends;
    // nothing is kept after it. Operations nest: the outermost one counts.
    virtual void beginOperation() {}
    virtual void endOperation() {}
};

// One operation on the reference data (see beginOperation), for the life of
// this object.
class ReadingOperation {
public:
    explicit ReadingOperation(ReferenceData& data) : m_data(data) { m_data.beginOperation(); }
    ~ReadingOperation() { m_data.endOperation(); }
    ReadingOperation(const ReadingOperation&) = delete;
    ReadingOperation& operator=(const ReadingOperation&) = delete;

private:
    ReferenceData& m_data;
};

}  // namespace kordel
