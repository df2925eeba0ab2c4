#pragma once
// Mixed packs: the proof for the lines of the inner loops.
//
// An inner loop rates the packs of one line: h high and m medium plates
// (fixed after its first pack) with a rising low count. The block bound
// cannot end it while some other split of its totals reaches the target,
// but the line's own splits may all fall far short. The bound weighs
// the line itself (BlockBound::singlePhaseLineCannot): its high and
// medium counts are known, so are their channels, and its packs' weights
// and areas are the line's, not those of a box of fractions. One proof
// may take in the next lines too (medium counts up to m1): a run of
// proofs that succeed takes in twice as many lines each time; a proof
// that fails is tried again on half as many lines, down to one, and the
// outer iteration's proofs then take in at most as many as the last that
// succeeded after it (the lines nearer the target seldom settle more),
// and once a line of an outer iteration cannot be proved, the lines
// after it (with more medium plates, nearer the target) are not tried.
// Proofs have their own budget: what the lines they settled would have
// cost to rate, plus about as much as the packs rated.

#include "selection/design/BlockBound.h"
#include "selection/design/DesignContext.h"
#include "thermal/Precision.h"

#include <cstdint>

namespace kordel::design {

class LineProofs {
public:
    // `ratedPacks` counts the packs the running design has rated.
    LineProofs(const DesignContext& context, BlockBound& blockBound, const std::int64_t& ratedPacks)
        : ctx(context), bound(blockBound), rated(ratedPacks)
    {
    }

    static constexpr std::int64_t kLinePartCost = 6;  // a part weighs about as much as this many packs rated
    static constexpr int kLineDepth = 5;              // a block of totals is halved this often
    static constexpr Extended kLeastLinePacks = 8;          // packs left in a line worth a proof

    // The lines of one outer iteration that a proof settled.
    struct LineCover {
        Extended h = -1;
        Extended mTop = -1, na = 0, nb = 0;  // medium counts up to mTop, totals na to nb
        Extended lines = 0;                  // how many lines the last proof took in
        bool failed = false;           // a line of this iteration could not be proved
        Extended most = 0;             // the most lines a proof takes in (0: any)
    };

    // The passes of the running mixed search.
    void setPasses(float p) { linePasses = p; }

    // The proof can weigh the lines' margins.
    bool usable() const { return ctx.condensing ? bound.condensingBoundUsable() : bound.filmsRise(); }
    // The proofs are still within their budget.
    bool mayTry() const { return kLinePartCost * lineParts <= rated + linePacksSettled + BlockBound::kFreeParts; }
    bool linesCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb, int depth);
    // A proof settled this many packs left in a line.
    void settled(std::int64_t packs) { linePacksSettled += packs; }

private:
    const DesignContext& ctx;
    BlockBound& bound;
    const std::int64_t& rated;
    float linePasses = 1;               // the passes of the running mixed search
    std::int64_t lineParts = 0;         // parts the line proofs have weighed in this design
    std::int64_t linePacksSettled = 0;  // packs left in the lines they settled
    int startLevel = 1;                 // the halving a proof starts its smallest totals at
    // The blocks of the halving (by node: 1 the whole, 2k and 2k + 1 the
    // halves of k) that the outer iteration of `splitsAt` high plates
    // halves at once.
    Extended splitsAt = -1;
    std::uint64_t splitFirst = 0;
    bool blockCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb, int depth, unsigned node);
    bool smallestCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb, int depth, int level,
                        unsigned node);
    bool partCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb);
};

}  // namespace kordel::design
