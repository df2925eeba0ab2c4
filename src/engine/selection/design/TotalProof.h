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
// Unlike the block bound this asks the real tables, not sampled curves,
// and settles totals whose packs come within a few per cent of the allowed
// drop. Taken in turn, the states cost what the ratings of the total would
// take anyway; most totals so settled are never rated, though, and when
// the class pressure drops are shown to rise along the table's velocities
// the proof takes only the few states that settle it (RisingStates), each
// from a few drops, with the same answer.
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
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// The states of a table whose class pressure drops are shown not to fall
// along its velocities (LiquidDropRises): each class velocity of a state
// is then found by halving among its class's drops, the low class's drop
// rises from state to state and so does every class velocity, and a state
// can be taken by itself, from a few drops, without the states before it.
// The drops taken here are kept apart from the table's own, which holds
// every drop up to its last for the divisions' steps (dropApart).
template <class Drop>
class RisingStates {
public:
    RisingStates(FlowDivisionTable& table, Drop& drop) : t(table), dp(drop) {}

    // Class x's drop at the k-th velocity; false beyond the kept sizes.
    bool dropAt(PlateClass x, std::size_t k, float& d) { return t.dropApart(x, k, dp, d) && d == d; }

    // The velocities of state i (0: the base velocities) and a bound on the
    // pressure-drop evaluations of the divisions up to it; false when a
    // class velocity lies beyond the kept sizes.
    bool state(std::size_t i, PerClass& w, std::int64_t& stepsAtMost)
    {
        const float b = t.base();
        w = {b, b, b};
        stepsAtMost = 0;
        if (i == 0)
            return true;
        float dpLow = 0;
        if (!t.gridVelocity(i, w.low) || !dropAt(PlateClass::Low, i - 1, dpLow))
            return false;
        std::int64_t steps = 1;
        for (PlateClass x : t.order()) {
            if (!(dpLow > 0))
                continue;
            std::size_t k = 0;
            if (!first(x, dpLow, k) || !t.gridVelocity(k + 1, w[x]))
                return false;
            steps += static_cast<std::int64_t>(k) + 1;
        }
        // The drops rise, so no state before i takes more evaluations.
        stepsAtMost = static_cast<std::int64_t>(i) * steps;
        return true;
    }

private:
    // The first k whose class-x drop is not below dpLow, from the last
    // answer for the class: the drops do not fall with k.
    bool first(PlateClass x, float dpLow, std::size_t& out)
    {
        const std::size_t limit = FlowDivisionTable::kMostDrops - 1;  // k + 1 must be kept
        std::size_t& hint = t.apartHint(x);
        float d = 0;
        const auto below = [&](std::size_t k, bool& ok) {
            ok = dropAt(x, k, d);
            return ok && d < dpLow;
        };
        bool ok = true;
        std::size_t lo = 0, hi = std::min(hint, limit - 1);
        if (below(hi, ok)) {
            // Beyond the hint: hi steps up until its drop reaches dpLow.
            for (std::size_t step = 1;; step *= 2) {
                lo = hi + 1;
                if (lo >= limit)
                    return false;
                hi = std::min(hi + step, limit - 1);
                if (!below(hi, ok))
                    break;
                if (hi == limit - 1)
                    return false;
            }
        } else {
            // At or before the hint: lo steps down while its drop reaches it.
            for (std::size_t step = 1;; step *= 2) {
                if (!ok)
                    return false;
                if (hi < step) {
                    lo = 0;
                    break;
                }
                if (below(hi - step, ok)) {
                    lo = hi - step + 1;
                    break;
                }
                if (!ok)
                    return false;
                hi -= step;
            }
        }
        if (!ok)
            return false;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (below(mid, ok))
                lo = mid + 1;
            else if (!ok)
                return false;
            else
                hi = mid;
        }
        hint = lo;
        out = lo;
        return true;
    }

    FlowDivisionTable& t;
    Drop& dp;
};

// How a proof may take the states of its table: `packDropIsLow`, the pack
// pressure drop is dp(w.low, PlateClass::Low), the table's low-class drop
// that the next state's step starts from; `dropsRise`, every class's dp is
// shown not to fall along the table's velocities up to the kept sizes
// (then only the few states that settle the proof are taken, each by
// itself: see RisingStates). Either way the table counts the states up
// to the one the answer came from (countedStates), so the proofs' budgets
// run as with the states taken in turn.
struct TotalProofWays {
    bool packDropIsLow = false;
    bool dropsRise = false;
};

// The packs of n plates in p passes on the table t of one circuit (flow g,
// kg/h; the low class's channel flow area aLow; density ρ; dp the
// pressure-drop function the ratings divide with, packDrop their pack
// pressure drop of a state's velocities): whether every division ends and,
// when `limit` is given, whether every pack is dropped for it. With `high`,
// the packs asked about are those of *high high plates.
template <class Drop, class PackDrop>
TotalPacks PacksOfTotal(FlowDivisionTable& t, float n, float p, float g, float aLow, float density, Drop&& dp,
                        PackDrop&& packDrop, const float* limit, const float* high = nullptr,
                        const TotalProofWays& ways = {})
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
    if (ways.packDropIsLow && ways.dropsRise) {
        // Every class velocity rises from state to state, so both
        // capacities do: the first state where a pack may end (its largest
        // capacity reaches the flow) and the state where the last pack has
        // ended (the first whose least capacity carries it) are found by
        // halving, and the pack drop, the low class's, is least at the
        // former: a pack within the limit shows there, before the latter
        // is looked for. The answer is the one the states taken in turn
        // give; a state beyond the kept sizes, evaluations that may reach
        // the divisions' limit, or no state up to the last looked at that
        // passes leave it to them.
        RisingStates<std::remove_reference_t<Drop>> rising(t, dp);
        // The answer of the states in turn up to `last`, counted as taken.
        const auto answer = [&](std::size_t last, TotalPacks packs) {
            t.countStates(last + 1);
            return packs;
        };
        PerClass w;
        std::int64_t steps = 0;
        // The first state from `start` on that passes (and is taken by the
        // divisions' evaluations), by steps that double, then halving.
        const auto firstFrom = [&](std::size_t start, auto&& passes, bool& ok) {
            std::size_t lo = start, hi = start;
            for (std::size_t step = 1;; step *= 2) {
                ok = rising.state(hi, w, steps);
                if (!ok || passes(w))
                    break;
                if (hi == kMostProofStates - 1) {
                    ok = false;
                    return hi;
                }
                lo = hi + 1;
                hi = std::min(hi + step, kMostProofStates - 1);
            }
            while (ok && lo < hi) {
                const std::size_t mid = lo + (hi - lo) / 2;
                ok = rising.state(mid, w, steps);
                if (ok && passes(w))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            ok = ok && rising.state(lo, w, steps) && steps <= t.maxSteps();
            return lo;
        };
        // The states already taken answer first, as they would in turn: a
        // pack within the limit at the first that may end one, or (no
        // limit) one that carries every pack.
        const auto test = [&](const PerClass& v) { return limit ? upperOf(v) >= reaches : lowerOf(v) >= carries; };
        const std::size_t taken = t.firstTakenPassing(test);
        float d = 0;
        if (taken < t.stateCount()) {
            const PerClass* v = t.stateVelocities(taken, dp);  // null for a state that diverged
            if (v && test(*v)) {
                if (!limit)
                    return TotalPacks::End;
                if (t.lowDrop(taken, dp, d) && d < *limit)
                    return TotalPacks::Unknown;
            }
        }
        bool ok = true;
        std::size_t from = 0;
        if (limit) {
            from = firstFrom(0, [&](const PerClass& v) { return upperOf(v) >= reaches; }, ok);
            ok = ok && rising.dropAt(PlateClass::Low, from, d);
            if (ok && d < *limit)
                return answer(from, TotalPacks::Unknown);  // a pack may end here within the limit
        }
        const std::size_t end = ok ? firstFrom(from, [&](const PerClass& v) { return lowerOf(v) >= carries; }, ok) : 0;
        if (ok)
            return answer(end, limit ? TotalPacks::Dropped : TotalPacks::End);
    }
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
            if (!(ways.packDropIsLow && t.lowDrop(i, dp, d)))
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
