#pragma once
// The engine's reference data read from a real database through the record
// classes: every call opens its own record set, walks all rows in table
// order and closes it again. Within one operation (beginOperation) the plate
// table is read once, at the first call that needs it; its rows are dropped
// when the operation ends.

#include "common/ReferenceData.h"
#include "data/DataSource.h"
#include "data/Recordset.h"

#include <optional>

namespace kordel::data {

class SqlReferenceData : public ReferenceData {
public:
    explicit SqlReferenceData(DataSource source, Recordset::OpenType type = Recordset::OpenType::Snapshot)
        : m_source(std::move(source)), m_type(type)
    {
    }

    TableRows<MediumSample> mediumSamples() override;
    TableRows<MediumSample> mediumSamplesNamed(const std::vector<std::string>& names) override;
    TableRows<PlateModel> plateModels() override;
    TableRows<PlateModel> plateModelsNamed(const std::string& model) override;
    TableRows<PlateMaterial> plateMaterials() override;
    TableRows<GasketMaterial> gasketMaterials() override;
    void beginOperation() override { ++m_operations; }
    void endOperation() override;

    const DataSource& source() const { return m_source; }

private:
    DataSource m_source;
    Recordset::OpenType m_type;
    int m_operations = 0;                              // open operations, nested
    std::optional<TableRows<PlateModel>> m_plates;  // read in the open operation
    const TableRows<PlateModel>& operationPlates();
};

}  // namespace kordel::data
