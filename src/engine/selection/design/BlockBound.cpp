#include "selection/design/BlockBound.h"
#include "selection/design/SampleSearch.h"

#include "selection/DeltaTCorrection.h"
#include "thermal/Correlations.h"
#include "thermal/Precision.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace kordel::design {

namespace {

constexpr auto& finite = IsFinite;

// firstSample() of search `which` over the curves' low class; from the
// last answer once the samples are shown to rise and the test rises with
// the level (`rising`).
template <class Test>
std::size_t searchSamples(const CircuitCurves& curves, CircuitCurves::Search which, bool rising, Test&& test)
{
    const DropCurve& low = curves[PlateClass::Low];
    if (!rising || !curves.samplesRise())
        return firstSample(low, test);
    std::size_t& last = curves.lastAnswer[which];
    last = firstSampleFrom(low, last, test);
    return last;
}

}  // namespace

BlockBound::BlockBound(const SelectionCase& c, const DesignContext& context, const MixedPackFormulas& f,
                       const std::int64_t& ratedPacks)
    : s(c), ctx(context), formulas(f), rated(ratedPacks)
{
}

bool BlockBound::mayTry() const
{
    return ctx.condensing ? 4 * boundParts <= rated : boundParts <= rated + kFreeParts;
}

// Nu = C·Re^m with C and m not negative: the film coefficient of the
// class does not fall as its velocity rises.
bool BlockBound::filmRises(PlateClass x) const
{
    const PlateModel& m = formulas.slotOf(x);
    return m.nuC >= 0 && m.nuM >= 0;
}

// Whether no pack of at most `plates` plates whose coefficient is at
// most kBound and whose correction factor is at most `factor` can reach
// the target margin.
bool BlockBound::marginShort(float kBound, Extended plates, float areaPerPlate, float factor) const
{
    const float area = Stored((plates - 2) * Extended(areaPerPlate));
    if (!(kBound > 0) || !(area >= 0) || !finite(kBound) || !finite(area))
        return false;
    const float required = Stored(Extended(ctx.heatLoadPerUnit) * 1000 /
                                  (Extended(ctx.lmtd) * Extended(factor) * Extended(kBound) * (1 + kBoundSlack)));
    const float margin = Stored((Extended(area) / Extended(required) - 1) * 100);
    return margin <= ctx.targetMargin;
}

// The coarse film search of one class, bounded: the search ends at the
// first film temperature difference (from the top) at which the outer
// flux reaches the film's; that happens no later than for the largest
// outer resistance and Reynolds number of the range, and the film
// coefficient falls with the difference and rises with the Reynolds
// number. So the coefficient at any step where that hardest search has
// ended bounds every search of the range. False when the steps stall.
//
// A search that has not ended before the last step ends there, and its
// Δt then falls below 0: its coefficient is held to kFilmCoefficientCap.
// When the easiest search of the range (the least outer resistance and
// Reynolds number, `leastResistance` and `leastRel`) has not ended at the
// step before the last, no search of the range has ended at any step
// before it: at a larger Δt the outer flux (LM − Δt)/R_o is smaller, and
// the film's flux h_c·Δt, which goes as (0.68 + r/(c_p·Δt))^0.8·Δt, larger
// (by more than the rounding, which the check leaves room for). Then the
// cap bounds every search of the range.
// The step (0 to last) at which the hardest search of a range ends: the
// first whose outer flux reaches the film's, or the last when none does.
// The outer flux rises and the film's falls from step to step, so the
// steps ended follow those not ended; the parts weighed one after the
// other have nearly the same velocities, so the search starts from the
// step `from` (where the previous search of the class ended, and then
// this one's) and widens from there before it halves.
template <class Ended>
std::size_t BlockBound::firstEnded(Ended&& ended, std::size_t last, std::size_t& from)
{
    std::size_t lo = 0, hi = 0;  // lo not ended (when lo < hi), hi ended
    from = std::min(from, last);
    if (ended(from)) {
        // Widen downwards: 1, 2, 4, ... steps below the last ended one.
        hi = from;
        for (std::size_t width = 1;; width *= 2) {
            if (hi == 0)
                return from = 0;
            const std::size_t below = hi > width ? hi - width : 0;
            if (!ended(below)) {
                lo = below;
                break;
            }
            hi = below;
        }
    } else {
        lo = from;
        for (std::size_t width = 1;; width *= 2) {
            if (lo == last)
                return from = last;  // no step ended: the search runs to the last
            const std::size_t above = last - lo > width ? lo + width : last;
            if (ended(above)) {
                hi = above;
                break;
            }
            lo = above;
        }
    }
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (ended(mid) ? hi : lo) = mid;
    }
    return from = hi;
}

bool BlockBound::filmBound(float outerResistance, float rel, float leastResistance, float leastRel, float& out,
                           std::size_t& from)
{
    if (!filmStepsTaken) {
        filmStepsTaken = true;
        const Extended lmr = ctx.condensingZoneLmtd;
        const float step = Stored(0.01f * lmr);
        filmStepsValid = ctx.condensingZoneLmtd > 0;
        float dt = Stored(lmr - step);
        while (filmStepsValid && dt > 0) {
            filmSteps.push_back(dt);
            const float before = dt;
            dt = Stored(Extended(dt) - step);
            filmStepsValid = dt < before;
        }
        filmStepsValid = filmStepsValid && !filmSteps.empty();
        filmEndsBelowZero = filmStepsValid && dt < 0 && filmSteps.size() < static_cast<std::size_t>(kMostFilmSteps);
    }
    if (!filmStepsValid || !(outerResistance > 0) || !(rel >= 0))
        return false;
    const float de = s.modelLow.equivalentDiameter;
    const auto fluxes = [&](std::size_t i, float resistance, float re, float& q, float& film) {
        const float dt = filmSteps[i];
        q = Stored((Extended(ctx.condensingZoneLmtd) - dt) / resistance);
        film = Stored(Extended(CondensationCoefficient(dt, re, de, ctx.condensate, ctx.condensateFactors)) * dt);
    };
    const auto ended = [&](std::size_t i) {
        float q = 0, film = 0;
        fluxes(i, outerResistance, rel, q, film);
        return !(q < film);
    };
    bool runsThrough = false;
    if (filmEndsBelowZero && leastResistance > 0 && leastRel >= 0) {
        runsThrough = filmSteps.size() == 1;
        if (!runsThrough) {
            float q = 0, film = 0;
            fluxes(filmSteps.size() - 2, leastResistance, leastRel, q, film);
            runsThrough = q >= 0 && finite(film) && Extended(q) < Extended(film) * (1 - kFilmSlack);
        }
    }
    const std::size_t last = filmSteps.size() - 1;
    std::size_t at = last;
    if (!runsThrough)
        at = firstEnded(ended, last, from);
    out = Stored(Extended(CondensationCoefficient(filmSteps[at], rel, de, ctx.condensate, ctx.condensateFactors)) *
                 (1 + 1e-5L));
    if (runsThrough)
        out = std::min(out, kFilmCoefficientCap);
    return out > 0 && finite(out);
}

// Pressure drops Eu_C·Re^Eu_m·ρ·w² with Eu_C > 0 and Eu_m > −2 rise with
// the velocity (the two-phase drop too: its liquid/gas ratio stays, its
// constant only rises with the flow regime).
bool BlockBound::dropsRise() const
{
    for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High})
        if (!(formulas.slotOf(x).euC > 0) || !(formulas.slotOf(x).euM > -2))
            return false;
    return true;
}

// The least channels per pass of each class, max(0, count/(2·passes) −
// (2·passes − 1)/(2·passes)), at the points of the part's splits of na
// plates where their sum can be smallest: the same for both circuits.
BlockBound::LeastChannels BlockBound::leastChannels(const Part& part, Extended na, float passes)
{
    LeastChannels out;
    const Extended per = 2 * Extended(passes);
    const Extended short_ = (per - 1) / per;
    std::array<Split, 32> points;
    out.count = ChannelPoints(part, na, per - 1, points);
    const auto sure = [&](Extended share) { return std::max(Extended(0), share - short_); };
    for (int j = 0; j < out.count; ++j) {
        const Split& x = points[static_cast<std::size_t>(j)];
        // The largest count's share is the largest share: the rounded
        // quotients keep the counts' order.
        const Extended low = x.low / per, medium = x.medium / per, high = x.high / per;
        if (!(std::max({low, medium, high}) > short_)) {
            out.everyPackHasOne = false;
            return out;
        }
        out.at[static_cast<std::size_t>(j)] = {sure(low), sure(medium), sure(high)};
    }
    out.quick.take(out.at, out.count);
    return out;
}

// For packs of na to nb plates (channels per pass at least `channels`, at
// most nb/(2·passes) in all), a circuit of flow g whose table base velocity
// is bFirst for na plates and bLast for nb plates, and the pack's allowed
// pressure drop.
bool BlockBound::circuitBound(const CircuitCurves& curves, const LeastChannels& channels, const Part& part, float g,
                              float density, float passes, Extended nb, float bFirst, float bLast, float limit,
                              CircuitBound& out, bool withLeast)
{
    const float aLow = s.modelLow.channelFlowArea;
    const Extended flow = Extended(g) / (Extended(aLow) * Extended(density) * 3600);
    const Extended eps = 1e-6L;
    const Extended bMost = Extended(bFirst) * (1 + eps), bLeast = Extended(bLast) * (1 - eps);
    const Extended sMost = Extended(Stored(0.1L * Extended(bFirst))) * (1 + eps),
                   sLeast = Extended(Stored(0.1L * Extended(bLast))) * (1 - eps);
    if (!curves.valid || !(flow > 0) || !std::isfinite(double(flow)) || !(bLeast > 0) || !(sLeast > 0))
        return false;
    if (!channels.everyPackHasOne)
        return false;  // a pack may have no channel
    const int np = channels.count;
    const std::array<Split, 32>& sureChannels = channels.at;
    const DropCurve& low = curves[PlateClass::Low];
    // Whether the channels carry the flow (the least they can carry, by
    // their points) before a state whose low class showed the level of
    // the k-th sample. The low class stepped once from a velocity whose
    // drop reached that level; at a level above zero each other class,
    // too, took one step beyond the first of its velocities whose drop
    // reached it (at zero or below it stays at the base velocity).
    const Extended flowMost = flow * (1 + 1e-9L);
    const QuickLimit quickFlow(flowMost);
    const double quickLeast = double(sLeast);
    const auto carried = [&](std::size_t k) {
        const float l = curves.belowAtLow(PlateClass::Low, k), m = curves.belowAtLow(PlateClass::Medium, k),
                    h = curves.belowAtLow(PlateClass::High, k);
        const bool lifted = low.level(k) > 0;
        const double quickLift = lifted ? quickLeast : 0;
        const int side =
            quickFlow.side(channels.quick.sum(double(l) + quickLeast, double(m) + quickLift, double(h) + quickLift));
        if (side != 0)
            return side > 0;
        const Extended lift = lifted ? sLeast : 0;
        const Extended vl = l + sLeast, vm = m + lift, vh = h + lift;
        Extended least = 0;
        for (int j = 0; j < np; ++j) {
            const Split& x = sureChannels[static_cast<std::size_t>(j)];
            const Extended c = x.low * vl + x.medium * vm + x.high * vh;
            least = j == 0 ? c : std::min(least, c);
        }
        return !(least < flowMost);
    };
    // The state before the last showed a level below the first sampled
    // level from which the channels carry the flow.
    const std::size_t top = searchSamples(curves, CircuitCurves::kTop, true, carried);
    if (top == low.size())
        return false;
    Extended previous = 0, level = 0;
    std::size_t levelSample = 0, firstSample_ = 0;
    if (!curves.aboveAtLow(PlateClass::Low, top, previous) || !low.dropAbove(previous + sMost, level, levelSample))
        return false;
    // The first step from the base velocity, and the allowed drop.
    Extended first = 0;
    if (!low.dropAbove(bMost, first, firstSample_))
        return false;
    // A pack within its allowed drop shows a level below it (up to the
    // rounding of a drop that rises). A level of a sample's drop bound
    // finds the classes' velocities above it remembered by that sample.
    const std::size_t sample = level < first ? firstSample_ : levelSample;
    const Extended cap = Extended(limit) * (1 + 4 * eps);
    const bool sampled = !(cap < std::max(level, first));
    level = std::min(std::max(level, first), cap);
    for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
        Extended w = 0;
        if (!(sampled ? curves.aboveAtDrop(x, sample, w) : curves[x].above(level, w)))
            return false;
        out.most[x] = Stored(std::max(w + (x == PlateClass::Low ? 1 : 2) * sMost, bMost + sMost) * (1 + eps));
    }
    if (withLeast)
        circuitLeast(curves, Corners(part), g, density, passes, nb, bFirst, bLast, limit, out);
    return true;
}

// The least velocities of the last states of circuitBound()'s packs, and
// whether every pack is dropped; once it has found the most.
void BlockBound::circuitLeast(const CircuitCurves& curves, const Corners& corners, float g, float density,
                              float passes, Extended nb, float bFirst, float bLast, float limit,
                              CircuitBound& out) const
{
    const float aLow = s.modelLow.channelFlowArea;
    const Extended flow = Extended(g) / (Extended(aLow) * Extended(density) * 3600);
    const Extended eps = 1e-6L;
    const Extended bMost = Extended(bFirst) * (1 + eps), bLeast = Extended(bLast) * (1 - eps);
    const Extended sMost = Extended(Stored(0.1L * Extended(bFirst))) * (1 + eps),
                   sLeast = Extended(Stored(0.1L * Extended(bLast))) * (1 - eps);
    const Extended per = 2 * Extended(passes);
    const DropCurve& low = curves[PlateClass::Low];
    const Extended flowLeast = flow * (1 - 1e-9L);
    // The least level of the last state: below it the channels (at most
    // count/(2·passes) per class, the counts at most the fractions of nb)
    // cannot carry the flow.
    const Extended most = nb / per;
    QuickPoints<8, false> quick;
    quick.take(corners.at, corners.count);
    const double quickMost = QuickPoints<8, false>::within(double(most)) ? double(most) : std::nan("");
    // The velocities raised are rounded to float: in double, without that
    // rounding, they are looked at with the wider slack.
    const QuickLimit quickFlow(flowLeast, kQuickStoredSlack);
    const double quickRise = double(2 * sMost), quickGrow = double(1 + eps);
    const auto carriesAtMost = [&](std::size_t k) {
        const float l = curves.aboveAtLow(PlateClass::Low, k), m = curves.aboveAtLow(PlateClass::Medium, k),
                    h = curves.aboveAtLow(PlateClass::High, k);
        if (!(l >= 0) || !(m >= 0) || !(h >= 0))
            return true;
        const double ql = (l + quickRise) * quickGrow, qm = (m + quickRise) * quickGrow,
                     qh = (h + quickRise) * quickGrow;
        const auto stored = [](double v) { return v >= kLeastStored && v <= kMostStored; };
        if (stored(ql) && stored(qm) && stored(qh)) {
            const int side = quickFlow.side(quickMost * quick.sum(ql, qm, qh));
            if (side != 0)
                return side > 0;
        }
        const auto raised = [&](Extended v) { return Extended(Stored((v + 2 * sMost) * (1 + eps))); };
        return !(most * corners.most(raised(l), raised(m), raised(h)) < flowLeast);
    };
    // The largest sum over the corners rises with the velocities when no
    // corner's fraction is negative and no raised velocity is infinite.
    bool cornersRise = most >= 0 && sMost < 1e30L;
    for (int i = 0; i < corners.count; ++i) {
        const Split& x = corners.at[static_cast<std::size_t>(i)];
        cornersRise = cornersRise && x.low >= 0 && x.medium >= 0 && x.high >= 0;
    }
    const std::size_t bottom = searchSamples(curves, CircuitCurves::kBottom, cornersRise, carriesAtMost);
    const Extended floorLevel = bottom == low.first() ? 0 : low.level(bottom - 1) * (1 - eps);
    const bool baseCarries = most * bMost >= flowLeast;  // a pack may end before any step
    for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
        const Extended below =
            bottom == low.first() ? curves[x].below(floorLevel) : curves.belowAtFloor(x, bottom, floorLevel);
        const Extended w = below + (x == PlateClass::Low ? sLeast : 0);
        out.least[x] = Stored((baseCarries ? bLeast : std::max(bLeast, w)) * (1 - eps));
    }
    out.dropped = floorLevel * (1 - eps) >= Extended(limit) &&
                  (!baseCarries || low.dropBelow(bLeast) >= Extended(limit));
}

// The running search's pressure-drop curves (those of p passes in the
// single-phase search), sampled when first asked for.
//
// Each circuit's curves start an octave below its least base velocity,
// that of a pack at the plate limit (the base falls as the total rises,
// and every total searched lies below the limit): no class velocity of a
// division lies below its base, so the samples left out are those no
// pack reaches, and the curves resolve a search's lowest velocities as
// finely as its highest (a grid that began above them took each velocity
// below its first sample up to it). The bound stays a bound whatever the
// origin: the top search's sample is one at which the channels carry the
// flow, so the state before the last showed a level below its level
// whether or not an earlier sample carries too; the bottom search's floor
// is the level of a sample before its answer at which they cannot carry
// it, or none (0) when the answer is the first sample; and the curves'
// own answers below their first sample are bounds (DropCurve).
void BlockBound::takeCurves(float p)
{
    if (curvesTaken)
        return;
    curvesTaken = true;
    if (!dropsRise())
        return;  // the curves stay invalid: no bound
    const auto origin = [&](bool circuit1) {
        const std::size_t k = DropCurve::gridIndex(0.5L * Extended(divisionBaseOf(circuit1, ctx.plateLimit, p)), false);
        return k == 0 ? k : k - 1;
    };
    if (ctx.condensing) {
        curves1.sample(formulas.condensingDrop1(), origin(true));
        curves2.sample(formulas.condensingDrop2(), origin(false));
    } else {
        curves1.sample(formulas.singlePhaseDrop(s.circuit1, p), origin(true));
        curves2.sample(formulas.singlePhaseDrop(s.circuit2, p), origin(false));
    }
}

// The base velocity of circuit 1's (or 2's) divisions for packs of n
// plates in the running search.
float BlockBound::divisionBase(bool circuit1, Extended n, float p)
{
    const float plates = Stored(n);
    std::uint32_t a = 0, b = 0;
    std::memcpy(&a, &plates, sizeof a);
    std::memcpy(&b, &p, sizeof b);
    KnownBases& known = bases[(a * 2654435761u) >> 24];
    if (!(known.taken && known.plates == a && known.passes == b)) {
        known.base1 = divisionBaseOf(true, plates, p);
        known.base2 = divisionBaseOf(false, plates, p);
        known.plates = a;
        known.passes = b;
        known.taken = true;
    }
    return circuit1 ? known.base1 : known.base2;
}

float BlockBound::divisionBaseOf(bool circuit1, float n, float p) const
{
    if (ctx.condensing)
        return circuit1 ? formulas.condensingBase1(formulas.condensingVelocity1(n))
                        : formulas.condensingBase2(formulas.condensingVelocity2(n));
    return formulas.singlePhaseBase(formulas.singlePhaseVelocity(n, p, circuit1 ? s.circuit1 : s.circuit2));
}

// Both circuits' bounds for the packs of na to nb plates in the part;
// false unless both were found. `known` (when given) tells which were.
bool BlockBound::circuitBounds(const Part& part, Extended na, Extended nb, float p, CircuitBound& b1, CircuitBound& b2,
                               bool* known1, bool* known2, bool withLeast)
{
    takeCurves(p);
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    const LeastChannels channels = leastChannels(part, na, p);
    b1.bFirst = divisionBase(true, na, p);
    b1.bLast = divisionBase(true, nb, p);
    b2.bFirst = divisionBase(false, na, p);
    b2.bLast = divisionBase(false, nb, p);
    const bool k1 = circuitBound(curves1, channels, part, c1.massFlowPerUnit, c1.liquidDensity, p, nb, b1.bFirst,
                                 b1.bLast, ctx.allowedDrop1, b1, withLeast);
    const bool k2 = circuitBound(curves2, channels, part, c2.massFlowPerUnit, c2.liquidDensity, p, nb, b2.bFirst,
                                 b2.bLast, ctx.allowedDrop2, b2, withLeast);
    if (known1)
        *known1 = k1;
    if (known2)
        *known2 = k2;
    return k1 && k2;
}

// The largest correction factor of the totals from na to nb.
// Whether the fouling and the wall alone keep every pack of at most
// `plates` plates short of the target: a coefficient 1/(1/h1 + 1/h2 + rf + rw)
// of films that are not negative is at most 1/(rf + rw), and so is a mean
// of such coefficients; no circuit's bound is needed. For the condensing
// packs, both zones' coefficients at that most give the least zone areas.
bool BlockBound::foulingShort(Extended plates, float factor) const
{
    const float most = Stored(1 / (Extended(ctx.foulingResistance) + Extended(ctx.wallResistance)));
    const float bound = Stored(Extended(most) * (1 + kBoundSlack));
    if (!ctx.condensing)
        return marginShort(bound, plates, s.modelLow.plateArea, factor);
    const HeatBalanceCase& hb = s.heatBalance;
    if (Extended(hb.heatLoad) - Extended(hb.condensingLoad1) < 0)
        return false;  // a negative subcooling area is least where its coefficient is: no bound from above
    const float ac =
        Stored(Extended(hb.condensingLoad1) * 1000 / (Extended(ctx.condensingZoneLmtd) * Extended(bound)));
    const float as = Stored((Extended(hb.heatLoad) - Extended(hb.condensingLoad1)) * 1000 /
                            (Extended(ctx.subcoolingZoneLmtd) * Extended(bound)));
    const float kBound = Stored(Extended(hb.heatLoad) * 1000 / ((Extended(as) + Extended(ac)) * Extended(ctx.lmtd)));
    // An even total takes one plate more before its area is taken.
    return marginShort(kBound, plates + 1, s.modelMedium.plateArea, factor);
}

float BlockBound::largestFactor(Extended na, Extended nb, float p)
{
    float factor = 0.942f;
    for (Extended n = na; n <= nb && factor < 0.967f; ++n)
        factor = std::max(factor, EqualPassFactor(Stored(n), p));
    return factor;
}

bool BlockBound::filmsRise() const
{
    for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High})
        if (!filmRises(x))
            return false;
    return true;
}

// Whether no pack of na to nb plates in the part of the splits, of the
// single-phase search with p passes, can reach the target; `factor`
// bounds the correction factors of the totals. Without `margins` only
// the pressure drops are weighed.
bool BlockBound::singlePhasePartCannot(const Part& part, Extended na, Extended nb, float p, float factor, bool margins)
{
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    CircuitBound b1, b2;
    if (!circuitBounds(part, na, nb, p, b1, b2, nullptr, nullptr, false))
        return false;
    // Margins that fall short settle the part without the least levels
    // of the last states, which only show whether every pack is dropped.
    const Corners corners(part);
    const auto short_ = [&] {
        PerClass k;
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            const float h1 = film(true, b1.most, x), h2 = film(false, b2.most, x);
            if (!(h1 > 0) || !(h2 > 0) || !finite(h1) || !finite(h2))
                return false;
            k[x] = Stored(1 / (1 / Extended(h1) + 1 / Extended(h2) + Extended(ctx.foulingResistance) +
                               Extended(ctx.wallResistance)));
        }
        return marginShort(corners.meanBound(k), nb, s.modelLow.plateArea, factor);
    };
    if (margins && short_())
        return true;
    circuitLeast(curves1, corners, c1.massFlowPerUnit, c1.liquidDensity, p, nb, b1.bFirst, b1.bLast,
                 ctx.allowedDrop1, b1);
    if (b1.dropped)
        return true;
    circuitLeast(curves2, corners, c2.massFlowPerUnit, c2.liquidDensity, p, nb, b2.bFirst, b2.bLast,
                 ctx.allowedDrop2, b2);
    return b2.dropped;
}

float BlockBound::film(bool circuit1, const PerClass& w, PlateClass x)
{
    const CircuitState& c = circuit1 ? s.circuit1 : s.circuit2;
    const float v = w[x];
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    if (films.empty())
        films.resize(6 * kKnownFilms);
    const std::size_t table = 3 * (circuit1 ? 0 : 1) + static_cast<std::size_t>(x);
    KnownFilm& known = films[table * kKnownFilms + ((bits * 2654435761u) >> 22 & (kKnownFilms - 1))];
    if (!(known.taken && known.velocity == bits)) {
        known.film = formulas.film(w, x, c);
        known.velocity = bits;
        known.taken = true;
    }
    return known.film;
}

// Whether no pack of na to nb plates of the single-phase search with p
// passes can reach the target.
bool BlockBound::singlePhaseBlockCannot(Extended na, Extended nb, float p)
{
    // Film coefficients that do not rise with the velocity leave the
    // margin unbounded: then only the pressure drops are weighed, over
    // all splits at once.
    if (noPackWithinLimits())
        return true;
    const bool margins = filmsRise();
    const float factor = largestFactor(na, nb, p);
    if (margins && foulingShort(nb, factor))
        return true;
    auto settled = [&](const Part& part) {
        ++boundParts;
        return singlePhasePartCannot(part, na, nb, p, factor, margins);
    };
    return PartsSettled(Part{0, 1, 0, 1}, margins ? kPartDepth : 0, settled) || totalsDropped(na, nb, p);
}

// The same for the condensing search (one pass each side).
bool BlockBound::condensingPartCannot(const Part& part, Extended na, Extended nb, float factor, bool margins)
{
    CircuitBound b1, b2;
    if (!circuitBounds(part, na, nb, 1, b1, b2))
        return false;
    if (b1.dropped || b2.dropped)
        return true;
    if (!margins)
        return false;
    // The zones' areas fall as their coefficients rise. A condensing load
    // above the duty (steam let in above saturation at its outlet
    // temperature) leaves the subcooling zone a negative load: its area is
    // negative and least where its coefficient is, so the least subcooling
    // coefficients (of the least velocities) bound the areas' sum from below.
    const bool negative = Extended(s.heatBalance.heatLoad) - Extended(s.heatBalance.condensingLoad1) < 0;
    PerClass uc, us;
    if (!zoneBounds(b1, b2, {true, true, true}, negative, uc, us))
        return false;
    return zonesShort(MeanBound(part, uc), negative ? MeanLeast(part, us) : MeanBound(part, us), nb, factor);
}

// The zone coefficients' bounds of each class the packs hold (by
// PlateClass), from both circuits' velocity bounds: the condensing zone's
// at the circuits' most velocities (its coefficient bounded by the coarse
// film search's, filmBound()), the subcooling zone's at the most as well,
// or at the least where its load is `negative`. False where a film is not
// a positive, finite number or the film search cannot be bounded.
bool BlockBound::zoneBounds(const CircuitBound& b1, const CircuitBound& b2, const std::array<bool, 3>& present,
                            bool negative, PerClass& uc, PerClass& us)
{
    const float rel = formulas.condensateReynolds(b1.most), leastRel = formulas.condensateReynolds(b1.least);
    for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
        if (!present[static_cast<std::size_t>(x)])
            continue;  // adds nothing to the means
        const float h2Most = formulas.film2(b2.most, x), h2Least = formulas.film2(b2.least, x),
                    hs = formulas.subcoolingFilm1(negative ? b1.least : b1.most, x);
        float hc = 0;
        if (!(h2Least > 0) || !(hs > 0) || !finite(h2Most) || !finite(hs) || !finite(h2Least) ||
            !filmBound(Stored(1 / Extended(h2Least) + Extended(ctx.foulingResistance) + Extended(ctx.wallResistance)),
                       rel,
                       Stored(1 / Extended(h2Most) + Extended(ctx.foulingResistance) + Extended(ctx.wallResistance)),
                       leastRel, hc, filmStepFound[static_cast<std::size_t>(x)]))
            return false;
        uc[x] = Stored(1 / (1 / Extended(hc) + 1 / Extended(h2Most) + Extended(ctx.foulingResistance) +
                            Extended(ctx.wallResistance)));
        us[x] = Stored(1 / (1 / Extended(hs) + 1 / Extended(negative ? h2Least : h2Most) +
                            Extended(ctx.foulingResistance) + Extended(ctx.wallResistance)));
    }
    return true;
}

// Whether packs of at most nb plates whose condensing and subcooling
// zones' mean coefficients are at most ucMean and usMean (at least usMean,
// for a negative subcooling load) fall short of the target.
bool BlockBound::zonesShort(float ucMean, float usMean, Extended nb, float factor) const
{
    const HeatBalanceCase& hb = s.heatBalance;
    if (!(usMean > 0))
        return false;
    const Extended subcoolingLoad = Extended(hb.heatLoad) - Extended(hb.condensingLoad1);
    const float ac =
        Stored(Extended(hb.condensingLoad1) * 1000 / (Extended(ctx.condensingZoneLmtd) * Extended(ucMean)));
    const float as = Stored(subcoolingLoad * 1000 / (Extended(ctx.subcoolingZoneLmtd) * Extended(usMean)));
    // A sum of areas that may be zero or less bounds no coefficient:
    // marginShort() takes none that is not positive and finite.
    const float kBound = Stored(Extended(hb.heatLoad) * 1000 / ((Extended(as) + Extended(ac)) * Extended(ctx.lmtd)));
    // An even total takes one plate more before its area is taken.
    return marginShort(kBound, nb + 1, s.modelMedium.plateArea, factor);
}

bool BlockBound::condensingBoundUsable() const
{
    const HeatBalanceCase& hb = s.heatBalance;
    return filmsRise() && ctx.zonesValid && Extended(hb.condensingLoad1) >= 0 && ctx.subcoolingZoneLmtd > 0;
}

bool BlockBound::condensingBlockCannot(Extended na, Extended nb)
{
    // Zones whose loads or differences the margin bound cannot take (a
    // negative condensing load, say): only the pressure drops are weighed,
    // over all splits at once.
    if (noPackWithinLimits())
        return true;
    const bool margins = condensingBoundUsable();
    const float factor = largestFactor(na, nb, 1);
    if (margins && foulingShort(nb, factor))
        return true;
    auto settled = [&](const Part& part) {
        ++boundParts;
        return condensingPartCannot(part, na, nb, factor, margins);
    };
    return PartsSettled(Part{0, 1, 0, 1}, margins ? kPartDepth : 0, settled) || totalsDropped(na, nb, 1);
}

// A pressure drop that is never negative (a Euler-number drop whose
// constant is not below zero, at velocities that are not) is never within
// an allowed drop of zero or less, nor within a NaN one. The pack drops are
// the low class's row's in the single-phase searches, the medium class's
// on both circuits of the condensing ones. Like the block bound, this
// takes the divisions to end.
bool BlockBound::noPackWithinLimits() const
{
    const PlateModel& row = ctx.condensing ? s.modelMedium : s.modelLow;
    const auto never = [&](float limit) { return !(limit > 0) && !(row.euC < 0); };
    return never(ctx.allowedDrop1) || never(ctx.allowedDrop2);
}

// Whether every pack of n plates is dropped, each total's answer kept for
// the running search; a total counts as one part of the bound's budget, and
// each division state it took as one more.
bool BlockBound::totalDropped(Extended n, float p)
{
    if (!proveTotal || !(n >= 2) || !(n < 0x1p24L))
        return false;
    const auto k = static_cast<std::size_t>(static_cast<double>(n));
    if (k < droppedTotals.size() && droppedTotals[k] != 0)
        return droppedTotals[k] > 0;
    std::int64_t cost = 0;
    const bool dropped = proveTotal(Stored(n), p, cost);
    boundParts += 1 + cost;
    if (k >= droppedTotals.size())
        droppedTotals.resize(k + 1, 0);
    droppedTotals[k] = dropped ? 1 : -1;
    return dropped;
}

// Every total from nb down to na (the larger come closer to the limits).
bool BlockBound::totalsDropped(Extended na, Extended nb, float p)
{
    for (Extended n = nb; n >= na; --n)
        if (!totalDropped(n, p))
            return false;
    return true;
}

// Whether the bound shows every pack of the pass (totals from its start
// to the limit) beyond an allowed pressure drop, in blocks of totals.
bool BlockBound::everyPackDropped(const SearchPass& q, Extended leastHigh)
{
    if (noPackWithinLimits())
        return true;
    const std::function<bool(Extended, Extended, int)> dropped = [&](Extended na, Extended nb, int depth) {
        // Every pack holds at least leastHigh high plates.
        const Part all{std::min(Extended(1), leastHigh / nb), 1, 0, 1};
        CircuitBound b1, b2;
        bool known1 = false, known2 = false;
        circuitBounds(all, na, nb, q.passes, b1, b2, &known1, &known2);
        if ((known1 && b1.dropped) || (known2 && b2.dropped))
            return true;
        if (depth == 0 || nb <= na)
            return false;
        const Extended mid = std::floor((na + nb) / 2);
        return dropped(na, mid, depth - 1) && dropped(mid + 1, nb, depth - 1);
    };
    const Extended first = std::max({Extended(2), Extended(q.start), leastHigh});
    const Extended last = std::ceil(Extended(ctx.plateLimit)) - 1;
    return first > Extended(ctx.plateLimit) - 1 || dropped(first, last, 6) || totalsDropped(first, last, q.passes);
}

// ---- Lines of the inner loops -------------------------------------------------
//
// A run of lines holds the packs of h high plates, m0 to m1 medium plates
// and a low count that rises, totals na to nb. The block bound weighs
// them as the box of plate fractions h/nb … h/na, m0/nb … m1/na, far
// wider than the lines themselves; the bounds below are the block bound's
// arguments on the lines' own packs:
// - the channels per pass: the high and medium counts are known, so their
//   channels are the rating's own, and the low class's are least at the
//   smallest total. Every state argument (velocities within two steps of
//   the level, the state before the last did not carry the flow) holds
//   for any channels not below those, so the least carried flow and from
//   it the most velocities are taken on them;
// - the weights of the mean coefficient: the lines' fractions, not the
//   box's corners;
// - the area: the margin grows with area × mean coefficient, which over
//   the lines is largest at the corners of their totals and medium counts.

// The least channels per pass of the lines' packs (the low count is at
// least na − h − m, and never negative).
BlockBound::LeastChannels BlockBound::lineChannels(const Line& line, Extended na, float passes)
{
    LeastChannels out;
    const Extended per = 2 * Extended(passes);
    const Extended high = FloorOf(line.h / per);
    const Extended a = na - line.h;  // the low and medium plates of the smallest total
    if (line.m0 == line.m1) {
        // One line: the channels of ChannelsPerPass(), the low class's at
        // its least count.
        out.at[0] = {FloorOf(std::max(Extended(0), a - line.m0) / per), FloorOf(line.m0 / per), high};
        out.count = 1;
    } else {
        // max(0, c/per − (per − 1)/per) is at most floor(c/per); for the
        // low and medium counts a − m and m the weighted sum of the two is
        // convex and piecewise linear in m, bending where either count is
        // per − 1: its least value over m0 … m1 lies at an end or a bend.
        const Extended short_ = (per - 1) / per;
        const auto sure = [&](Extended c) { return std::max(Extended(0), c / per - short_); };
        for (Extended m : {line.m0, line.m1, per - 1, a - (per - 1)})
            if (m >= line.m0 && m <= line.m1)
                out.at[static_cast<std::size_t>(out.count++)] = {sure(a - m), sure(m), high};
    }
    for (int j = 0; j < out.count; ++j) {
        const Split& x = out.at[static_cast<std::size_t>(j)];
        if (!(x.low + x.medium + x.high > 0))
            out.everyPackHasOne = false;  // a pack may have no channel
    }
    out.quick.take(out.at, out.count);
    return out;
}

// The largest mean of `value` weighted by the plate counts of the lines'
// packs, (l·low + m·medium + h·high)/n; `byArea`: of (n − 2)/(nb − 2) times
// that mean, which marginShort() at nb plates takes as the coefficient of
// the pack's own area. With c = m·(medium − low) + h·(high − low) the mean
// is low + c/n: for a medium count its largest value lies at na or nb. The
// area's (n − 2)·(low + c/n) = low·(n − 2) + c − 2c/n rises with n when c is
// not negative and is convex in n when it is: its largest value lies at na
// or nb too. Both are linear in m for a total. So the corners of totals and
// medium counts bound every pack (a corner whose low count would be
// negative only widens the range). The rounding of the rating's sum,
// taken in another order, is within the first slack; with `byArea` the
// roundings of the two areas (of n and nb plates) within the second.
float BlockBound::lineMean(const Line& line, Extended na, Extended nb, const PerClass& value, bool byArea)
{
    Extended most = 0;
    for (Extended n : {na, nb})
        for (Extended m : {line.m0, line.m1}) {
            const Extended sum = (n - line.h - m) * value.low + m * value.medium + line.h * value.high;
            most = std::max(most, byArea ? sum * (n - 2) / (n * (nb - 2)) : sum / n);
        }
    return Stored(most * (1 + kBoundSlack) * (byArea ? 1 + kBoundSlack : 1));
}

// The least mean of `value` weighted by the plate counts of the lines'
// packs: low + c/n falls or rises with n for a medium count and is linear
// in m for a total, so it lies at a corner of totals and medium counts
// too (a corner whose low count would be negative only widens the range).
float BlockBound::lineMeanLeast(const Line& line, Extended na, Extended nb, const PerClass& value)
{
    Extended least = 0;
    bool first = true;
    for (Extended n : {na, nb})
        for (Extended m : {line.m0, line.m1}) {
            const Extended mean = ((n - line.h - m) * value.low + m * value.medium + line.h * value.high) / n;
            least = first ? mean : std::min(least, mean);
            first = false;
        }
    return Stored(least * (1 - kBoundSlack));
}

// Both circuits' most velocities for the lines' packs of na to nb plates.
bool BlockBound::lineCircuitBounds(const Line& line, Extended na, Extended nb, float p, CircuitBound& b1,
                                   CircuitBound& b2)
{
    takeCurves(p);
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    const LeastChannels channels = lineChannels(line, na, p);
    const Part none{};  // the least levels are not sought here
    b1.bFirst = divisionBase(true, na, p);
    b1.bLast = divisionBase(true, nb, p);
    b2.bFirst = divisionBase(false, na, p);
    b2.bLast = divisionBase(false, nb, p);
    return circuitBound(curves1, channels, none, c1.massFlowPerUnit, c1.liquidDensity, p, nb, b1.bFirst, b1.bLast,
                        ctx.allowedDrop1, b1, false) &&
           circuitBound(curves2, channels, none, c2.massFlowPerUnit, c2.liquidDensity, p, nb, b2.bFirst, b2.bLast,
                        ctx.allowedDrop2, b2, false);
}

// Whether a pack of the circuit's bound may show a pressure drop (the low
// class's, at its last velocity) that reaches `limit`: the drop bound at
// the most low velocity does.
bool BlockBound::mayBeBeyond(const CircuitCurves& curves, const CircuitBound& b, float limit)
{
    Extended d = 0;
    return !curves[PlateClass::Low].dropAbove(b.most.low, d) || !(d < Extended(limit));
}

// The box of plate fractions that holds the lines' packs.
static Part LineBox(const BlockBound::Line& line, Extended na, Extended nb)
{
    return Part{line.h / nb, std::min(Extended(1), line.h / na), line.m0 / nb, std::min(Extended(1), line.m1 / na)};
}

bool BlockBound::singlePhaseLineCannot(const Line& line, Extended na, Extended nb, float p, float factor)
{
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    CircuitBound b1, b2;
    if (!lineCircuitBounds(line, na, nb, p, b1, b2))
        return false;
    const bool present[3] = {true, line.m1 > 0, line.h > 0};  // by PlateClass: classes the packs hold
    PerClass k;
    bool known = true;
    for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
        if (!present[static_cast<std::size_t>(x)])
            continue;  // adds nothing to the mean
        const float h1 = film(true, b1.most, x), h2 = film(false, b2.most, x);
        if (!(h1 > 0) || !(h2 > 0) || !finite(h1) || !finite(h2)) {
            known = false;
            break;
        }
        k[x] = Stored(1 / (1 / Extended(h1) + 1 / Extended(h2) + Extended(ctx.foulingResistance) +
                           Extended(ctx.wallResistance)));
    }
    const bool byArea = na >= 2 && nb > 2;
    if (known && marginShort(lineMean(line, na, nb, k, byArea), nb, s.modelLow.plateArea, factor))
        return true;
    // Every pack dropped: the block bound's least levels, on the box. They
    // are not sought where the most low velocity's drop is within the
    // limit: then no pack is beyond it.
    const Corners box(LineBox(line, na, nb));
    if (mayBeBeyond(curves1, b1, ctx.allowedDrop1)) {
        circuitLeast(curves1, box, c1.massFlowPerUnit, c1.liquidDensity, p, nb, b1.bFirst, b1.bLast,
                     ctx.allowedDrop1, b1);
        if (b1.dropped)
            return true;
    }
    if (!mayBeBeyond(curves2, b2, ctx.allowedDrop2))
        return false;
    circuitLeast(curves2, box, c2.massFlowPerUnit, c2.liquidDensity, p, nb, b2.bFirst, b2.bLast, ctx.allowedDrop2,
                 b2);
    return b2.dropped;
}

// The same for the condensing search (one pass each side), as
// condensingPartCannot() weighs a part; the least velocities of the last
// states, which bound the condensing films (and a negative subcooling
// zone's coefficients) from below, are the block bound's on the box. The
// zones' coefficients are not proportional to the area, so their means
// are weighed alone.
bool BlockBound::condensingLineCannot(const Line& line, Extended na, Extended nb, float factor)
{
    CircuitBound b1, b2;
    if (!lineCircuitBounds(line, na, nb, 1, b1, b2))
        return false;
    const Corners box(LineBox(line, na, nb));
    circuitLeast(curves1, box, s.circuit1.massFlowPerUnit, s.circuit1.liquidDensity, 1, nb, b1.bFirst, b1.bLast,
                 ctx.allowedDrop1, b1);
    if (b1.dropped)
        return true;
    circuitLeast(curves2, box, s.circuit2.massFlowPerUnit, s.circuit2.liquidDensity, 1, nb, b2.bFirst, b2.bLast,
                 ctx.allowedDrop2, b2);
    if (b2.dropped)
        return true;
    const bool negative = Extended(s.heatBalance.heatLoad) - Extended(s.heatBalance.condensingLoad1) < 0;
    PerClass uc, us;
    if (!zoneBounds(b1, b2, {true, line.m1 > 0, line.h > 0}, negative, uc, us))
        return false;
    return zonesShort(lineMean(line, na, nb, uc, false),
                      negative ? lineMeanLeast(line, na, nb, us) : lineMean(line, na, nb, us, false), nb, factor);
}

}  // namespace kordel::design
