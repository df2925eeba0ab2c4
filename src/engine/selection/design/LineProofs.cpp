#include "selection/design/LineProofs.h"

#include <algorithm>
#include <cmath>

namespace kordel::design {

// Whether no pack of na to nb plates with h high and m0 to m1 medium
// plates can reach the target. The block of all the lines' totals is
// split at once: it almost never settles as one (under one proof in
// twenty of the slowest designs'), its halves often do.
bool LineProofs::linesCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb, int depth)
{
    if (depth == 0 || nb <= na)
        return blockCannot(h, m0, m1, na, nb, depth);
    const Extended mid = std::floor((na + nb) / 2);
    return blockCannot(h, m0, m1, na, mid, depth - 1) && blockCannot(h, m0, m1, mid + 1, nb, depth - 1);
}

// One block of the lines' totals; one not settled is halved, the smaller
// totals first. Their packs have the fewest low channels, so the fastest
// flows and the widest range of base velocities: the blocks a failing
// proof cannot settle are nearly always its smallest totals, and taking
// them first ends it after a part or so per halving.
bool LineProofs::blockCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb, int depth)
{
    ++lineParts;
    const float factor = BlockBound::largestFactor(na, nb, linePasses);
    const BlockBound::Line line{h, m0, m1};
    if (ctx.condensing ? bound.condensingLineCannot(line, na, nb, factor)
                       : bound.singlePhaseLineCannot(line, na, nb, linePasses, factor))
        return true;
    if (depth == 0 || nb <= na)
        return false;
    const Extended mid = std::floor((na + nb) / 2);
    return blockCannot(h, m0, m1, na, mid, depth - 1) && blockCannot(h, m0, m1, mid + 1, nb, depth - 1);
}

}  // namespace kordel::design
