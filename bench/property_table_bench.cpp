// Loading, sorting and interpolating a full property table, as every check
// does for both circuits.
#include "thermal/PropertyTable.h"

#include <benchmark/benchmark.h>

using namespace kordel;

namespace {

// Thirty liquid rows whose temperature falls by 7 a row from 200 to -3, while the viscosity rises
// from 0.1 to 1.55.
std::vector<MediumSample> waterRows()
{
    std::vector<MediumSample> rows;
    for (int i = 0; i < 30; ++i) {
        MediumSample s;
        s.name = "水";
        s.phase = kPhaseLiquid;
        s.temperature = static_cast<float>(200 - 7 * i);
        s.viscosity = 0.1f + 0.05f * static_cast<float>(i);
        rows.push_back(s);
    }
    return rows;
}

void BM_LoadAndSort(benchmark::State& state)
{
    const auto rows = waterRows();
    for (auto _ : state) {
        PropertyTable table;
        LoadSamples(rows, "水", kPhaseLiquid, table);
        SortByTemperature(table);
        benchmark::DoNotOptimize(table.rows[0].temperature);
    }
}
BENCHMARK(BM_LoadAndSort);

void BM_Interpolate(benchmark::State& state)
{
    PropertyTable table;
    LoadSamples(waterRows(), "水", kPhaseLiquid, table);
    SortByTemperature(table);
    float x = 0;
    for (auto _ : state) {
        // The point climbs in steps of 0.37, so successive calls ask for different places in the
        // table. After about 541 steps it passes 200, is looked up once just above the warmest
        // row, and then starts again at 0.
        x = x > 200 ? 0 : x + 0.37f;
        benchmark::DoNotOptimize(InterpolateAt(table, x));
    }
}
BENCHMARK(BM_Interpolate);

}  // namespace
