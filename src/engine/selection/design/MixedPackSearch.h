#pragma once
// The searches of mixed packs (高/中/低 plates): condensing one pass each
// side, single-phase over passes 1 to 8. Each finds its smallest pack from
// the low class's channels, runs the class loops over the ratings of its
// kind, replays the last packs when the proof ended a search that found
// none, then writes the chosen pack and runs the check on it.

#include "selection/DesignResult.h"
#include "selection/SelectionCase.h"
#include "selection/design/BestMix.h"
#include "selection/design/BlockBound.h"
#include "selection/design/ClassLoops.h"
#include "selection/design/DesignContext.h"
#include "selection/design/DesignRun.h"
#include "selection/design/LineProofs.h"
#include "selection/design/MixedPackFormulas.h"
#include "selection/design/Reachable.h"
#include "thermal/Precision.h"

namespace kordel::design {

class MixedPackSearch {
public:
    MixedPackSearch(DesignRun& r, const DesignContext& context, MixedSearch search);
    MixedPackSearch(const MixedPackSearch&) = delete;
    MixedPackSearch& operator=(const MixedPackSearch&) = delete;

    DesignResult condensingPacks();
    DesignResult singlePhasePacks();

private:
    template <class PressureDrop>
    bool velocityAtLimit(float& w, Extended limit, float g, float density, float area, PressureDrop&& dp);
    bool condensingMinimumCount(float& nmin);
    bool singlePhaseMinimumCount(float& nmin);
    DesignResult writeBestMix(const BestMix& best);

    DesignRun& run;
    SelectionCase& s;
    DesignResult& result;
    const DesignContext& ctx;
    const MixedPackFormulas formulas;  // what the ratings and the bound share
    BlockBound bound;
    LineProofs lineProofs;
    Reachable reachable;  // the totals of the running search
    ClassLoops loops;
};

}  // namespace kordel::design
