#pragma once

#include "common/ReferenceData.h"
#include "data/DataSource.h"

#include <vector>

namespace kordel::data {

// Replaces every plate model row of one manufacturer (备份 equal to the name,
// byte for byte) by the given rows, appended in their order with the
// manufacturer set. One transaction: a failure half-way leaves the table as
// it was and reaches the caller as ReferenceDataError. Two editors saving at
// once are serialised, so exactly one editor's rows remain.
void replaceManufacturerRows(const DataSource& source, const std::string& manufacturer,
                             const std::vector<PlateModel>& rows);

}  // namespace kordel::data
