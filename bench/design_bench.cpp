// The design's four searches on the seed catalogue, and the ranking of every
// seed model for one duty. Each iteration designs from a fresh copy of the
// case the selection dialog holds after choosing the model (reference data
// read afresh, as every design does).
#include "SeedDuties.h"
#include "SeedReferenceData.h"

#include "balance/HeatBalance.h"
#include "balance/MediumLoading.h"
#include "selection/Design.h"
#include "selection/HandOver.h"
#include "selection/Ranking.h"
#include "selection/SelectionHandlers.h"
#include "selection/SelectionOpening.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kordel;

namespace {

using test::Duty;

// District heating water, 50 t/h from 120 to 90 ℃ against 60 to 80 ℃.
void heating(HeatBalanceCase&) {}

// Steam at 0.5 MPa, 2 t/h from 170 ℃ to 80 ℃ condensate, water 50 to 95 ℃.
constexpr auto& steam = test::SteamDuty;

// Duties that fill the largest mixed model (700 plates) nearly to its limit.
void largeHeating(HeatBalanceCase& b)
{
    b.flow1 = 3'000'000;
}
void largeSteam(HeatBalanceCase& b)
{
    steam(b);
    b.flow1 = 120'000;
}

// 8 MW of water at a 30 ℃ mean difference on the small BR0.3: no pack meets
// it, so the mixed search runs its whole course.
void unreachable(HeatBalanceCase& b)
{
    b.flow1 = 140086;
    b.inletTemp1 = 80.25f;
    b.outletTemp1 = 30.29f;
    b.inletTemp2 = 9.79f;
    b.outletTemp2 = 38.35f;
    b.allowedPressureDrop1 = 49.6f;
    b.allowedPressureDrop2 = 82.0f;
    b.marginPercent = 28.07f;
    b.foulingFactor1 = 6.77e-5f;
    b.foulingFactor2 = 2.51e-5f;
}

// Steam at 0.5 MPa against water allowed only 20 kPa, with a fouling
// factor of 1 on the water side: no pack of any size meets it.
void unreachableSteam(HeatBalanceCase& b)
{
    b.inletPhase1 = kPhaseCodeGas;
    b.workingPressure1 = 0.5f;
    b.flow1 = 5518.9f;
    b.inletTemp1 = 169.05f;
    b.outletTemp1 = 145.63f;
    b.inletTemp2 = 69.4f;
    b.outletTemp2 = 116.2f;
    b.allowedPressureDrop1 = 1e5f;
    b.allowedPressureDrop2 = 20;
    b.foulingFactor2 = 1;
}

// 8 MW of water on the largest mixed model at a margin of 60 %: a pack is
// found (273 plates, two passes), but packs a few plates smaller fall short
// by so little that the search rates some 700,000 before it ends.
void nearlyReachable(HeatBalanceCase& b)
{
    unreachable(b);
    b.flow1 = 400000;
    b.marginPercent = 60;
}

HeatBalanceCase balanced(const Duty& duty, ReferenceData& data)
{
    RecordingDialogs dialogs;
    return test::BalancedDuty(duty, data, dialogs);
}

// A new selection dialog from the balance, its preselections committed and
// the model chosen.
DesignStart started(const HeatBalanceCase& balance, const std::string& model, ReferenceData& data, Dialogs& dialogs)
{
    DesignStart start;
    start.selection = test::OpenedSelection(balance, data, dialogs);
    SelectionCase& s = start.selection;
    ModelSelect(s, model, data);
    s.modelName = model;
    return start;
}

void design(benchmark::State& state, const Duty& duty, const char* model)
{
    test::SeedReferenceData data;
    RecordingDialogs opening;
    const DesignStart start = started(balanced(duty, data), model, data, opening);
    DesignResult r;
    for (auto _ : state) {
        SelectionCase s = start.selection;
        RecordingDialogs dialogs;
        r = RunDesign(s, start.wideOnCircuit1, data, dialogs);
        benchmark::DoNotOptimize(s.exchangeArea);
    }
    state.counters["candidates"] = static_cast<double>(r.candidates);
    state.counters["done"] = r.done ? 1 : 0;
}

// Search S1: single-phase, over passes 1 to 8.
BENCHMARK_CAPTURE(design, S1_heating_BKB0_6_wide_narrow, heating, "BKB0.6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(design, S1_heating_BR0_12_medium_only, heating, "BR0.12")->Unit(benchmark::kMillisecond);
// Search S2: condensing, one pass each side.
BENCHMARK_CAPTURE(design, S2_steam_BKB0_6_wide_narrow, steam, "BKB0.6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(design, S2_steam_BR0_12_medium_only, steam, "BR0.12")->Unit(benchmark::kMillisecond);
// Search S3: condensing mixed packs, then the check.
BENCHMARK_CAPTURE(design, S3_steam_BR0_3, steam, "BR0.3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(design, S3_steam_BR1_0, steam, "BR1.0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(design, S3_large_steam_BR1_6_near_limit, largeSteam, "BR1.6")->Unit(benchmark::kMillisecond);
// Search S4: single-phase mixed packs over passes, then the check.
BENCHMARK_CAPTURE(design, S4_heating_BR0_3, heating, "BR0.3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(design, S4_heating_BR1_0, heating, "BR1.0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(design, S4_large_heating_BR1_6_near_limit, largeHeating, "BR1.6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(design, S4_unreachable_BR0_3, unreachable, "BR0.3")->Unit(benchmark::kMillisecond);
// The 8 MW duty on the largest mixed model: met, after 12,000 packs.
BENCHMARK_CAPTURE(design, S4_found_late_BR1_6, unreachable, "BR1.6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(design, S4_found_very_late_BR1_6, nearlyReachable, "BR1.6")->Unit(benchmark::kMillisecond);
// Search S3 with no pack that meets the duty.
BENCHMARK_CAPTURE(design, S3_unreachable_BR0_8, unreachableSteam, "BR0.8")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(design, S3_unreachable_BR1_6, unreachableSteam, "BR1.6")->Unit(benchmark::kMillisecond);

// Every model of the seed catalogue (both companies) designed and ranked.
void rankCatalogue(benchmark::State& state, const Duty& duty)
{
    test::SeedReferenceData data;
    const HeatBalanceCase balance = balanced(duty, data);
    std::vector<std::string> models;
    for (const PlateModel& row : data.plates.rows)
        if (std::find(models.begin(), models.end(), row.model) == models.end())
            models.push_back(row.model);
    std::sort(models.begin(), models.end());
    const DesignStartFactory factory = [&](const std::string& model, RecordingDialogs& dialogs) {
        return started(balance, model, data, dialogs);
    };
    std::size_t ranked = 0;
    for (auto _ : state) {
        const Ranking ranking = RankDesigns(models, factory, data);
        ranked = ranking.designs.size();
        benchmark::DoNotOptimize(ranking.designs.data());
    }
    state.counters["models"] = static_cast<double>(ranked);
}
BENCHMARK_CAPTURE(rankCatalogue, heating, heating)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rankCatalogue, steam, steam)->Unit(benchmark::kMillisecond);

}  // namespace
