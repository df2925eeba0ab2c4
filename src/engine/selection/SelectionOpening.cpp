/*
 * Builds the selection dialog's lists from the reference tables and gets the case ready for its
 * first calculation. OpenSelection leads: it fills the lists, copies the heat balance into the two
 * circuits, then passes the preselected plate and gasket through the same handlers that serve a
 * choice by hand. The circuits must come before the gasket, whose limit is compared with circuit
 * 1's inlet temperature.
 */
#include "selection/SelectionOpening.h"

#include "common/Display.h"
#include "common/Messages.h"
#include "common/TableWalk.h"
#include "thermal/Precision.h"

#include <algorithm>

namespace kordel {

namespace {
}

// Compares byte ranges instead of calling toupper, so the locale plays no part and the bytes of
// Chinese characters in UTF-8, which are 0x80 or above, pass unchanged.
std::string UpperCaseAscii(std::string text)
{
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

std::vector<std::string> ModelList(ReferenceData& data, const std::string& company)
{
    const TableRows<PlateModel> rows = data.plateModelNames();
    std::vector<std::string> models;
    if (!rows.canScroll)
        return models;
    // One model can have several rows, so the list built so far is searched before a name goes in.
    for (const PlateModel& row : rows.rows)
        if (row.manufacturer == company && std::find(models.begin(), models.end(), row.model) == models.end())
            insertSorted(models, row.model);
    return models;
}

std::vector<std::string> PlateMaterialList(ReferenceData& data)
{
    std::vector<std::string> list;
    for (const std::string& name : DistinctValues(data.plateMaterials(), &PlateMaterial::name))
        insertSorted(list, name);
    return list;
}

std::vector<std::string> GasketList(ReferenceData& data)
{
    std::vector<std::string> list;
    // Upper case comes before the duplicate test, so "Epdm" and "EPDM" become one entry. Sorting
    // here would move the entry that kPreselectedGasket points at.
    for (const std::string& name : DistinctValues(data.gasketMaterials(), &GasketMaterial::name))
        addDistinct(list, UpperCaseAscii(name));
    return list;
}

void BuildCircuits(SelectionCase& s)
{
    const HeatBalanceCase& h = s.heatBalance;
    // The load of one unit: 1000 over 2 in series and 2 in parallel gives 250, the same for both
    // circuits. Neither count may be zero.
    const float perUnit = Stored(Extended(h.heatLoad) / (Extended(h.unitsInSeries) * Extended(h.unitsInParallel)));

    CircuitState& c1 = s.circuit1;
    c1.inletPhase = h.inletPhase1;
    c1.outletPhase = h.outletPhase1;
    c1.heatLoadPerUnit = perUnit;
    c1.massFlowPerUnit = s.massFlowPerUnit1;
    c1.inletTemperature = h.inletTemp1;
    c1.foulingFactor = h.foulingFactor1;
    c1.allowedPressureDrop = h.allowedPressureDrop1;
    c1.workingPressure = h.workingPressure1;
    c1.outletTemperature = h.outletTemp1;
    c1.gasCp = h.gasSpecificHeat1;
    c1.gasConductivity = h.gasConductivity1;
    c1.gasDensity = h.gasDensity1;
    c1.gasViscosity = h.gasViscosity1;
    c1.liquidCp = h.liquidSpecificHeat1;
    c1.liquidConductivity = h.liquidConductivity1;
    c1.liquidDensity = h.liquidDensity1;
    c1.liquidViscosity = h.liquidViscosity1;
    c1.mediumName = h.mediumName1;

    CircuitState& c2 = s.circuit2;
    // The phases of the heat balance are taken for circuit 1 only; circuit 2 is set to liquid at
    // both ends.
    c2.inletPhase = kPhaseCodeLiquid;
    c2.outletPhase = kPhaseCodeLiquid;
    c2.heatLoadPerUnit = perUnit;
    c2.massFlowPerUnit = s.massFlowPerUnit2;
    c2.inletTemperature = h.inletTemp2;
    c2.foulingFactor = h.foulingFactor2;
    c2.allowedPressureDrop = h.allowedPressureDrop2;
    c2.workingPressure = h.workingPressure2;
    c2.outletTemperature = h.outletTemp2;
    c2.gasCp = h.gasSpecificHeat2;
    c2.gasConductivity = h.gasConductivity2;
    c2.gasDensity = h.gasDensity2;
    c2.gasViscosity = h.gasViscosity2;
    c2.liquidCp = h.liquidSpecificHeat2;
    c2.liquidConductivity = h.liquidConductivity2;
    c2.liquidDensity = h.liquidDensity2;
    c2.liquidViscosity = h.liquidViscosity2;
    c2.mediumName = h.mediumName2;
}

void PlateMaterialSelect(SelectionCase& s, const std::string& text, ReferenceData& data)
{
    // This local copy of the rows has to outlive the pointer into it. Without a match the
    // conductivity stays as it was.
    const auto rows = data.plateMaterials().rows;
    if (const PlateMaterial* m = LastMatching(rows, &PlateMaterial::name, text))
        s.materials.plateConductivity = m->conductivity;
}

std::string GasketSelect(SelectionCase& s, const std::string& text, ReferenceData& data, Dialogs& dialogs)
{
    const auto rows = data.gasketMaterials().rows;
    if (const GasketMaterial* g = LastMatching(rows, &GasketMaterial::name, text)) {
        s.gasketAllowedTemperature = g->heatLimit;
        s.materials.gasketCode = g->code;
    }
    // Reached without a match too: the previous limit is then shown and tested again.
    const std::string shown = formatFixed(s.gasketAllowedTemperature, 0);
    // The test takes the unrounded limit: 149.6 shows as "150" yet warns at an inlet of 150, while
    // a limit equal to the inlet passes.
    if (s.gasketAllowedTemperature < s.circuit1.inletTemperature)
        dialogs.warn(kWarningCaption, std::string(msg::kGasketTooWeakBegin) + shown + msg::kGasketTooWeakEnd);
    return shown;
}

SelectionLists OpenSelection(SelectionCase& s, ReferenceData& data, Dialogs& dialogs)
{
    SelectionLists lists;
    lists.models = ModelList(data, s.heatBalance.companyName);
    lists.gaskets = GasketList(data);
    lists.plateMaterials = PlateMaterialList(data);
    BuildCircuits(s);
    // Position 6 needs at least seven entries; a shorter list keeps −1, no selection.
    if (static_cast<int>(lists.plateMaterials.size()) > kPreselectedPlateMaterial)
        lists.plateMaterialIndex = kPreselectedPlateMaterial;
    if (static_cast<int>(lists.gaskets.size()) > kPreselectedGasket)
        lists.gasketIndex = kPreselectedGasket;
    lists.frameIndex = kPreselectedFrame;
    const std::string plate =
        lists.plateMaterialIndex >= 0 ? lists.plateMaterials[static_cast<std::size_t>(lists.plateMaterialIndex)] : "";
    const std::string gasket = lists.gasketIndex >= 0 ? lists.gaskets[static_cast<std::size_t>(lists.gasketIndex)] : "";
    PlateMaterialSelect(s, plate, data);
    lists.gasketAllowedText = GasketSelect(s, gasket, data, dialogs);
    return lists;
}

}  // namespace kordel
