#pragma once
// The usable range of a medium as the dialogs show it beside the medium:
// "−13 … 100 ℃" for the liquid samples, "0.1 … 1.6 MPa" for the vapour.

#include "thermal/PropertyTable.h"

#include <QString>

namespace kordel::gui {

// The liquid temperature range; for fewer than two liquid samples (both
// limits 0) the text says there are no liquid data.
QString liquidRangeText(SampleRange temperature);

// The vapour's saturation pressures and temperatures, or an empty text
// when the medium has no vapour rows.
QString vapourRangeText(SampleRange pressure, SampleRange temperature);

}  // namespace kordel::gui
