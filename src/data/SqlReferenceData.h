#pragma once
// The engine's reference data read from a real database through the record
// classes: every call opens its own record set, walks all rows in table
// order and closes it again. Within one operation (beginOperation) each read
// of the plate table (all rows, the model names, the rows of one model) is
// made once, at the first call that needs it; the rows are dropped when the
// operation ends.

#include "common/ReferenceData.h"
#include "data/DataSource.h"
#include "data/Recordset.h"

#include <map>
#include <optional>
#include <string>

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
    TableRows<PlateModel> plateModelNames() override;
    TableRows<PlateMaterial> plateMaterials() override;
    TableRows<GasketMaterial> gasketMaterials() override;
    void beginOperation() override { ++m_operations; }
    void endOperation() override;

    const DataSource& source() const { return m_source; }

private:
    DataSource m_source;
    Recordset::OpenType m_type;
    // The plate rows read in the open operation, each kind once.
    struct OperationRows {
        std::optional<TableRows<PlateModel>> all;
        std::optional<TableRows<PlateModel>> names;
        std::map<std::string, TableRows<PlateModel>> byModel;
    };
    TableRows<PlateModel> readPlates(const std::string* model) const;  // all rows without a model
    TableRows<PlateModel> readModelNames() const;

    int m_operations = 0;  // open operations, nested
    OperationRows m_operation;
};

}  // namespace kordel::data
