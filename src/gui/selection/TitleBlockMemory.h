#pragma once
// The title block of the last generated sheet (设计单位, 设计人, 用户, 项目)
// kept in the settings, so the next selection dialog starts from it. The
// date is not kept: a new dialog is dated today.

#include "selection/SelectionCase.h"

namespace kordel::gui {

void rememberTitleBlock(const SelectionCase& c);
// Fills the fields kept in the settings; the others keep their values.
void recallTitleBlock(SelectionCase& c);

}  // namespace kordel::gui
