#include "selection/design/LineProofs.h"

#include <algorithm>
#include <cmath>

namespace kordel::design {

// Whether no pack of na to nb plates with h high and m0 to m1 medium
// plates can reach the target; blocks not settled are halved, the
// larger totals (which come closest) first.
bool LineProofs::linesCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb, int depth)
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
    return linesCannot(h, m0, m1, mid + 1, nb, depth - 1) && linesCannot(h, m0, m1, na, mid, depth - 1);
}

}  // namespace kordel::design
