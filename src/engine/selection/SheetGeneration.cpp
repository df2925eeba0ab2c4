/*
 * Turns the committed selection into the records that the calculation sheet draws. GenerateSheet
 * first completes the case from the model's rows, then builds the media texts and the designation,
 * and last copies field by field into the view. The phase and channel marks go only into the
 * view's medium names; the case keeps the bare names, so generating again does not add the marks
 * twice.
 */
#include "selection/SheetGeneration.h"

#include "common/Display.h"
#include "selection/Arrangement.h"
#include "selection/SelectionOpening.h"

#include <algorithm>
#include <ctime>

namespace kordel {

namespace {

// The code points of a UTF-8 text, each as its own UTF-8 string.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xE5 masked with 0xF0 is 0xE0, so three bytes. A byte
        // that cannot lead counts as one, which keeps the loop moving, and substr cuts a sequence
        // short at the end of the text.
        const std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace

// Model "BR0.5" with pressures 1.0 and 1.6, area 120, code "E" and frame index 0 gives
// "BR0.5-1.60-120-E-Ⅰ". With area 0 the two hyphens meet: "BR0.5-1.60--E-Ⅰ".
std::string Designation(const std::string& model, float pressure1, float pressure2, std::int32_t providedArea,
                        const std::string& gasketCode, int frameIndex)
{
    std::string d = model;
    d.append("-").append(formatFixed(std::max(pressure1, pressure2), 2)).append("-");
    // "%.d": a precision of 0 prints no digits for the value 0.
    if (providedArea != 0)
        d.append(std::to_string(providedArea));
    d.append("-").append(gasketCode).append("-");
    // The range test comes before the cast, as −1 would turn into a huge index. It also catches
    // values past the last numeral.
    d += frameIndex >= 0 && frameIndex < static_cast<int>(kFrameNumerals.size())
             ? kFrameNumerals[static_cast<std::size_t>(frameIndex)]
             : "-";
    return d;
}

std::string MediumText(const std::string& name, int inletPhase, int outletPhase)
{
    std::string text = name;
    // Any code other than kPhaseCodeLiquid reads as gas, at the outlet as well.
    text.append(inletPhase == kPhaseCodeLiquid ? "(液->" : "(气->");
    text.append(outletPhase == kPhaseCodeLiquid ? "液)" : "气)");
    return text;
}

bool IsWideNarrowName(const std::string& model)
{
    const auto c = characters(model);
    // Counts characters and not bytes, so a Chinese second character still leaves the "B" after it
    // in third place. "BRB0.5" passes, "BR0.5" does not; the size test keeps c[2] within a short
    // name.
    return c.size() >= 3 && c[0] == "B" && c[2] == "B";
}

std::string SheetDateText(std::int64_t seconds)
{
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 100 becomes 2000 and month 0 becomes 1.
    // Single digits get no leading zero.
    std::string text = std::to_string(tm.tm_year + 1900);
    text.append("-").append(std::to_string(tm.tm_mon + 1)).append("-").append(std::to_string(tm.tm_mday));
    return text;
}

bool GenerateSheet(SelectionCase& s, const std::string& selectedModel, bool wideOnCircuit1, int frameIndex,
                   ReferenceData& data, SheetData& view)
{
    // Leaves before anything is written, so the view keeps the sheet it had.
    if (selectedModel.empty())
        return false;
    // Rows are applied in order: the last one gives the plate area, and the last of a kind its
    // port diameter. Without rows the case keeps its earlier values.
    for (const PlateModel& row : ModelRows(data, selectedModel, s.heatBalance.companyName)) {
        s.singlePlateArea = row.plateArea;
        // The wide row's diameter goes to the circuit with the wide channel and the narrow row's
        // to the other: with wideOnCircuit1 false, a wide row sets portDiameter2.
        if (row.channelKind == kWideChannel) {
            (wideOnCircuit1 ? s.portDiameter1 : s.portDiameter2) = row.nozzleDiameter1;
        } else if (row.channelKind == kNarrowChannel) {
            (wideOnCircuit1 ? s.portDiameter2 : s.portDiameter1) = row.nozzleDiameter1;
        } else if (row.channelKind == kEqualChannel) {
            s.portDiameter1 = row.nozzleDiameter1;
            s.portDiameter2 = row.nozzleDiameter1;
        }
    }
    const HeatBalanceCase& h = s.heatBalance;
    std::string medium1 = MediumText(h.mediumName1, s.circuit1.inletPhase, s.circuit1.outletPhase);
    std::string medium2 = MediumText(h.mediumName2, s.circuit2.inletPhase, s.circuit2.outletPhase);
    // The channel mark follows the phase mark, as in "水(液->液)(宽)", and the two circuits get
    // opposite marks.
    if (IsWideNarrowName(selectedModel)) {
        medium1 += wideOnCircuit1 ? "(宽)" : "(窄)";
        medium2 += wideOnCircuit1 ? "(窄)" : "(宽)";
    }
    s.designation = Designation(selectedModel, h.workingPressure1, h.workingPressure2, s.providedArea,
                                s.materials.gasketCode, frameIndex);

    // Only the fields named here are replaced; others in the view keep what they held. A new field
    // of the balance reaches the sheet only when a line is added for it.
    HeatBalanceCase& b = view.sheetBalance;
    b.heatLoad = h.heatLoad;
    b.inletTemp1 = h.inletTemp1;
    b.outletTemp1 = h.outletTemp1;
    b.inletTemp2 = h.inletTemp2;
    b.outletTemp2 = h.outletTemp2;
    b.foulingFactor1 = h.foulingFactor1;
    b.foulingFactor2 = h.foulingFactor2;
    b.allowedPressureDrop1 = h.allowedPressureDrop1;
    b.allowedPressureDrop2 = h.allowedPressureDrop2;
    b.workingPressure1 = h.workingPressure1;
    b.workingPressure2 = h.workingPressure2;
    b.gasDensity1 = h.gasDensity1;
    b.gasDensity2 = h.gasDensity2;
    b.gasSpecificHeat1 = h.gasSpecificHeat1;
    b.gasSpecificHeat2 = h.gasSpecificHeat2;
    b.gasConductivity1 = h.gasConductivity1;
    b.gasConductivity2 = h.gasConductivity2;
    b.gasViscosity1 = h.gasViscosity1;
    b.gasViscosity2 = h.gasViscosity2;
    b.liquidDensity1 = h.liquidDensity1;
    b.liquidDensity2 = h.liquidDensity2;
    b.liquidSpecificHeat1 = h.liquidSpecificHeat1;
    b.liquidSpecificHeat2 = h.liquidSpecificHeat2;
    b.liquidConductivity1 = h.liquidConductivity1;
    b.liquidConductivity2 = h.liquidConductivity2;
    b.liquidViscosity1 = h.liquidViscosity1;
    b.liquidViscosity2 = h.liquidViscosity2;
    b.unitsInSeries = h.unitsInSeries;
    b.lmtd = h.lmtd;
    b.unitsInParallel = h.unitsInParallel;
    // These are the marked texts; SheetMediumName takes the marks off again when a sheet becomes a
    // new selection.
    b.mediumName1 = medium1;
    b.mediumName2 = medium2;
    b.latentHeat1 = h.latentHeat1;

    SelectionCase& v = view.sheetCase;
    v.channelVelocity1 = s.channelVelocity1;
    v.channelVelocity2 = s.channelVelocity2;
    v.plateMaterial = s.plateMaterial;
    v.plateThickness = s.plateThickness;
    v.modelName = s.modelName;
    v.plateCountLow = s.plateCountLow;
    v.lmtd = s.lmtd;
    v.plateCountHigh = s.plateCountHigh;
    v.portVelocity1 = s.portVelocity1;
    v.portVelocity2 = s.portVelocity2;
    v.passes1 = s.passes1;
    v.passes2 = s.passes2;
    v.gasketMaterial = s.gasketMaterial;
    v.gasketAllowedTemperature = s.gasketAllowedTemperature;
    v.kClean = s.kClean;
    v.requiredArea = s.requiredArea;
    v.designUnit = s.designUnit;
    v.designer = s.designer;
    // The sheet's exchange area is the whole-number provided area, not the case's own
    // exchangeArea: a provided 120 is stored as 120.0.
    v.exchangeArea = static_cast<float>(s.providedArea);
    v.kFouled = s.kFouled;
    v.pressureDrop1 = s.pressureDrop1;
    v.pressureDrop2 = s.pressureDrop2;
    v.margin = s.margin;
    v.plateCountMedium = s.plateCountMedium;
    v.customer = s.customer;
    v.project = s.project;
    v.documentNumber = s.documentNumber;
    v.frameType = s.frameType;
    v.remarks = s.remarks;
    // Of the nested heat balance just the two flows are copied; FillBalanceFromSheet takes its
    // flows from the sheet's case.
    v.heatBalance.flow1 = h.flow1;
    v.heatBalance.flow2 = h.flow2;
    v.massFlowPerUnit1 = s.massFlowPerUnit1;
    v.massFlowPerUnit2 = s.massFlowPerUnit2;
    v.singlePlateArea = s.singlePlateArea;
    v.portDiameter1 = s.portDiameter1;
    v.portDiameter2 = s.portDiameter2;
    v.designation = s.designation;

    view.dateText = SheetDateText(s.date);
    // Set last, once both records and the date text are filled.
    view.hasSheet = 1;
    return true;
}

}  // namespace kordel
