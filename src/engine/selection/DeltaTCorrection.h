#pragma once
// The correction factor F of the log-mean temperature difference for a plate
// pack with passes. Equal passes on both circuits give one of two fixed
// factors; unequal passes give the factor of the one-shell-pass/two-tube-pass
// or the two-shell-pass/four-tube-pass exchanger, which the user confirms or
// changes in the correction dialog.

#include "common/Dialogs.h"
#include "selection/SelectionCase.h"

namespace kordel {

// F of equal passes on both circuits: 0.967 when (N − 1)/(4·passes) is
// whole, else 0.942.
float EqualPassFactor(float plates, float passes);

// Leaves F in deltaTCorrection. The plate count N is the medium count, or
// low + medium + high for a HighLow pack; the temperatures are those of the
// heat balance copy. A correction dialog closed without OK keeps the F that
// the case held before (0 in a new case).
void DeltaTCorrection(SelectionCase& c, Dialogs& dialogs);

}  // namespace kordel
