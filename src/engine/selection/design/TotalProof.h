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
//
// When the high count h of the packs is known (the packs of one outer
// iteration of the class loops), the high class has floor(h/(2·passes))
// channels and the other two, between one fewer and floor((n − h)/(2·passes))
// together: the states between are fewer, and a total whose packs of other
// high counts may keep within the limit can still be settled for h.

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
// when `limit` is given, whether every pack is dropped for it. With `high`,
// the packs asked about are those of *high high plates. `packDropIsLow`:
// packDrop(w) is dp(w.low, PlateClass::Low), the table's low-class drop
// that the next state's step starts from.
template <class Drop, class PackDrop>
TotalPacks PacksOfTotal(FlowDivisionTable& t, float n, float p, float g, float aLow, float density, Drop&& dp,
                        PackDrop&& packDrop, const float* limit, const float* high = nullptr,
                        bool packDropIsLow = false)
{
    const Extended per = 2 * Extended(p);
    // The high class's channels, when known, and the most and least
    // channels of the classes whose counts are free.
    const Extended fixed = high ? FloorOf(Extended(*high) / per) : 0;
    const Extended most = FloorOf((Extended(n) - (high ? Extended(*high) : 0)) / per);
    const Extended least = high ? std::max(most - 1, Extended(0)) : most - 2;
    const Extended flow = Extended(g) / (Extended(aLow) * Extended(density) * 3600);
    if (!(fixed + least > 0) || (high && !(Extended(*high) >= 0 && Extended(*high) <= Extended(n))) ||
        !(flow > 0) || !std::isfinite(static_cast<double>(flow)) || !(t.step() > 0) || !(aLow > 0) ||
        !(density > 0))
        return TotalPacks::Unknown;
    const Extended reaches = flow * (1 - kCarrySlack), carries = flow * (1 + kCarrySlack);
    // The largest and the least capacity a pack can have at velocities w,
    // over the flow area and density of a low channel.
    const auto upperOf = [&](const PerClass& w) {
        return high ? fixed * Extended(w.high) + most * Extended(std::max(w.low, w.medium))
                    : most * Extended(std::max({w.low, w.medium, w.high}));
    };
    const auto lowerOf = [&](const PerClass& w) {
        return high ? fixed * Extended(w.high) + least * Extended(std::min(w.low, w.medium))
                    : least * Extended(std::min({w.low, w.medium, w.high}));
    };
    // The velocities are positive (the step is), so no state before the
    // first whose largest capacity reaches the flow settles anything.
    const std::size_t from = t.firstTakenPassing(
        [&](const PerClass& w) { return limit ? upperOf(w) >= reaches : lowerOf(w) >= carries; });
    for (std::size_t i = from; i < kMostProofStates; ++i) {
        const PerClass* w = t.stateVelocities(i, dp);
        if (!w)
            return TotalPacks::Unknown;
        const Extended upper = upperOf(*w), lower = lowerOf(*w);
        if (limit && upper >= reaches) {
            float d = 0;
            if (!(packDropIsLow && t.lowDrop(i, dp, d)))
                d = t.remembered(i, kDropSlot, [&] { return packDrop(*w); });
            if (d < *limit)
                return TotalPacks::Unknown;  // a pack may end here within the limit
        }
        if (lower >= carries)
            return limit ? TotalPacks::Dropped : TotalPacks::End;
    }
    return TotalPacks::Unknown;
}

}  // namespace kordel::design
