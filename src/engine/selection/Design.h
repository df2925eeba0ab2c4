#pragma once
// The design (设计): searches a plate pack for the chosen model — plate
// count, split over the 高/中/低 classes and passes — that keeps both circuits
// below their allowed pressure drops and carries the heat load with more
// than the required margin, preferring the smallest exchange area.
//
// Four searches, by arrangement type and the phase of circuit 1:
//   single-phase, 中-only or wide/narrow plates: over passes 1 to 8;
//   condensing,   中-only or wide/narrow plates: one pass each side;
//   condensing,   mixed 高/中/低 packs: one pass each side, then the check;
//   single-phase, mixed 高/中/低 packs: over passes 1 to 8, then the check.
// The design rates its candidates with its own, lighter variants of the
// check's formulas: no wall temperatures and no viscosity correction, the
// coarse film search, its own base velocities for the flow division.

#include "common/Dialogs.h"
#include "common/ReferenceData.h"
#include "selection/DesignResult.h"
#include "selection/SelectionCase.h"

#include <functional>

namespace kordel {

// Runs the design on a case whose controls were just committed.
// wideOnCircuit1 is the state of the radio button "宽流道在回路一". A refusal
// shows its message (caption "警告") and leaves the dialog as it was; the
// port-velocity warning is shown on the way and never stops the design.
//
// For mixed packs the design writes the chosen pack and shows it, then
// runs the check on it; beforeCheck, when given, is called at that moment
// (the dialog shows the fields, and the check takes them back from the
// controls as it starts).
//
// `search` says how a mixed search uses the proof that no pack still to be
// rated can reach the target (MixedSearch, DesignResult.h); `limits` bound
// the work of its loops (DesignLimits, DesignResult.h).
DesignResult RunDesign(SelectionCase& s, bool wideOnCircuit1, ReferenceData& data, Dialogs& dialogs,
                       const std::function<void(SelectionCase&)>& beforeCheck = {},
                       MixedSearch search = MixedSearch::Bounded, const DesignLimits& limits = {});

}  // namespace kordel
