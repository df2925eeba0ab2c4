#pragma once
// The engine's reference data read from a real database through the record
// classes: every call opens its own record set, walks all rows in table
// order and closes it again.

#include "common/ReferenceData.h"
#include "data/DataSource.h"
#include "data/Recordset.h"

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
    TableRows<PlateMaterial> plateMaterials() override;
    TableRows<GasketMaterial> gasketMaterials() override;

    const DataSource& source() const { return m_source; }

private:
    DataSource m_source;
    Recordset::OpenType m_type;
};

}  // namespace kordel::data
