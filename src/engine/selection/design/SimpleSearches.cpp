/*
 * Steps the plate count of a pack up, rates each size from its velocities, pressure drops and film
 * coefficients, and leaves the pack it settles on in the run's case. The single-phase search keeps
 * one record per pass count and copies the chosen one into the case at the end, while the
 * condensing search writes straight into the case and stops on the pack it keeps. Both ask
 * run.mayRateAnother() before each rating and return the run's result as it stands when refused.
 */
#include "selection/design/SimpleSearches.h"

#include "common/Messages.h"
#include "selection/Condensing.h"
#include "selection/design/DesignContext.h"
#include "selection/design/DesignRun.h"
#include "thermal/Correlations.h"
#include "thermal/PackFormulas.h"
#include "thermal/Precision.h"

#include <array>

namespace kordel::design {

namespace {

// One candidate pack of a pass count, as the single-phase search of 中-only
// and wide/narrow plates keeps it (one record per pass count 1 … 8).
struct DesignCandidate {
    float channelVelocity1 = 0;  // m/s
    float channelVelocity2 = 0;
    float lmtd = 0;              // LMTD of the heat balance (uncorrected), ℃
    float portVelocity1 = 0;     // m/s
    float portVelocity2 = 0;
    float passes1 = 0;           // both the pass count
    float passes2 = 0;
    float kClean = 0;            // W/(㎡·℃)
    float requiredArea = 0;      // ㎡
    float exchangeArea = 0;      // ㎡; 0: the record holds no candidate
    float kFouled = 0;           // W/(㎡·℃)
    float pressureDrop1 = 0;     // kPa
    float pressureDrop2 = 0;
    float margin = 0;            // %
    float plates = 0;            // N
};

// The coefficient of a condensing pack from its two zones, the outer
// resistances first as the design sums them.
float zoneCoefficient(const HeatBalanceCase& hb, const DesignContext& ctx, float hc, float h2, float hs, float fouling)
{
    // The fouling is the caller's to choose: passing 0 gives the clean coefficient from the same
    // films.
    const float uc =
        Stored(1 / (Extended(fouling) + Extended(ctx.wallResistance) + 1 / Extended(hc) + 1 / Extended(h2)));
    // Area the condensing zone needs for its share of the load, with kW taken to W: 80 kW at uc
    // 2000 and a zone LMTD of 10 need 4 ㎡.
    const float ac = Stored(Extended(hb.condensingLoad1) * 1000 / (Extended(uc) * Extended(ctx.condensingZoneLmtd)));
    const float us =
        Stored(1 / (Extended(fouling) + Extended(ctx.wallResistance) + 1 / Extended(h2) + 1 / Extended(hs)));
    const float as = Stored((Extended(hb.heatLoad) - Extended(hb.condensingLoad1)) * 1000 /
                            (Extended(us) * Extended(ctx.subcoolingZoneLmtd)));
    // One coefficient that carries the whole load over both areas at the pack's LMTD: 100 kW over
    // 4 + 1 ㎡ at 10 ℃ gives 2000. Both areas grow in proportion to the load, so scaling the two
    // loads alike leaves it unchanged.
    return Stored(Extended(hb.heatLoad) * 1000 / ((Extended(as) + Extended(ac)) * Extended(ctx.lmtd)));
}

}  // namespace

// ---- Single-phase, 中-only or wide/narrow plates, over passes 1 to 8 ---------

DesignResult SinglePhasePacksOverPasses(DesignRun& run, const DesignContext& ctx)
{
    SelectionCase& s = run.s;
    DesignResult& result = run.result;
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    const float g1 = c1.massFlowPerUnit;
    const float g2 = c2.massFlowPerUnit;
    std::array<DesignCandidate, kMostPasses> records{};
    bool found = false;
    for (int pass = 1; pass <= kMostPasses; ++pass) {
        DesignCandidate& r = records[static_cast<std::size_t>(pass - 1)];
        const float p = static_cast<float>(pass);
        bool reached = false;
        float n = 1;
        while (n < ctx.plateLimit && !reached) {
            // One step adds a channel per pass on each side: with 2 passes the sizes run 5, 9, 13
            // and so on.
            n = Stored(Extended(n) + 2 * Extended(p));
            if (!run.mayRateAnother())
                return result;
            // The side's (n − 1) / (2p) channels per pass share the flow: 21 plates in 2 passes
            // give 5. The 3600 takes an hourly flow to seconds.
            const float w1 = Stored(
                2 * Extended(p) * Extended(g1) /
                (Extended(ctx.slot1->channelFlowArea) * Extended(c1.liquidDensity) * (Extended(n) - 1) * 3600));
            const float w2 = Stored(
                2 * Extended(p) * Extended(g2) /
                (Extended(ctx.slot2->channelFlowArea) * Extended(c2.liquidDensity) * (Extended(n) - 1) * 3600));
            const float dp1 =
                Stored(Extended(LiquidPressureDrop(w1, *ctx.slot1, c1)) * Extended(p) * Extended(kToKilo));
            const float dp2 =
                Stored(Extended(LiquidPressureDrop(w2, *ctx.slot2, c2)) * Extended(p) * Extended(kToKilo));
            const float h1 = FilmCoefficient(w1, *ctx.slot1, c1);
            const float h2 = FilmCoefficient(w2, *ctx.slot2, c2);
            const float kf = Stored(1 / (1 / Extended(h1) + 1 / Extended(h2) + Extended(ctx.foulingResistance) +
                                         Extended(ctx.wallResistance)));
            const float kc = Stored(1 / (1 / Extended(h1) + 1 / Extended(h2) + Extended(ctx.wallResistance)));
            const float factor = EqualPassFactor(n, p);
            s.deltaTCorrection = factor;
            // Wipes the mark of the pack before, which may have carried the duty without reaching
            // the target margin. The other fields may stay stale, because area 0 hides the record.
            r.exchangeArea = 0;
            // The two end plates pass no heat, hence n − 2. The duty test amounts to a margin
            // above 0, ahead of the target tested below, and a NaN in any of the three comparisons
            // rejects the pack.
            if (dp1 < ctx.allowedDrop1 && dp2 < ctx.allowedDrop2 &&
                Extended(kf) * Extended(ctx.lmtd) * Extended(ctx.plateArea) * (Extended(n) - 2) * Extended(factor) *
                        Extended(kToKilo) >
                    Extended(ctx.heatLoadPerUnit)) {
                r.channelVelocity1 = w1;
                r.channelVelocity2 = w2;
                r.portVelocity1 = ctx.portVelocity1;
                r.portVelocity2 = ctx.portVelocity2;
                r.plates = n;
                r.passes1 = r.passes2 = p;
                r.kClean = kc;
                r.kFouled = kf;
                r.requiredArea = Stored(Extended(ctx.heatLoadPerUnit) * 1000 /
                                        (Extended(kf) * Extended(ctx.lmtd) * Extended(factor)));
                r.exchangeArea = Stored((Extended(n) - 2) * Extended(ctx.plateArea));
                r.lmtd = ctx.lmtd;
                r.pressureDrop1 = dp1;
                r.pressureDrop2 = dp2;
                r.margin = Stored((Extended(r.exchangeArea) / Extended(r.requiredArea) - 1) * 100);
                // reached ends this pass count; found lasts over all of them and decides whether
                // the search is refused.
                if (r.margin > ctx.targetMargin)
                    reached = found = true;
            }
        }
    }
    if (!found)
        return run.refuse(msg::kCannotCompleteDuty);
    // The smallest exchange area; on equal areas the smaller pass count.
    const DesignCandidate* chosen = nullptr;
    for (const DesignCandidate& r : records)
        if (r.exchangeArea != 0 && (!chosen || r.exchangeArea < chosen->exchangeArea))
            chosen = &r;
    // Not null here: found is set right after an area was filled, and that loop ends before the
    // area can be wiped.
    const DesignCandidate& r = *chosen;
    s.channelVelocity1 = r.channelVelocity1;
    s.channelVelocity2 = r.channelVelocity2;
    s.portVelocity1 = r.portVelocity1;
    s.portVelocity2 = r.portVelocity2;
    s.plateCountMedium = r.plates;
    s.passes1 = r.passes1;
    s.passes2 = r.passes2;
    s.kClean = r.kClean;
    s.kFouled = r.kFouled;
    s.requiredArea = r.requiredArea;
    s.exchangeArea = r.exchangeArea;
    s.lmtd = r.lmtd;
    s.pressureDrop1 = r.pressureDrop1;
    s.pressureDrop2 = r.pressureDrop2;
    s.margin = r.margin;
    return run.shown();
}

// ---- Condensing, 中-only or wide/narrow plates, one pass each side -----------

DesignResult CondensingPacks(DesignRun& run, const DesignContext& ctx)
{
    SelectionCase& s = run.s;
    DesignResult& result = run.result;
    const HeatBalanceCase& hb = s.heatBalance;
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    const float g1 = c1.massFlowPerUnit;
    const float g2 = c2.massFlowPerUnit;
    const float a1 = ctx.slot1->channelFlowArea;
    const float a2 = ctx.slot2->channelFlowArea;
    const float rho1 = c1.liquidDensity;
    const float rhoV = c1.gasDensity;
    const float target = s.arrangementType == MediumOnly ? ctx.targetMargin : 0.0f;
    s.passes1 = s.passes2 = 1;
    float n = 1;
    bool found = false;
    while (n < ctx.plateLimit && !found) {
        // From 1 in steps of 2, so the first pack has 3 plates and n − 1 stays even, half the
        // channels for each side.
        n = Stored(Extended(n) + 2);
        if (!run.mayRateAnother())
            return result;
        s.channelVelocity1 = Stored(2 * Extended(g1) / ((Extended(n) - 1) * Extended(a1) * Extended(rhoV) * 3600));
        s.channelVelocity2 =
            Stored(2 * Extended(g2) / ((Extended(n) - 1) * Extended(a2) * Extended(c2.liquidDensity) * 3600));
        // Without the factor 2 the flow is spread over all n − 1 channels, so wl and wg are half
        // the velocity in the side's own channels, as all liquid and as all vapour.
        const float wl = Stored(Extended(g1) / ((Extended(n) - 1) * Extended(rho1) * Extended(a1) * 3600));
        const float wg = Stored(Extended(g1) / ((Extended(n) - 1) * Extended(a1) * Extended(rhoV) * 3600));
        s.pressureDrop1 = TwoPhasePressureDrop(wl, wg, *ctx.slot1, c1);
        const float rel = Stored(Extended(wl) * Extended(rho1) * Extended(ctx.slot1->equivalentDiameter) * 1000 /
                                 Extended(hb.liquidViscosity1));
        s.pressureDrop2 = Stored(Extended(LiquidPressureDrop(s.channelVelocity2, *ctx.slot2, c2)) * Extended(kToKilo));
        // The loop does not change the zones, so an invalid context ends the search at the first
        // pack, before the zone LMTDs are used.
        if (!ctx.zonesValid) {
            run.fail(msg::kInvalidZones);
            return result;
        }
        const float h2 = FilmCoefficient(s.channelVelocity2, *ctx.slot2, c2);
        // The resistances other than the condensing film go in as one sum; the coefficient that
        // comes back serves as hc in both zoneCoefficient calls.
        const FilmSolution film = SolveFilmTemperatureDifference(
            ctx.condensingZoneLmtd,
            Stored(1 / Extended(h2) + Extended(ctx.foulingResistance) + Extended(ctx.wallResistance)), rel,
            ctx.slot1->equivalentDiameter, ctx.condensate, FilmStep::Coarse);
        if (!film.valid)
            return run.refuse(msg::kInvalidZones);
        // Doubling wl gives back the full liquid velocity in the side's (n − 1) / 2 channels.
        const float hs = FilmCoefficient(Stored(2 * Extended(wl)), *ctx.slot1, c1);
        s.kFouled = zoneCoefficient(hb, ctx, film.filmCoefficient, h2, hs, ctx.foulingResistance);
        s.kClean = zoneCoefficient(hb, ctx, film.filmCoefficient, h2, hs, 0);
        s.portVelocity1 = ctx.portVelocity1;
        s.portVelocity2 = ctx.portVelocity2;
        const float factor = OnePassFactor(n);
        s.deltaTCorrection = factor;
        // The case gets the corrected LMTD here. requiredArea starts from ctx.lmtd, since taking
        // s.lmtd along with the factor would apply the correction twice.
        s.lmtd = Stored(Extended(factor) * Extended(ctx.lmtd));
        s.requiredArea = Stored(Extended(ctx.heatLoadPerUnit) * 1000 /
                                (Extended(factor) * Extended(ctx.lmtd) * Extended(s.kFouled)));
        s.plateCountMedium = n;
        s.exchangeArea = Stored((Extended(n) - 2) * Extended(ctx.plateArea));
        s.margin = Stored((Extended(s.exchangeArea) / Extended(s.requiredArea) - 1) * 100);
        // Drops equal to their limits do not pass, nor does a margin equal to the target.
        found = s.pressureDrop1 < ctx.allowedDrop1 && s.pressureDrop2 < ctx.allowedDrop2 && s.margin > target;
    }
    if (!found)
        return run.refuse(msg::kCannotCompleteDuty);
    return run.shown();
}

}  // namespace kordel::design
