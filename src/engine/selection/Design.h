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
#include "selection/Arrangement.h"
#include "selection/Check.h"
#include "selection/SelectionCase.h"

#include <cstdint>
#include <functional>

namespace kordel {

// One candidate pack of a pass count, as the single-phase search of 中-only
// and wide/narrow plates keeps it (one record per pass count 1 … 8).
struct DesignCandidate {
    float channelVelocity1 = 0;  // m/s
    float channelVelocity2 = 0;
    float lmtd = 0;              // LMTD of the heat balance (uncorrected), ℃
    float portVelocity1 = 0;     // m/s
    float portVelocity2 = 0;
    float passes1 = 0;           // both the pass count
    float passes2 = 0;
    float kClean = 0;            // W/(㎡·℃)
    float requiredArea = 0;      // ㎡
    float exchangeArea = 0;      // ㎡; 0: the record holds no candidate
    float kFouled = 0;           // W/(㎡·℃)
    float pressureDrop1 = 0;     // kPa
    float pressureDrop2 = 0;
    float margin = 0;            // %
    float plates = 0;            // N
};

struct DesignResult {
    // A pack was found and its results stand in the case (for mixed packs:
    // the check of the chosen pack succeeded too).
    bool done = false;
    // The dialog shows the case's fields now. False after a refusal, after
    // "该板型不能完成换热" and after the silent end of a condensing mixed
    // search whose minimum plate count exceeds the model's limit.
    bool refresh = false;
    // Mixed packs: the chosen pack (or the empty one) was written and shown
    // before the check ran; when the check then refuses, the dialog keeps
    // showing the design's values.
    bool shownBeforeCheck = false;
    bool checkRun = false;
    CheckResult check;  // the check of a chosen mixed pack, when it ran
    PlateModelControls controls;  // what loading the model set on the dialog

    // The proof that no pack still to come could reach the target ended a
    // loop of the mixed search.
    bool endedByProof = false;

    // Largest loop counts seen, for the soak's bounds.
    std::int64_t candidates = 0;         // packs rated by the search
    std::int64_t velocitySteps = 0;      // steps of a minimum-count velocity search
    std::int64_t distributionSteps = 0;  // pressure-drop evaluations of one flow division
};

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
// A mixed search that has rated many packs ends as soon as it is proven
// that no pack still to be rated can reach the target margin (the search
// finds the same pack as without the proof; a search that finds none shows
// the last pack it rated). BoundedFromFirstPack takes the proof from the
// first pack on, Exhaustive never: every pack the loops reach is rated. Both
// are for the tests and benchmarks that compare the searches.
enum class MixedSearch { Bounded, BoundedFromFirstPack, Exhaustive };

DesignResult RunDesign(SelectionCase& s, bool wideOnCircuit1, ReferenceData& data, Dialogs& dialogs,
                       const std::function<void(SelectionCase&)>& beforeCheck = {},
                       MixedSearch search = MixedSearch::Bounded);

}  // namespace kordel
