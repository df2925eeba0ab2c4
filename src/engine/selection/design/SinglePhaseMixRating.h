#pragma once
// The rating of one single-phase mixed pack (高/中/低 plates) in a pass
// count: both circuits' flow divisions, the pack's pressure drops, the
// class coefficients and the margin.

#include "selection/SelectionCase.h"
#include "selection/design/DesignContext.h"
#include "selection/design/MixRating.h"
#include "selection/design/MixedPackFormulas.h"
#include "thermal/FlowDivisions.h"

#include <cstdint>

namespace kordel::design {

class DesignRun;

class SinglePhaseMixRating {
public:
    SinglePhaseMixRating(DesignRun& r, const DesignContext& context, const MixedPackFormulas& f);

    // The pressure drops of the divisions scale with the passes: each pass
    // count starts with divisions of its own.
    void startPass();

    // Rates the pack of h high, m medium and l low plates in p passes; the
    // odd-count rule may add a plate to one of the counts.
    MixRating rate(float& h, float& m, float& l, float p);

    // Whether every pack of n plates in p passes (the running pass count)
    // is dropped for a pressure drop beyond its limit, shown on the tables
    // its ratings divide on (TotalProof.h); with `high`, every such pack of
    // *high high plates. `cost` gains the division states the proof took
    // (or counts as taken: TotalProof.h).
    bool everyPackDropped(float n, float p, std::int64_t& cost, const float* high = nullptr);

private:
    bool dropsRise(FlowDivisionTable& t, const CircuitState& c, float p) const;
    bool dropsRiseOn(const FlowDivisionTable& t, const CircuitState& c, float p) const;

    DesignRun& run;
    const SelectionCase& s;
    const DesignContext& ctx;
    const MixedPackFormulas& formulas;
    FlowDivisions divisions1, divisions2;  // each circuit's flow divisions
};

}  // namespace kordel::design
