#include "selection/design/LineProofs.h"

#include <algorithm>
#include <cmath>

namespace kordel::design {

// The halving's nodes number below 2^(depth + 1): one bit each (a node
// beyond them, of a deeper proof, is weighed whole first and not remembered).
static_assert(LineProofs::kLineDepth < 6);

// Whether no pack of na to nb plates with h high and m0 to m1 medium
// plates can reach the target. The block of all the lines' totals is
// split at once: it almost never settles as one (under one proof in
// twenty of the slowest designs'), its halves often do. The smallest
// totals are halved, level by level, until a block of them settles; the
// proofs of one design's lines mostly settle them at the same level, so
// a proof starts one level above where the last one settled them and
// takes the blocks above it only as their halves (in the same order as
// the halving from the top would take them).
bool LineProofs::linesCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb, int depth)
{
    if (h != splitsAt) {
        splitsAt = h;
        splitFirst = 0;
    }
    if (depth == 0 || nb <= na)
        return blockCannot(h, m0, m1, na, nb, depth, 1);
    // The upper halves passed on the way down, the smallest totals' block
    // last halved ending at `top`, with `depth` halvings left.
    struct Upper {
        Extended from, to;
        int depth;
        unsigned node;
    };
    Upper uppers[kLineDepth + 1];
    int level = 0;
    Extended top = nb;
    do {
        const Extended mid = std::floor((na + top) / 2);
        uppers[level] = {mid + 1, top, depth - 1, (2u << level) + 1};
        ++level;
        top = mid;
        --depth;
    } while (level < startLevel && depth > 0 && top > na && level < kLineDepth);
    if (!smallestCannot(h, m0, m1, na, top, depth, level, 1u << level))
        return false;
    while (level-- > 0)
        if (!blockCannot(h, m0, m1, uppers[level].from, uppers[level].to, uppers[level].depth, uppers[level].node))
            return false;
    return true;
}

// The block of the smallest totals at halving `level`: as blockCannot(),
// and the level where such a block settled sets where the next proof starts.
bool LineProofs::smallestCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb, int depth, int level,
                                unsigned node)
{
    if (partCannot(h, m0, m1, na, nb)) {
        startLevel = std::max(1, level - 1);
        return true;
    }
    if (depth == 0 || nb <= na)
        return false;
    const Extended mid = std::floor((na + nb) / 2);
    return smallestCannot(h, m0, m1, na, mid, depth - 1, level + 1, 2 * node) &&
           blockCannot(h, m0, m1, mid + 1, nb, depth - 1, 2 * node + 1);
}

// One block of the lines' totals; one not settled is halved, the smaller
// totals first. Their packs have the fewest low channels, so the fastest
// flows and the widest range of base velocities: the blocks a failing
// proof cannot settle are nearly always its smallest totals, and taking
// them first ends it after a part or so per halving.
//
// The next lines' proofs cut their totals at nearly the same places: a
// block (`node` of the halving, 1 for the whole) that did not settle as a
// whole while its halves did is halved at once in the proofs of the same
// outer iteration after it.
bool LineProofs::blockCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb, int depth, unsigned node)
{
    const bool halvable = depth > 0 && nb > na;
    const std::uint64_t bit = node < 64 ? std::uint64_t(1) << node : 0;
    const bool halveAtOnce = halvable && (splitFirst & bit) != 0;
    if (!halveAtOnce && partCannot(h, m0, m1, na, nb))
        return true;
    if (!halvable)
        return false;
    const Extended mid = std::floor((na + nb) / 2);
    const bool settled = blockCannot(h, m0, m1, na, mid, depth - 1, 2 * node) &&
                         blockCannot(h, m0, m1, mid + 1, nb, depth - 1, 2 * node + 1);
    if (settled)
        splitFirst |= bit;
    else
        splitFirst &= ~bit;
    return settled;
}

// One part: the block weighed as a whole.
bool LineProofs::partCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb)
{
    ++lineParts;
    const float factor = BlockBound::largestFactor(na, nb, linePasses);
    const BlockBound::Line line{h, m0, m1};
    return ctx.condensing ? bound.condensingLineCannot(line, na, nb, factor)
                          : bound.singlePhaseLineCannot(line, na, nb, linePasses, factor);
}

}  // namespace kordel::design
