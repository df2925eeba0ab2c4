/*
 * Rates one mixed pack: flow-division tables split each circuit's flow over the plate classes, and
 * the class velocities then give the drops, the coefficients and the margin. rate() and
 * everyPackDropped() look up the same tables, so divisions found by one can serve the other.
 * startPass() must run before the first pack of a pass count. The reached mark tells how far the
 * values of a pack that ended early were filled.
 */
#include "selection/design/SinglePhaseMixRating.h"

#include "selection/Arrangement.h"
#include "selection/DeltaTCorrection.h"
#include "selection/design/DesignRun.h"
#include "selection/design/TotalProof.h"
#include "thermal/Correlations.h"
#include "thermal/Precision.h"

#include <cmath>
#include <utility>

namespace kordel::design {

SinglePhaseMixRating::SinglePhaseMixRating(DesignRun& r, const DesignContext& context, const MixedPackFormulas& f)
    : run(r), s(r.s), ctx(context), formulas(f)
{
}

void SinglePhaseMixRating::startPass()
{
    // Tables are looked up by plate count and base velocity, not by passes, so drops kept from
    // another pass count could otherwise be taken for this one's.
    divisions1.reset({PlateClass::Medium, PlateClass::High});
    divisions2.reset({PlateClass::Medium, PlateClass::High});
}

// Whether every class's pressure drop of the table's divisions (times the
// passes, in kPa) is shown not to fall along its velocities b, b + s, …
// up to the kept sizes: each lies at least a relative `gap` above the one
// before, and at most `most` (the roundings of the sums can take each a
// float's rounding from its exact value).
bool SinglePhaseMixRating::dropsRise(FlowDivisionTable& t, const CircuitState& c, float p) const
{
    // The table's pressure-drop function is the pass's for its circuit.
    std::int8_t& known = t.proofNote();
    // The note lives in the table, with 0 for not yet examined, 1 for shown and −1 for not shown,
    // so the proof runs once per table.
    if (known == 0)
        known = dropsRiseOn(t, c, p) ? 1 : -1;
    return known > 0;
}

bool SinglePhaseMixRating::dropsRiseOn(const FlowDivisionTable& t, const CircuitState& c, float p) const
{
    const Extended b = t.base(), step = t.step();
    if (!(b > 0) || !(step > 0) || !(p > 0) || !std::isfinite(static_cast<double>(p)))
        return false;
    // Highest velocity of the kept sizes with 1 % to spare; the cap of 2^100 keeps the float made
    // from it finite.
    const Extended mostL = (b + Extended(FlowDivisionTable::kMostDrops) * step) * 1.01L;
    if (!(mostL < 0x1p100L))
        return false;
    // Raised by 2^-20, more than a float's relative rounding, so the stored value does not fall
    // below mostL.
    const float most = Stored(mostL * (1 + 0x1p-20L));
    // Neighbouring velocities differ least, relatively, at the top, by step / most; the factor
    // with 2^-24 allows for rounding. A step of 0.01 with most at 10 gives just under 0.001.
    const Extended gap = (1 + step / Extended(most)) * (1 - 0x1p-24L) - 1;
    for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High})
        if (!LiquidDropRises(formulas.slotOf(x), c, t.base(), most, gap))
            return false;
    return true;
}

bool SinglePhaseMixRating::everyPackDropped(float n, float p, std::int64_t& cost, const float* high)
{
    const float aLow = s.modelLow.channelFlowArea;
    const auto on = [&](FlowDivisions& divisions, const CircuitState& c, const float* limit) {
        FlowDivisionTable& t = divisions.table(n, formulas.singlePhaseBase(formulas.singlePhaseVelocity(n, p, c)));
        const std::size_t before = t.countedStates();
        const TotalPacks packs = PacksOfTotal(
            t, n, p, c.massFlowPerUnit, aLow, c.liquidDensity, formulas.singlePhaseDrop(c, p),
            [&](const PerClass& w) { return formulas.singlePhasePackDrop(w, c, p); }, limit, high,
            TotalProofWays{true, dropsRise(t, c, p)});
        cost += static_cast<std::int64_t>(t.countedStates() - before);
        return packs;
    };
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    // rate() fails a pack on either circuit's division before it looks at the drops, so one
    // circuit beyond its limit is not enough: the other must come back as End, asked here without
    // a limit.
    return (on(divisions1, c1, &ctx.allowedDrop1) == TotalPacks::Dropped &&
            on(divisions2, c2, nullptr) == TotalPacks::End) ||
           (on(divisions2, c2, &ctx.allowedDrop2) == TotalPacks::Dropped &&
            on(divisions1, c1, nullptr) == TotalPacks::End);
}

MixRating SinglePhaseMixRating::rate(float& h, float& m, float& l, float p)
{
    MixRating r;
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    // Summed before the odd-count rule, so n, and the area and factor taken from it, belong to the
    // pack without the added plate.
    const float n = Stored(Extended(h) + Extended(m) + Extended(l));
    if (!(n > 1))
        return r.end(Rating::Dropped);  // a single plate forms no channel
    const float aLow = s.modelLow.channelFlowArea;
    r.channelVelocity1 = formulas.singlePhaseVelocity(n, p, c1);
    r.channelVelocity2 = formulas.singlePhaseVelocity(n, p, c2);
    r.reached = MixRating::Reached::Velocities;
    // PerClass runs low, medium, high, the reverse of the parameters.
    const PerClass count{l, m, h};
    const PerClass channels{ChannelsPerPass(l, p), ChannelsPerPass(m, p), ChannelsPerPass(h, p)};
    const auto divide = [&](FlowDivisions& divisions, const CircuitState& c, float velocity) {
        FlowDivisionTable& table = divisions.table(n, formulas.singlePhaseBase(velocity));
        return std::pair{
            &table, table.divide(c.massFlowPerUnit, channels, aLow, c.liquidDensity, formulas.singlePhaseDrop(c, p))};
    };
    const auto [t1, d1] = divide(divisions1, c1, r.channelVelocity1);
    if (!run.distributed(d1.distribution))
        return r.end(Rating::Failed);
    const auto [t2, d2] = divide(divisions2, c2, r.channelVelocity2);
    if (!run.distributed(d2.distribution))
        return r.end(Rating::Failed);
    const PerClass& w1 = d1.distribution.velocity;
    const PerClass& w2 = d2.distribution.velocity;
    // The pack's drop is the low class's at the low velocity: the table's
    // own, which the step after the state starts from.
    const auto packDrop = [&](FlowDivisionTable& t, std::size_t state, const PerClass& w, const CircuitState& c) {
        // Without a state, or when the table has no low drop for it, the formula gives the drop
        // through remembered().
        float d = 0;
        if (state != FlowDivisionTable::kNoState && t.lowDrop(state, formulas.singlePhaseDrop(c, p), d))
            return d;
        return t.remembered(state, kDropSlot, [&] { return formulas.singlePhasePackDrop(w, c, p); });
    };
    r.pressureDrop1 = packDrop(*t1, d1.state, w1, c1);
    r.pressureDrop2 = packDrop(*t2, d2.state, w2, c2);
    r.reached = MixRating::Reached::PressureDrops;
    // Written as negations so that a NaN drop ends the pack too.
    if (!(r.pressureDrop1 < ctx.allowedDrop1) || !(r.pressureDrop2 < ctx.allowedDrop2))
        return r.end(Rating::Dropped);
    PerClass k;
    for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
        if (count[x] == 0)
            continue;
        const auto slot = static_cast<std::size_t>(x);
        const float h1 = t1->remembered(d1.state, slot, [&] { return formulas.film(w1, x, c1); });
        const float h2 = t2->remembered(d2.state, slot, [&] { return formulas.film(w2, x, c2); });
        k[x] = Stored(
            1 / (1 / Extended(h1) + 1 / Extended(h2) + Extended(ctx.foulingResistance) + Extended(ctx.wallResistance)));
    }
    r.kFouled = Weighted({{k.low, l}, {k.high, h}, {k.medium, m}}, n);
    // Takes the fouling back out of the mean: 4000 with a fouling resistance of 0.00005 gives 1 /
    // (0.00025 − 0.00005) = 5000.
    r.kClean = Stored(1 / (1 / Extended(r.kFouled) - Extended(ctx.foulingResistance)));
    r.portVelocity1 = ctx.portVelocity1;
    r.portVelocity2 = ctx.portVelocity2;
    r.exchangeArea = Stored((Extended(n) - 2) * Extended(s.modelLow.plateArea));
    const float factor = EqualPassFactor(n, p);
    r.deltaTCorrection = factor;
    // Odd-count rule: while the pack fills the passes exactly, one plate
    // more in the first class that has more than one.
    const auto sharesOut = [&] { return FillsPasses(Extended(h) + Extended(m) + Extended(l), p); };
    // Each test sums the counts anew, so a plate added to one class is seen by the next test. The
    // counts are the caller's own and keep the change; a pack that ended earlier leaves them as
    // they were.
    if (sharesOut() && l > 1)
        l = Stored(Extended(l) + 1);
    if (sharesOut() && m > 1)
        m = Stored(Extended(m) + 1);
    if (sharesOut() && h > 1)
        h = Stored(Extended(h) + 1);
    r.requiredArea =
        Stored(Extended(ctx.heatLoadPerUnit) * 1000 / (Extended(ctx.lmtd) * Extended(factor) * Extended(r.kFouled)));
    r.margin = Stored((Extended(r.exchangeArea) / Extended(r.requiredArea) - 1) * 100);
    r.reached = MixRating::Reached::Pack;
    return r.end(Rating::Rated);
}

}  // namespace kordel::design
