#pragma once
// The records as JSON, every field by its name: what `kordel-cli run` prints.

#include "cli/Json.h"
#include "selection/SheetData.h"
#include "thermal/TemperatureProfile.h"

#include <cstdint>
#include <string>

namespace kordel::cli {

Json toJson(const HeatBalanceCase& c);
Json toJson(const SelectionCase& c);
Json toJson(const SheetData& sheet);
// The temperature profile for scripts: points, zones, approaches, F.
Json toJson(const TemperatureProfile& p);

// The local calendar date of a point in time, "YYYY-MM-DD".
std::string isoDate(std::int64_t seconds);

}  // namespace kordel::cli
