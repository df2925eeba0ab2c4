#pragma once
// The selection dialog's handlers that change the case: choosing a model and
// editing the margin.

#include "common/ReferenceData.h"
#include "selection/Arrangement.h"
#include "selection/SelectionCase.h"

#include <optional>
#include <string>

namespace kordel {

// What choosing a model shows and hides on the dialog, besides the count
// edits' read-only state of the model loading. An empty optional leaves a
// control as it was.
struct ModelSelectView {
    PlateModelControls controls;          // from the model loading
    std::optional<bool> pictureShown;     // the channel picture (1112)
    std::optional<bool> radiosShown;      // 宽流道在回路一 / 宽流道在回路二
    std::optional<bool> highLowShown;     // the 高 and 低 count edits
};

// Model select: loads the model's rows into the slots, then, row by row,
// shows the picture or the radio buttons and the count edits of its kind;
// a model of 中 rows only or of K/Z rows zeroes the 高 and 低 counts in the
// case. The dialog is not refreshed: the zeroed counts live in the case
// until the next refresh.
ModelSelectView ModelSelect(SelectionCase& s, const std::string& model, ReferenceData& data);

// The margin edit: every change of the margin text rescales the
// coefficients and the required area by (v + 100) / (m + 100), v the number
// at the start of the new text, m the margin stored; then the margin is v.
// A margin of −100 % (stored or new) gives no finite, non-zero factor: the
// values then stay and only the margin is taken.
void MarginEdit(SelectionCase& s, const std::string& text);

// What showing a case in the selection dialog and reading it back does to
// it: every bound number becomes the float of its 6-digit text (texts and
// the whole-number provided area come back unchanged).
void ShowAndReadBack(SelectionCase& s);

}  // namespace kordel
