#pragma once

#include <cstdint>
#include <string>

namespace kordel {

// The data of one circuit that every calculation reads.
struct CircuitState {
    std::int32_t inletPhase = 1;   // 1 liquid, 0 vapour
    std::int32_t outletPhase = 1;
    float heatLoadPerUnit = 0;     // kW
    float massFlowPerUnit = 0;     // kg/h
    float inletTemperature = 0;    // ℃
    float foulingFactor = 0;       // ㎡.℃/W
    float allowedPressureDrop = 0; // kPa
    float workingPressure = 0;     // MPa
    float outletTemperature = 0;   // ℃
    float gasCp = 0;               // kJ/kg.℃
    float gasConductivity = 0;     // W/m.℃
    float gasDensity = 0;          // kg/m³
    float gasViscosity = 0;        // cP
    float liquidCp = 0;
    float liquidConductivity = 0;
    float liquidDensity = 0;
    float liquidViscosity = 0;
    std::string mediumName;
};

}  // namespace kordel
