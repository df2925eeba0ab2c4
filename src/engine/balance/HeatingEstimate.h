#pragma once
// The heating-area estimate: the heat load of a district-heating duty from
// the heated floor area and a heating index of the building type.

#include <array>
#include <string>

namespace kordel {

struct BuildingType {
    const char* name;
    double heatingIndex;  // kW per m² of floor area
};

inline constexpr std::array<BuildingType, 11> kBuildingTypes = {{
    {"厂房", 0.14},
    {"大礼堂、体育馆", 0.14},
    {"影剧院", 0.105},
    {"食堂、餐厅", 0.125},
    {"商店", 0.075},
    {"图书馆", 0.06},
    {"旅馆", 0.065},
    {"医院、幼儿园", 0.07},
    {"办公楼、教室", 0.07},
    {"单层住宅", 0.09},
    {"民用住宅", 0.06},
}};

// The index of a building type's entry, or -1 when the text is none of them.
int BuildingTypeIndex(const std::string& text);

// Heat load of the floor area for the building type of the given index, kW:
// area × heating index. Returns the heat load unchanged without a selection
// (index -1).
float EstimatedHeatLoad(float heatingArea, int buildingTypeIndex, float heatLoad);

}  // namespace kordel
