/*
 * Reverses sheet generation far enough to calculate again: media texts are parsed back into plain
 * names and an inlet phase, and the stored numbers are copied into a heat balance case. Most
 * values come from the sheet's balance record, but the flows come from the balance nested in its
 * selection case. The sheet itself is only read.
 */
#include "selection/SheetReselection.h"

#include <string_view>

namespace kordel {

namespace {

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

SheetMedium SheetMediumName(const std::string& text)
{
    std::string_view name = text;
    // The channel mark is the outermost one, so it has to go before the phase mark can be found at
    // the end. At most one is removed.
    for (std::string_view channel : {std::string_view("(宽)"), std::string_view("(窄)")})
        if (endsWith(name, channel)) {
            name.remove_suffix(channel.size());
            break;
        }
    // The phase mark: "(" inlet "->" outlet ")" at the end, each phase 液 or 气.
    SheetMedium m;
    for (std::string_view inlet : {std::string_view("(液->"), std::string_view("(气->")}) {
        // Searching from the back finds the last mark, so similar text earlier in the name is
        // kept.
        const std::size_t at = name.rfind(inlet);
        if (at == std::string_view::npos)
            continue;
        const std::string_view outlet = name.substr(at + inlet.size());
        // The outlet part must be all that remains, so a mark in mid-text does not count.
        // "水(气->液)(宽)" gives the name "水" with vapourInlet true; a text without marks comes back
        // whole with vapourInlet false.
        if (outlet == "液)" || outlet == "气)") {
            m.vapourInlet = inlet == "(气->";
            name = name.substr(0, at);
            break;
        }
    }
    m.name = std::string(name);
    return m;
}

void FillBalanceFromSheet(const SheetData& sheet, HeatBalanceCase& c)
{
    const HeatBalanceCase& b = sheet.sheetBalance;
    const SheetMedium medium1 = SheetMediumName(b.mediumName1);
    c.mediumName1 = medium1.name;
    c.mediumName2 = SheetMediumName(b.mediumName2).name;
    // Only circuit 1's inlet phase is restored; the other phase codes stay as the caller set them.
    c.inletPhase1 = medium1.vapourInlet ? kPhaseCodeGas : kPhaseCodeLiquid;
    c.inletTemp1 = b.inletTemp1;
    c.outletTemp1 = b.outletTemp1;
    c.inletTemp2 = b.inletTemp2;
    c.outletTemp2 = b.outletTemp2;
    c.workingPressure1 = b.workingPressure1;
    c.workingPressure2 = b.workingPressure2;
    c.foulingFactor1 = b.foulingFactor1;
    c.foulingFactor2 = b.foulingFactor2;
    c.liquidDensity1 = b.liquidDensity1;
    c.liquidDensity2 = b.liquidDensity2;
    c.liquidSpecificHeat1 = b.liquidSpecificHeat1;
    c.liquidSpecificHeat2 = b.liquidSpecificHeat2;
    c.liquidConductivity1 = b.liquidConductivity1;
    c.liquidConductivity2 = b.liquidConductivity2;
    c.liquidViscosity1 = b.liquidViscosity1;
    c.liquidViscosity2 = b.liquidViscosity2;
    c.gasDensity1 = b.gasDensity1;
    c.gasDensity2 = b.gasDensity2;
    c.gasSpecificHeat1 = b.gasSpecificHeat1;
    c.gasSpecificHeat2 = b.gasSpecificHeat2;
    c.gasConductivity1 = b.gasConductivity1;
    c.gasConductivity2 = b.gasConductivity2;
    c.gasViscosity1 = b.gasViscosity1;
    c.gasViscosity2 = b.gasViscosity2;
    c.latentHeat1 = b.latentHeat1;
    c.heatLoad = b.heatLoad;
    c.unitsInSeries = b.unitsInSeries;
    c.unitsInParallel = b.unitsInParallel;
    // The sheet keeps the total flows in kg/h.
    c.flow1 = sheet.sheetCase.heatBalance.flow1;
    c.flow2 = sheet.sheetCase.heatBalance.flow2;
    // The units are set together with the flows, since the copied numbers would be misread under
    // another unit left in the case.
    c.flowUnit1 = c.flowUnit2 = kFlowUnitKgPerHour;
}

}  // namespace kordel
