#pragma once
// Medium property samples and the small sorted tables the heat balance and
// the check interpolate in.

#include <array>
#include <string>
#include <vector>

namespace kordel {

// One medium property sample (a jiezhi row without its key).
struct MediumSample {
    virtual ~MediumSample() = default;

    std::string name;          // 介质名称
    float density = 0;         // 密度, kg/m³
    float conductivity = 0;    // 导热系数, W/(m·℃)
    float viscosity = 0;       // 动力粘度, cP; 0 marks the end of a table
    float specificHeat = 0;    // 比热容, kJ/(kg·℃)
    float temperature = 0;     // 温度, ℃
    float latentHeat = 0;      // 潜热, kJ/kg
    float pressure = 0;        // 压力, MPa
    std::string phase;         // 形态: "液态" or "气态"
};

inline constexpr const char* kPhaseLiquid = "液态";
inline constexpr const char* kPhaseGas = "气态";

// Up to 30 samples of one medium and phase. Rows beyond count stay in the
// zero state, so the row after the last sample has viscosity 0.
struct PropertyTable {
    static constexpr int kCapacity = 30;
    std::array<MediumSample, kCapacity> rows{};
    int count = 0;
};

// Appends every row whose name and phase equal the given texts exactly, in
// the rows' order, while the table has room. Returns the number of matching
// rows, which exceeds the rows taken when the table was already full.
int LoadSamples(const std::vector<MediumSample>& source, const std::string& name,
                const std::string& phase, PropertyTable& table);

// Exchange sort by rising temperature; samples of equal temperature keep
// their relative order.
void SortByTemperature(PropertyTable& table);

struct Interpolated {
    float value = 0;
    bool outOfRange = false;  // x lies outside the samples: the value is extrapolated
};

// Straight-line value of a property column at x, searching the key column
// (temperature, or pressure for saturation data, which rise together).
// Within the samples: the line between the two samples that enclose x; at a
// sample: that sample's value. Above the last sample: the line through the
// last two, outOfRange set. Below the first: the line through the first
// two, outOfRange set. A table of one sample gives that sample's value
// (outOfRange unless x equals its key); an empty table 0 with outOfRange.
// Where the two samples of a line share their key, the nearer sample's value
// is taken instead of dividing by zero.
Interpolated InterpolateAt(const PropertyTable& table, float x,
                           float MediumSample::*property = &MediumSample::viscosity,
                           float MediumSample::*key = &MediumSample::temperature);

// The range of a key column that the heat balance accepts: from the second
// sample (the lowest serves only as lower neighbour for interpolation) to the
// last one. Fewer than two samples give 0 for both limits, which is how the
// heat balance recognises a medium without data for a phase.
struct SampleRange {
    float min = 0;
    float max = 0;
};
SampleRange UsableRange(const PropertyTable& table, float MediumSample::*key = &MediumSample::temperature);

}  // namespace kordel
