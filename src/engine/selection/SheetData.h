#pragma once
// The project held by the view: the records the calculation sheet draws and
// the project file stores.

#include "balance/HeatBalanceCase.h"
#include "selection/SelectionCase.h"

#include <string>

namespace kordel {

struct SheetData {
    HeatBalanceCase sheetBalance;
    SelectionCase sheetCase;
    std::string dateText;
    int hasSheet = 0;
};

}  // namespace kordel
