/*
 * Rates one-pass packs mixed from high, medium and low plates, with circuit 1 condensing and then
 * subcooling against circuit 2. A pack's total picks a flow division table per circuit; the
 * divisions found there give velocities, then pressure drops, then film and zone coefficients, and
 * at last areas and margin, with cheap rejections placed before the film search. Results that
 * depend only on a division state are kept in the tables and maps, so packs rated later reuse
 * them. A whole total can also be tested for rejection without rating its packs one by one.
 */
#include "selection/design/CondensingMixRating.h"

#include "common/Messages.h"
#include "selection/Arrangement.h"
#include "selection/design/DesignRun.h"
#include "selection/design/TotalProof.h"
#include "thermal/Correlations.h"
#include "thermal/Precision.h"

#include <cmath>
#include <cstring>

namespace kordel::design {

CondensingMixRating::CondensingMixRating(DesignRun& r, const DesignContext& context, const MixedPackFormulas& f)
    : run(r), s(r.s), ctx(context), formulas(f),
      coarseFilms(context.condensingZoneLmtd, r.s.modelLow.equivalentDiameter, context.condensate)
{
    divisions1.reset({PlateClass::High, PlateClass::Medium});
    divisions2.reset({PlateClass::High, PlateClass::Medium});
}

// True needs two findings: one circuit's walk over the total comes back Dropped against its
// allowed drop, and the other's walk, run with no limit, reaches End. One circuit alone does not
// settle it, because rate() answers Failed for a flow that cannot be distributed before it
// compares any drop. The number of division states the walks add to both tables is added to cost,
// whatever the answer.
bool CondensingMixRating::everyPackDropped(float n, std::int64_t& cost, const float* high)
{
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    const float aLow = s.modelLow.channelFlowArea;
    FlowDivisionTable& t1 = condensingTable1(n, formulas.condensingVelocity1(n));
    FlowDivisionTable& t2 = condensingTable2(n, formulas.condensingVelocity2(n));
    const std::size_t before = t1.stateCount() + t2.stateCount();
    const auto on1 = [&](const float* limit) {
        return PacksOfTotal(
            t1, n, 1, c1.massFlowPerUnit, aLow, c1.liquidDensity, formulas.condensingDrop1(),
            [&](const PerClass& w) { return formulas.condensingPackDrop1(w); }, limit, high);
    };
    const auto on2 = [&](const float* limit) {
        return PacksOfTotal(
            t2, n, 1, c2.massFlowPerUnit, aLow, c2.liquidDensity, formulas.condensingDrop2(),
            [&](const PerClass& w) { return formulas.condensingPackDrop2(w); }, limit, high);
    };
    const bool dropped = (on1(&ctx.allowedDrop1) == TotalPacks::Dropped && on2(nullptr) == TotalPacks::End) ||
                         (on2(&ctx.allowedDrop2) == TotalPacks::Dropped && on1(nullptr) == TotalPacks::End);
    cost += static_cast<std::int64_t>(t1.stateCount() + t2.stateCount() - before);
    return dropped;
}

MixRating CondensingMixRating::rate(float& h, float& m, float& l)
{
    MixRating r;
    const HeatBalanceCase& hb = s.heatBalance;
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    const float n = Stored(Extended(h) + Extended(m) + Extended(l));
    // Written as a negation so that a NaN total is turned away too.
    if (!(n > 1))
        return r.end(Rating::Dropped);  // a single plate forms no channel
    const float rho1 = c1.liquidDensity;
    const float rho2 = c2.liquidDensity;
    const float aLow = s.modelLow.channelFlowArea;
    r.channelVelocity1 = formulas.condensingVelocity1(n);
    r.channelVelocity2 = formulas.condensingVelocity2(n);
    r.reached = MixRating::Reached::Velocities;
    // PerClass is filled low, medium, high, the reverse of this method's parameter order.
    const PerClass count{l, m, h};
    const PerClass channels2{ChannelsPerPass(l, 1), ChannelsPerPass(m, 1), ChannelsPerPass(h, 1)};
    FlowDivisionTable& t2 = condensingTable2(n, r.channelVelocity2);
    const FlowDivisionTable::Division d2 =
        t2.divide(c2.massFlowPerUnit, channels2, aLow, rho2, formulas.condensingDrop2());
    if (!run.distributed(d2.distribution))
        return r.end(Rating::Failed);
    // Circuit 1 on liquid-equivalent velocities, one channel in two.
    const PerClass channels1{Stored(FloorOf(Extended(l) * 0.5)), Stored(FloorOf(Extended(m) * 0.5)),
                             Stored(FloorOf(Extended(h) * 0.5))};
    // Halving rounds down: 7 plates of a class give 3 channels here, and a single plate gives 0.
    FlowDivisionTable& t1 = condensingTable1(n, r.channelVelocity1);
    const FlowDivisionTable::Division d1 =
        t1.divide(c1.massFlowPerUnit, channels1, aLow, rho1, formulas.condensingDrop1());
    if (!run.distributed(d1.distribution))
        return r.end(Rating::Failed);
    const PerClass& w1 = d1.distribution.velocity;
    const PerClass& w2 = d2.distribution.velocity;
    // What depends on the velocities alone is taken once per division state.
    r.pressureDrop1 = t1.remembered(d1.state, kDropSlot, [&] { return formulas.condensingPackDrop1(w1); });
    const float rel = t1.remembered(d1.state, kReynoldsSlot, [&] { return formulas.condensateReynolds(w1); });
    r.pressureDrop2 = t2.remembered(d2.state, kDropSlot, [&] { return formulas.condensingPackDrop2(w2); });
    r.reached = MixRating::Reached::PressureDrops;
    // A drop exactly equal to the allowed one is rejected, as is NaN.
    if (!(r.pressureDrop1 < ctx.allowedDrop1) || !(r.pressureDrop2 < ctx.allowedDrop2))
        return r.end(Rating::Dropped);
    // Tested after the drops, so a pack over its limit ends as Dropped even when the zones are
    // invalid.
    if (!ctx.zonesValid) {
        run.fail(msg::kInvalidZones);
        return r.end(Rating::Failed);
    }
    PerClass uc, us;
    // The zone coefficients of a class depend on the velocities of the two
    // division states alone: each is taken once per pair of states of a
    // total (not kept for a division computed afresh).
    ZoneCoefficients none;
    // The total goes into the key as an integer, so it must be whole and below 2^24. The range
    // test comes before the cast because converting a float that does not fit is undefined.
    const bool keyed = d1.state != FlowDivisionTable::kNoState && d2.state != FlowDivisionTable::kNoState &&
                       n < 16777216 && static_cast<float>(static_cast<std::uint32_t>(n)) == n;
    // The total sits from bit 40 up, circuit 1's state from bit 20 and circuit 2's in the low
    // bits; states must stay below 2^20 for keys to be unique. Without a key, the local entry
    // takes the writes and is discarded on return.
    ZoneCoefficients& known = !keyed
        ? none
        : zoneCoefficients[(std::uint64_t(static_cast<std::uint32_t>(n)) << 40) | (std::uint64_t(d1.state) << 20) |
                           std::uint64_t(d2.state)];
    for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
        if (count[x] == 0)
            continue;
        const auto slot = static_cast<std::size_t>(x);
        const auto bit = static_cast<std::uint8_t>(1u << slot);
        // Marked class by class, since packs sharing both states may hold different classes: 0 and
        // 1 low plates both give circuit 1 no low channel.
        if (known.taken & bit) {
            uc[x] = known.uc[slot];
            us[x] = known.us[slot];
            continue;
        }
        const float h2 = t2.remembered(d2.state, slot, [&] { return formulas.film2(w2, x); });
        const FilmSolution film =
            coarseFilm(Stored(1 / Extended(h2) + Extended(ctx.foulingResistance) + Extended(ctx.wallResistance)), rel);
        // The class's bit is still unset here, so the shared entry never offers a coefficient for
        // a failed search.
        if (!film.valid) {
            run.fail(msg::kInvalidZones);
            return r.end(Rating::Failed);
        }
        const float hs = t1.remembered(d1.state, slot, [&] { return formulas.subcoolingFilm1(w1, x); });
        // Resistances in series: films of 4000 and 5000 with 0.0001 for fouling and wall sum to
        // 0.00055, giving about 1818.
        uc[x] = Stored(1 / (1 / Extended(film.filmCoefficient) + 1 / Extended(h2) + Extended(ctx.foulingResistance) +
                            Extended(ctx.wallResistance)));
        us[x] = Stored(
            1 / (1 / Extended(hs) + 1 / Extended(h2) + Extended(ctx.foulingResistance) + Extended(ctx.wallResistance)));
        known.uc[slot] = uc[x];
        known.us[slot] = us[x];
        known.taken = static_cast<std::uint8_t>(known.taken | bit);
    }
    const float ucMean = Weighted({{uc.high, h}, {uc.medium, m}, {uc.low, l}}, n);
    // Each zone gets the area its own load needs. With a load of 600, of which 500 condenses, zone
    // differences of 10 and 20 and mean coefficients of 2000 and 1000, the areas are 25 and 5; an
    // overall difference of 12 then makes kFouled about 1667.
    const float ac =
        Stored(Extended(hb.condensingLoad1) * 1000 / (Extended(ctx.condensingZoneLmtd) * Extended(ucMean)));
    const float usMean = Weighted({{us.high, h}, {us.medium, m}, {us.low, l}}, n);
    const float as = Stored((Extended(hb.heatLoad) - Extended(hb.condensingLoad1)) * 1000 /
                            (Extended(ctx.subcoolingZoneLmtd) * Extended(usMean)));
    r.kFouled = Stored(Extended(hb.heatLoad) * 1000 / ((Extended(as) + Extended(ac)) * Extended(ctx.lmtd)));
    r.kClean = Stored(1 / (1 / Extended(r.kFouled) - Extended(ctx.foulingResistance)));
    r.portVelocity1 = ctx.portVelocity1;
    r.portVelocity2 = ctx.portVelocity2;
    const float factor = OnePassFactor(n);
    r.deltaTCorrection = factor;
    // Odd total: one plate more in the first class that has more than one.
    const auto even = [&] { return FillsPasses(Extended(h) + Extended(m) + Extended(l), 1); };
    // The test reads the current counts by reference, so an added plate is seen by the checks that
    // follow. The caller's counts change, while n and the factor keep the total passed in.
    if (even() && l > 1)
        l = Stored(Extended(l) + 1);
    if (even() && m > 1)
        m = Stored(Extended(m) + 1);
    if (even() && h > 1)
        h = Stored(Extended(h) + 1);
    r.correctedLmtd = true;
    r.lmtd = Stored(Extended(factor) * Extended(ctx.lmtd));
    r.requiredArea =
        Stored(Extended(ctx.heatLoadPerUnit) * 1000 / (Extended(factor) * Extended(ctx.lmtd) * Extended(r.kFouled)));
    // The two end plates transfer no heat: 51 plates of 0.5 count as 24.5. The counts include any
    // plate just added.
    r.exchangeArea = Stored((Extended(h) + Extended(m) + Extended(l) - 2) * Extended(s.modelMedium.plateArea));
    // An area of 30 against 25 required gives 20; a negative margin is still returned as Rated.
    r.margin = Stored((Extended(r.exchangeArea) / Extended(r.requiredArea) - 1) * 100);
    r.reached = MixRating::Reached::Pack;
    return r.end(Rating::Rated);
}

// The coarse film search of the mixed condensing packs. Its inputs are
// the outer resistance and the condensate's Reynolds number only (the
// zone difference, the diameter and the condensate stay), and many packs
// share them: each pair is searched once.
FilmSolution CondensingMixRating::coarseFilm(float outerResistance, float rel)
{
    // Keyed on the exact bit patterns, resistance in the upper half, so only identical floats
    // share a search.
    std::uint32_t a = 0, b = 0;
    std::memcpy(&a, &outerResistance, sizeof a);
    std::memcpy(&b, &rel, sizeof b);
    const std::uint64_t key = (std::uint64_t(a) << 32) | b;
    if (const FilmSolution* known = films.find(key))
        return *known;
    const FilmSolution film = coarseFilms.solve(outerResistance, rel);
    // Invalid solutions are stored as well, which spares repeating a search that failed.
    films[key] = film;
    return film;
}

}  // namespace kordel::design
