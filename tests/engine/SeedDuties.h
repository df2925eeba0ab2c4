#pragma once
// Duties on the seed data as the dialogs take them: a heat balance of the
// first seed company, and a selection dialog opened from it with the
// preselected materials committed. Shared by the engine tests and the
// design benchmarks.

#include "balance/HeatBalance.h"
#include "balance/MediumLoading.h"
#include "selection/HandOver.h"
#include "selection/SelectionOpening.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace kordel::test {

inline constexpr const char* kSeedCompany = "澜拓换热设备";

using Duty = std::function<void(HeatBalanceCase&)>;

// Steam at 0.5 MPa, 2 t/h from 170 ℃ to 80 ℃ condensate, water 50 to 95 ℃.
inline void SteamDuty(HeatBalanceCase& b)
{
    b.inletPhase1 = kPhaseCodeGas;
    b.workingPressure1 = 0.5f;
    b.flow1 = 2000;
    b.inletTemp1 = 170;
    b.outletTemp1 = 80;
    b.inletTemp2 = 50;
    b.outletTemp2 = 95;
}

// The default duty changed by `duty`, its media loaded and balanced with
// the default conditions; throws when it does not balance.
inline HeatBalanceCase BalancedDuty(const Duty& duty, ReferenceData& data, RecordingDialogs& dialogs)
{
    HeatBalanceCase b;
    b.conditionCount = 5;
    b.companyName = kSeedCompany;
    if (duty)
        duty(b);
    LoadMedium1(b, b.mediumName1, data);
    LoadMedium2(b, b.mediumName2, data);
    if (!RunHeatBalance(b, DefaultConditions(), false, dialogs).done)
        throw std::runtime_error("the duty does not balance: " +
                                 (dialogs.messages.empty() ? std::string() : dialogs.messages.back().text));
    return b;
}

// A new selection dialog's case from the balance, the preselected plate
// material and gasket committed.
inline SelectionCase OpenedSelection(const HeatBalanceCase& balance, ReferenceData& data, Dialogs& dialogs)
{
    SelectionCase s = *HandOver(balance, 0, dialogs);
    const SelectionLists lists = OpenSelection(s, data, dialogs);
    s.plateMaterial = lists.plateMaterials[static_cast<std::size_t>(lists.plateMaterialIndex)];
    s.gasketMaterial = lists.gaskets[static_cast<std::size_t>(lists.gasketIndex)];
    return s;
}

}  // namespace kordel::test
