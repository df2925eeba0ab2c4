#pragma once

#include "cli/Json.h"
#include "common/ReferenceData.h"

namespace kordel::cli {

// The reference data as JSON: manufacturers with their models and rows,
// media with their sample counts and usable ranges, plate and gasket
// materials, all in table order.
Json catalogueJson(ReferenceData& data);

Json plateModelJson(const PlateModel& m);

}  // namespace kordel::cli
