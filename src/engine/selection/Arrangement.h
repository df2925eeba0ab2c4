#pragma once
// The plate variants of a model and the rules its plate counts and passes
// must satisfy. An equal-channel model (宽窄流道 "O") has plates of up to
// three flow-resistance classes 高, 中 and 低 that may be stacked in one
// pack; an unequal-channel model has a wide (K) and a narrow (Z) channel.

#include "common/Dialogs.h"
#include "common/ReferenceData.h"
#include "selection/SelectionCase.h"

#include <string>
#include <vector>

namespace kordel {

// 宽窄流道 and 高中低板 as the plate model table spells them.
inline constexpr const char* kEqualChannel = "O";
inline constexpr const char* kWideChannel = "K";
inline constexpr const char* kNarrowChannel = "Z";
inline constexpr const char* kHighResistance = "高";
inline constexpr const char* kMediumResistance = "中";
inline constexpr const char* kLowResistance = "低";

// What loading a model sets on the selection dialog.
struct PlateModelControls {
    // False when no row of the model decided the count edits: they keep
    // their state, and the three flags below mean nothing.
    bool countInputsSet = false;
    bool highEditable = false;
    bool mediumEditable = false;
    bool lowEditable = false;
    // A wide/narrow row hides the channel picture and shows the two radio
    // buttons 宽流道在回路一 and 宽流道在回路二; false leaves both as they are.
    bool wideChannelChoiceShown = false;
};

// The plate rows of a model (型号 equal byte for byte) as every calculation
// reads them, in table order: those whose 备份 is the company. Two
// manufacturers may list the same model name with different plates, so a
// company's pack is built from its own rows only. When the company is empty
// or lists no row of that model, every row of the name counts.
std::vector<PlateModel> ModelRows(const TableRows<PlateModel>& table, const std::string& model,
                                  const std::string& company);
// The same read from the reference data: only the rows of that model name.
// Errors of the reference data propagate.
std::vector<PlateModel> ModelRows(ReferenceData& data, const std::string& model, const std::string& company);

// Walks the model's rows of the balance's company (ModelRows) in table order
// and copies each row's fifteen numbers into the slot of its variant and
// sets arrangementType: "O"/"高" and "O"/"低" give HighLow, "O"/"中" gives
// MediumOnly unless a 高 or 低 row came before, "K" and "Z" give WideNarrow.
// A later row of a variant overwrites an earlier one. Slots of variants the
// model lacks keep their contents. arrangementType is 0 when no row of the
// model decides it. Errors of the reference data propagate.
PlateModelControls LoadPlateModel(SelectionCase& c, const std::string& modelName, ReferenceData& data);
// The same over rows already read (the model's ModelRows).
PlateModelControls LoadPlateModel(SelectionCase& c, const std::vector<PlateModel>& rows);

// x is whole when x, computed in floating point, equals its floor.
bool IsWhole(float x);

// The rules that plate counts and passes must satisfy before the check, in
// their order; the first that fails is shown (caption 警告) and gives false.
// MediumOnly and WideNarrow set the high and low counts to 0 first; for
// them the medium count is the whole pack. Counts and passes are compared
// as entered.
bool CheckArrangementRules(SelectionCase& c, Dialogs& dialogs);

}  // namespace kordel
