#pragma once
// 生成计算单: the selection turned into the calculation sheet held by the
// view — port diameters, media texts with their phase marks, the exchanger
// designation, and the copies into the view's records.

#include "common/ReferenceData.h"
#include "selection/SheetData.h"

#include <string>

namespace kordel {

// The designation: model, the larger working pressure ("%.2f"), the
// provided area ("-%.d-": no digits for 0), the gasket code and the frame
// numeral (frameIndex 0..6; "-" without a selection).
std::string Designation(const std::string& model, float pressure1, float pressure2, std::int32_t providedArea,
                        const std::string& gasketCode, int frameIndex);

// The medium text of a circuit on the sheet: the name and its phase marks,
// "(液->液)" for a liquid inlet and outlet, "(气->液)" for condensing vapour.
std::string MediumText(const std::string& name, int inletPhase, int outletPhase);

// True when the first and the third character of the model name are "B":
// the wide/narrow models, whose media texts carry (宽) or (窄).
bool IsWideNarrowName(const std::string& model);

// "%d-%d-%d" of the local calendar date of a point in time.
std::string SheetDateText(std::int64_t seconds);

// Generates the sheet from a case whose controls were just committed.
// selectedModel is the text of the model list's selected entry: with none,
// nothing happens and false is returned. frameIndex is the selected frame
// entry (-1: none). On success the view's sheet data is filled and hasSheet
// set.
bool GenerateSheet(SelectionCase& s, const std::string& selectedModel, bool wideOnCircuit1, int frameIndex,
                   ReferenceData& data, SheetData& view);

}  // namespace kordel
