#pragma once
// Mixed packs: the proof on the division tables of one total.
//
// Every pack of n plates divides its flows on the tables of n (their base
// velocities are functions of n), and a division that ends, ends in the
// first state whose velocities carry the flow. Whatever the split, the
// channels per pass, Σ floor(count/(2·passes)) over the classes, lie
// between floor(n/(2·passes)) − 2 and floor(n/(2·passes)): so no pack ends
// before the first state at which the most channels at the largest class
// velocity carry the flow, and every pack has ended once the least
// channels at the smallest class velocity carry it. Between the two, each
// state's pack pressure drop is the one the rating takes (remembered per
// state). When every such state shows a drop beyond the allowed one, every
// pack of n plates is dropped for it; the other circuit's divisions must be
// shown to end the same way, else a pack could fail before it is dropped.
//
// Unlike the block bound this asks the real tables, not sampled curves: it
// costs the states the ratings of the total would take anyway, and settles
// totals whose packs come within a few per cent of the allowed drop.

#include "selection/design/MixRating.h"
#include "thermal/FlowDivisions.h"
#include "thermal/MixedPack.h"
#include "thermal/Precision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kordel::design {

enum class TotalPacks {
    Unknown,  // not shown: a division may fail, or a pack may be within the limit
    End,      // every division of the total ends
    Dropped,  // every division ends, every pack beyond the limit
};

// Relative, over the rounding of a capacity as the divisions compute it
// (a few double products) against the flow.
inline constexpr Extended kCarrySlack = 1e-9L;

// States looked at before the proof gives up: far more than the divisions
// of a sound duty take (their largest, in the soak, some hundreds).
inline constexpr std::size_t kMostProofStates = 4096;

// The packs of n plates in p passes on the table t of one circuit (flow g,
// kg/h; the low class's channel flow area aLow; density ρ; dp the
// pressure-drop function the ratings divide with, packDrop their pack
// pressure drop of a state's velocities): whether every division ends and,
// when `limit` is given, whether every pack is dropped for it.
template <class Drop, class PackDrop>
TotalPacks PacksOfTotal(FlowDivisionTable& t, float n, float p, float g, float aLow, float density, Drop&& dp,
                        PackDrop&& packDrop, const float* limit)
{
    const Extended per = 2 * Extended(p);
    const Extended most = FloorOf(Extended(n) / per), least = most - 2;
    const Extended flow = Extended(g) / (Extended(aLow) * Extended(density) * 3600);
    if (!(least > 0) || !(flow > 0) || !std::isfinite(static_cast<double>(flow)) || !(t.step() > 0) ||
        !(aLow > 0) || !(density > 0))
        return TotalPacks::Unknown;
    const Extended reaches = flow * (1 - kCarrySlack), carries = flow * (1 + kCarrySlack);
    for (std::size_t i = 0; i < kMostProofStates; ++i) {
        const PerClass* w = t.stateVelocities(i, dp);
        if (!w)
            return TotalPacks::Unknown;
        const Extended fastest = std::max({w->low, w->medium, w->high});
        const Extended slowest = std::min({w->low, w->medium, w->high});
        if (limit && most * fastest >= reaches) {
            const float d = t.remembered(i, kDropSlot, [&] { return packDrop(*w); });
            if (d < *limit)
                return TotalPacks::Unknown;  // a pack may end here within the limit
        }
        if (least * slowest >= carries)
            return limit ? TotalPacks::Dropped : TotalPacks::End;
    }
    return TotalPacks::Unknown;
}

}  // namespace kordel::design
