#pragma once
// What the design hands back, and how a mixed search may use the proof
// that no pack is left.

#include "selection/Arrangement.h"
#include "selection/Check.h"

#include <cstdint>

namespace kordel {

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

// A mixed search that has rated many packs ends as soon as it is proven
// that no pack still to be rated can reach the target margin (the search
// finds the same pack as without the proof; a search that finds none shows
// the last pack it rated). BoundedFromFirstPack takes the proof from the
// first pack on, Exhaustive never: every pack the loops reach is rated. Both
// are for the tests and benchmarks that compare the searches.
enum class MixedSearch { Bounded, BoundedFromFirstPack, Exhaustive };

}  // namespace kordel
