/*
 * Estimates a heat load from floor area and building type, found by exact name; an index outside
 * the table leaves the given load unchanged.
 */
#include "balance/HeatingEstimate.h"

#include "thermal/Precision.h"

namespace kordel {

int BuildingTypeIndex(const std::string& text)
{
    for (std::size_t i = 0; i < kBuildingTypes.size(); ++i)
        if (text == kBuildingTypes[i].name)
            return static_cast<int>(i);
    return -1;
}

float EstimatedHeatLoad(float heatingArea, int buildingTypeIndex, float heatLoad)
{
    if (buildingTypeIndex < 0 || buildingTypeIndex >= static_cast<int>(kBuildingTypes.size()))
        return heatLoad;
    // Example: 10000 m² at 0.065 kW/m² gives 650 kW.
    return Stored(Extended(heatingArea) *
                  Extended(kBuildingTypes[static_cast<std::size_t>(buildingTypeIndex)].heatingIndex));
}

}  // namespace kordel
