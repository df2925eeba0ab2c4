/*
 * Searches mixed packs for condensing and for single-phase duties. A stepped velocity search per
 * circuit gives the smallest plate count; the class loops rate packs from there up, while the
 * block bound and the line proofs, which share the run's candidate count, rule out totals that
 * cannot reach the target. The reachable totals must be reset for a pass count before its loops
 * run. One BestMix carries the choice, an area of zero meaning none, and goes into the case before
 * the check runs on it. A helper that returns false has gone through run.fail(), and its caller
 * hands the result back as it stands.
 */
#include "selection/design/MixedPackSearch.h"

#include "common/Messages.h"
#include "selection/Check.h"
#include "selection/design/CondensingMixRating.h"
#include "selection/design/SinglePhaseMixRating.h"
#include "thermal/Correlations.h"
#include "thermal/Precision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kordel::design {

namespace {

constexpr double kVelocityStep = 0.01;  // the minimum-count velocity searches, m/s
// A velocity of a minimum-count search, raised by 0.01 m/s; false when the
// step no longer changes the float.
bool raised(float& w)
{
    // A float's spacing grows with its size: from 262144 on neighbours lie at least 0.03125 apart,
    // so adding 0.01 rounds back to the same value and the search would never end.
    const float before = w;
    w = Stored(Extended(w) + Extended(kVelocityStep));
    return w > before;
}

// The velocity from which one channel of flow area A carries the whole
// flow G at density ρ: from there on the count 2·floor(G/(w·ρ·A·3600)) + 1
// stays 1 however far the velocity rises, so the search may end.
bool oneChannelCarries(float g, float w, float density, float area)
{
    return Extended(g) / (Extended(w) * Extended(density) * Extended(area) * 3600) < 1;
}

// Whole channels per circuit, two circuits, plus the closing plate: a quotient of 12.7 gives 2·12
// + 1 = 25. The count is therefore odd for finite input.
float minimumCount(float g, float w, float density, float area)
{
    return Stored(2 * std::floor(Extended(g) / (Extended(w) * Extended(density) * Extended(area) * 3600)) + 1);
}

}  // namespace

// Members are built in the order the class declares them, not in the order listed here: formulas
// before bound, bound before lineProofs, and reachable, default-built, before the loops that take
// it. lineProofs keeps a reference to the candidate count, so its budget grows as packs are rated.
MixedPackSearch::MixedPackSearch(DesignRun& r, const DesignContext& context, MixedSearch search)
    : run(r), s(r.s), result(r.result), ctx(context), formulas(r.s), bound(r.s, context, formulas, r.result.candidates),
      lineProofs(context, bound, r.result.candidates), loops(r, context, reachable, lineProofs, search)
{
}

// Raises w by 0.01 after each evaluation of dp(w) until dp reaches the
// limit (a NaN pressure drop counts as below it); w ends
// one step above the first velocity that reached it.
template <class PressureDrop>
bool MixedPackSearch::velocityAtLimit(float& w, Extended limit, float g, float density, float area, PressureDrop&& dp)
{
    std::int64_t steps = 0;
    for (;;) {
        // The budget is tested before the evaluation, so no more than the allowed number of steps
        // is taken. The result keeps the longest search's steps, not their sum.
        if (steps >= run.limits.velocitySteps) {
            result.velocitySteps = std::max(result.velocitySteps, steps);
            return run.fail(msg::kDesignTooMuchWork);
        }
        const Extended d = dp(w);
        ++steps;
        if (!raised(w)) {
            result.velocitySteps = std::max(result.velocitySteps, steps);
            return run.fail(msg::kDesignVelocitySearchStalled);
        }
        // d belongs to the velocity before the raise, while the channel test takes the raised one.
        // That second test also ends a search whose pressure drop stays NaN. If 0.42 is the first
        // velocity to reach the limit, w leaves as 0.43.
        if (d >= limit || oneChannelCarries(g, w, density, area))
            break;
    }
    result.velocitySteps = std::max(result.velocitySteps, steps);
    return true;
}

// The chosen pack (or none) into the case and on the dialog, then its check.
DesignResult MixedPackSearch::writeBestMix(const BestMix& best)
{
    s.exchangeArea = best.area;
    s.plateCountLow = best.low;
    s.plateCountMedium = best.medium;
    s.plateCountHigh = best.high;
    s.passes1 = s.passes2 = best.passes;
    // Tested before any warning or check, so a figure that is not finite ends the design here.
    if (!run.shownFieldsFinite())
        return run.refuse(msg::kResultNotANumber);
    if (best.area == 0) {
        result.refresh = true;
        run.dialogs.warn(kWarningCaption, msg::kCannotMeetDuty);
        return result;
    }
    // Set ahead of the hook, which gets the case with the chosen pack already in it and the check
    // still to come.
    result.shownBeforeCheck = true;
    if (run.beforeCheck)
        run.beforeCheck(s);
    result.checkRun = true;
    result.check = RunCheck(s, run.wideOnCircuit1, run.data, run.dialogs);
    result.done = result.check.done;
    result.refresh = result.check.done;
    return result;
}

// ---- Condensing mixed packs ------------------------------------------------------

// The smallest pack whose low-class channels keep both circuits at
// their allowed pressure drops.
bool MixedPackSearch::condensingMinimumCount(float& nmin)
{
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    const float rho1 = c1.liquidDensity;
    const float rhoV = c1.gasDensity;
    const float aLow = s.modelLow.channelFlowArea;
    float w1 = 0.1f;
    // Without a positive limit the search is skipped and w1 stays at 0.1 m/s, which then sets this
    // circuit's count. The drop takes the liquid-equivalent velocity and the gas velocity of the
    // same mass flow: 0.1 m/s at densities of 900 and 30 is 3 m/s of gas.
    if (ctx.allowedDrop1 > 0 && !velocityAtLimit(w1, ctx.allowedDrop1, c1.massFlowPerUnit, rho1, aLow, [&](float w) {
            return Extended(
                TwoPhasePressureDrop(w, Stored(Extended(w) * Extended(rho1) / Extended(rhoV)), s.modelLow, c1));
        }))
        return false;
    const float n1 = minimumCount(c1.massFlowPerUnit, w1, rho1, aLow);
    // Starting from zero does not divide by zero below: the velocity is raised at least once
    // before the search succeeds.
    float w2 = 0;
    if (!velocityAtLimit(w2, ctx.allowedDrop2, c2.massFlowPerUnit, c2.liquidDensity, aLow, [&](float w) {
            return Extended(LiquidPressureDrop(w, s.modelLow, c2)) * Extended(kToKilo);
        }))
        return false;
    const float n2 = minimumCount(c2.massFlowPerUnit, w2, c2.liquidDensity, aLow);
    // More plates mean slower channels, so the larger count serves both circuits.
    nmin = n1 > n2 ? n1 : n2;
    return true;
}

DesignResult MixedPackSearch::condensingPacks()
{
    // Written as a negation so that a NaN limit is refused too; the search on circuit 2 relies on
    // a positive one.
    if (!(ctx.allowedDrop2 > 0))
        return run.refuse(msg::kDesignNoAllowedPressureDrop2);
    float nmin = 0;
    if (!condensingMinimumCount(nmin))
        return result;
    if (nmin > ctx.plateLimit)
        return result;  // silent: the model cannot hold the smallest pack
    BestMix best;
    CondensingMixRating rating(run, ctx, formulas);
    // The unnamed argument is the pass count, which is 1 for condensing packs.
    bound.proveTotalsWith([&rating](float n, float, std::int64_t& cost) { return rating.everyPackDropped(n, cost); });
    const auto rate = [&](float& h, float& m, float& l) { return rating.rate(h, m, l); };
    reachable.reset(
        Extended(ctx.plateLimit), [this](Extended na, Extended nb) { return bound.condensingBlockCannot(na, nb); },
        [this] { return bound.mayTry(); });
    bound.forgetCurves();
    // The smallest count is odd, and a step of 2 plates adds one channel to each circuit.
    if (!loops.searchClassMixes(nmin, 2, 1, best, rate, [&](float h, float n, std::int64_t& cost) {
            return rating.everyPackDropped(n, cost, &h);
        }))
        return result;
    // Proofs pass over packs without rating them, yet with none chosen the case shows the last
    // pack's figures, so the last packs are gone through again. The single pass's state still
    // holds, hence the empty prepare step.
    if (best.area == 0 && result.endedByProof)
        loops.replayLastPacks(
            {{1, nmin, 2}}, [&](const SearchPass&) { return rate; }, [](const SearchPass&) {},
            [&](const SearchPass& q, Extended leastHigh) { return bound.everyPackDropped(q, leastHigh); },
            [&](const SearchPass&, float h, float n) {
                // The cost is discarded in the replay; during the search it goes back to the
                // loops.
                std::int64_t cost = 0;
                return rating.everyPackDropped(n, cost, &h);
            },
            [&](const SearchPass& q, float n) { return bound.totalDropped(n, q.passes); });
    best.passes = 1;
    bound.proveTotalsWith({});  // the rating ends here
    return writeBestMix(best);
}

// ---- Single-phase mixed packs ----------------------------------------------------

bool MixedPackSearch::singlePhaseMinimumCount(float& nmin)
{
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    // The medium class's area sets the counts although the drops are those of low plates, the same
    // pairing as in singlePhaseVelocity() and singlePhasePackDrop().
    const float aMedium = s.modelMedium.channelFlowArea;
    float w1 = 0.1f;
    if (ctx.allowedDrop1 > 0 &&
        !velocityAtLimit(w1, ctx.allowedDrop1, c1.massFlowPerUnit, c1.liquidDensity, aMedium,
                         [&](float w) { return Extended(LiquidPressureDrop(w, s.modelLow, c1)) * Extended(kToKilo); }))
        return false;
    const float n1 = minimumCount(c1.massFlowPerUnit, w1, c1.liquidDensity, aMedium);
    float w2 = 0.1f;
    if (ctx.allowedDrop2 > 0 &&
        !velocityAtLimit(w2, ctx.allowedDrop2, c2.massFlowPerUnit, c2.liquidDensity, aMedium,
                         [&](float w) { return Extended(LiquidPressureDrop(w, s.modelLow, c2)) * Extended(kToKilo); }))
        return false;
    const float n2 = minimumCount(c2.massFlowPerUnit, w2, c2.liquidDensity, aMedium);
    nmin = n1 > n2 ? n1 : n2;
    return true;
}

DesignResult MixedPackSearch::singlePhasePacks()
{
    float nmin = 0;
    if (!singlePhaseMinimumCount(nmin))
        return result;
    BestMix best;
    SinglePhaseMixRating rating(run, ctx, formulas);
    bound.proveTotalsWith(
        [&rating](float n, float p, std::int64_t& cost) { return rating.everyPackDropped(n, p, cost); });
    std::vector<SearchPass> searched;
    // The pressure drops of the divisions scale with the passes.
    const auto prepare = [&](const SearchPass& q) {
        rating.startPass();
        const float p = q.passes;
        lineProofs.setPasses(p);
        // The callbacks stay in reachable after prepare returns, so they hold p by value.
        reachable.reset(
            Extended(ctx.plateLimit),
            [this, p](Extended na, Extended nb) { return bound.singlePhaseBlockCannot(na, nb, p); },
            [this] { return bound.mayTry(); });
        bound.forgetCurves();
    };
    const auto rateOf = [&](const SearchPass& q) {
        const float p = q.passes;
        return [&rating, p](float& h, float& m, float& l) { return rating.rate(h, m, l, p); };
    };
    for (int pass = 1; pass <= kMostPasses; ++pass) {
        const float p = static_cast<float>(pass);
        // Keeps the channels per pass of the one-pass minimum: 25 plates at 3 passes become 24·3 +
        // 1 = 73, and the step of 2p = 6 adds one channel per pass and side.
        const float np = Stored((Extended(nmin) - 1) * Extended(p) + 1);
        // The start never falls as passes are added, so once it exceeds the plate limit or the
        // best pack's total, it does so for the remaining pass counts.
        if (np > ctx.plateLimit || (best.area != 0 && best.total() < Extended(np)))
            break;  // this pass count and all above it
        const SearchPass q{p, np, Stored(2 * Extended(p))};
        // Noted before the search, so that the replay covers the pass counts tried and no others.
        searched.push_back(q);
        prepare(q);
        if (!loops.searchClassMixes(q.start, q.step, p, best, rateOf(q), [&](float h, float n, std::int64_t& cost) {
                return rating.everyPackDropped(n, p, cost, &h);
            }))
            return result;
    }
    // Here prepare is handed over as well, because the state left behind is that of the last pass
    // count searched.
    if (best.area == 0 && result.endedByProof)
        loops.replayLastPacks(
            searched, rateOf, prepare,
            [&](const SearchPass& q, Extended leastHigh) { return bound.everyPackDropped(q, leastHigh); },
            [&](const SearchPass& q, float h, float n) {
                std::int64_t cost = 0;
                return rating.everyPackDropped(n, q.passes, cost, &h);
            },
            [&](const SearchPass& q, float n) { return bound.totalDropped(n, q.passes); });
    bound.proveTotalsWith({});  // the rating ends here
    return writeBestMix(best);
}

}  // namespace kordel::design
