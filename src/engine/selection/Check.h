#pragma once
// The check (校验): rates the plate pack the engineer entered — channel and
// port velocities, pressure drops, clean and fouled heat transfer
// coefficients, viscosity correction factors, required and exchange area and
// the area margin — single-phase or with condensing steam on circuit 1, for
// every arrangement type (mixed packs of 高/中/低 plates included).

#include "common/Dialogs.h"
#include "common/ReferenceData.h"
#include "selection/Arrangement.h"
#include "selection/SelectionCase.h"

#include <cstdint>

namespace kordel {

// The two zones of a condensing pack as the check rated them: the heat of
// each is the heat balance's (all units), its area the fouled area at the
// zone's own coefficient and mean temperature difference.
struct CheckedZones {
    bool condensing = false;  // the check rated condensing steam on circuit 1
    float condensingArea = 0;  // A_c, ㎡: condensing zone, desuperheating included
    float subcoolingArea = 0;  // A_s, ㎡
    float lm1 = 0;             // ℃: condensing zone, taken from the inlet
    float lm2 = 0;             // ℃: subcooling zone
};

struct CheckResult {
    bool done = false;  // results stored; the dialog shows them
    CheckedZones zones;  // filled on the condensing paths
    PlateModelControls controls;  // what loading the model set on the dialog
    // Largest iteration counts seen, for the soak's bounds.
    std::int64_t wallIterations = 0;
    std::int64_t distributionSteps = 0;
};

// Runs the check on a case whose controls were just committed. wideOnCircuit1
// is the state of the radio button "宽流道在回路一". A refusal shows its message
// (caption "警告") and leaves the dialog as it was; the two warnings that do
// not stop the check are shown on the way.
CheckResult RunCheck(SelectionCase& s, bool wideOnCircuit1, ReferenceData& data, Dialogs& dialogs);

}  // namespace kordel
