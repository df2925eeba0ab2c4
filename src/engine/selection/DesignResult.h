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
    // Packs the search passed over unrated: every pack of their total and
    // high count was shown dropped for a pressure drop. They count among
    // the candidates too, as the packs rated they stand for.
    std::int64_t packsPassedOver = 0;

    // Largest loop counts seen, for the soak's bounds.
    std::int64_t candidates = 0;         // packs rated (or passed over) by the search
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

// The work one design may take. Its loops end by their own rules long
// before: the largest counts of 100,000 random duties of the soak on the
// seed catalogue are given beside each limit. A loop that reaches a limit
// ends the design with kDesignTooMuchWork, as a flow division that does not
// converge does, so that no input (a user's catalogue, say, whose plate
// rows a search cannot settle) keeps the dialog busy for minutes. The
// tests lower them to show that each loop stops.
struct DesignLimits {
    // Plate counts and packs rated by one design's searches, the replay of
    // a mixed search's last packs included; the soak's largest: about 1.5
    // million (a second or two of rating).
    std::int64_t candidates = 20'000'000;
    // Steps of 0.01 m/s of one minimum-count velocity search; the soak's
    // largest: about 13,000.
    std::int64_t velocitySteps = 1'000'000;
};

}  // namespace kordel
