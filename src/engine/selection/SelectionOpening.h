#pragma once
// What the plate selection dialog does on opening and on choosing a plate or
// gasket material: its lists, its preselections and their handlers.

#include "common/Dialogs.h"
#include "common/ReferenceData.h"
#include "selection/SelectionCase.h"

#include <array>
#include <string>
#include <vector>

namespace kordel {

// The seven frame types of the frame list (sorted, shown in this order).
inline constexpr std::array<const char*, 7> kFrameTypes = {
    "Ⅰ、双支撑框架式", "Ⅱ、带中间隔板双支撑框架式", "Ⅲ、带中间隔板三支撑框架式", "Ⅳ、悬挂式",
    "Ⅴ、顶杆式",       "Ⅵ、带中间隔板顶杆式",       "Ⅶ、活动板压紧落地式"};
inline constexpr std::array<const char*, 7> kFrameNumerals = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ"};

// The preselected positions in the displayed lists.
inline constexpr int kPreselectedPlateMaterial = 6;
inline constexpr int kPreselectedGasket = 1;
inline constexpr int kPreselectedFrame = 0;

// ASCII letters in upper case, as the gasket list shows its entries.
std::string UpperCaseAscii(std::string text);

// The model list: the distinct models of the company, sorted.
std::vector<std::string> ModelList(ReferenceData& data, const std::string& company);
// The plate material list, sorted, each name once.
std::vector<std::string> PlateMaterialList(ReferenceData& data);
// The gasket list in table order, upper case, each name once.
std::vector<std::string> GasketList(ReferenceData& data);

// Builds both circuits' working records from the heat balance copy.
void BuildCircuits(SelectionCase& s);

// Plate material select: the last row of that name gives the conductivity.
void PlateMaterialSelect(SelectionCase& s, const std::string& text, ReferenceData& data);

// Gasket select: the last row of that name gives the allowed temperature and
// the code. Returns the text written into the allowed-temperature edit
// ("%.f"); warns when the gasket does not stand circuit 1's inlet
// temperature.
std::string GasketSelect(SelectionCase& s, const std::string& text, ReferenceData& data, Dialogs& dialogs);

// The state of the dialog's lists after it opened.
struct SelectionLists {
    std::vector<std::string> models;
    std::vector<std::string> plateMaterials;
    std::vector<std::string> gaskets;
    int plateMaterialIndex = -1;  // -1: no selection
    int gasketIndex = -1;
    int frameIndex = -1;
    std::string gasketAllowedText;  // what edit 1026 shows after gasket select
};

// The opening of the selection dialog after its controls show the case:
// lists, circuits, preselections, then plate material select and gasket
// select (whose warning may appear now).
SelectionLists OpenSelection(SelectionCase& s, ReferenceData& data, Dialogs& dialogs);

}  // namespace kordel
