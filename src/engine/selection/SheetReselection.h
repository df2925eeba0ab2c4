#pragma once
// A new selection from a calculation sheet: the heat balance inputs that a
// sheet (as a project file keeps it) still holds, put back into a heat
// balance case, so that an opened project can be recalculated without
// retyping it.

#include "balance/HeatBalanceCase.h"
#include "selection/SheetData.h"

#include <string>

namespace kordel {

// A medium text of the sheet without the marks sheet generation adds: the
// channel mark "(宽)" or "(窄)" and the phase mark "(液->气)" and the like.
struct SheetMedium {
    std::string name;
    bool vapourInlet = false;  // the phase mark begins "(气->"
};
SheetMedium SheetMediumName(const std::string& text);

// Fills `c` (a heat balance dialog's fresh case) from the sheet: the media
// names without their marks (a vapour mark on circuit 1 makes its inlet
// vapour), the four temperatures, working pressures, fouling factors, liquid
// and gas properties, latent heat, heat load, units in series and in
// parallel, and the flows of the sheet's case in kg/h. What a project file
// does not keep (company, allowed pressure drops, arrangement, margin) stays
// as `c` holds it.
void FillBalanceFromSheet(const SheetData& sheet, HeatBalanceCase& c);

}  // namespace kordel
