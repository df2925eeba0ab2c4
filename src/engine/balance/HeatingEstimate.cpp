#include "balance/HeatingEstimate.h"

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
    return static_cast<float>(static_cast<long double>(heatingArea) *
                              static_cast<long double>(kBuildingTypes[static_cast<std::size_t>(buildingTypeIndex)].heatingIndex));
}

}  // namespace kordel
