#include "selection/Design.h"

#include "common/Messages.h"
#include "selection/Correlations.h"
#include "selection/FlowDivisions.h"
#include "selection/MixedPack.h"
#include "selection/PackFormulas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace kordel {

namespace {

using LD = long double;

constexpr float kToKilo = 0.001f;       // Pa → kPa, mm → m, W → kW
constexpr double kVelocityStep = 0.01;  // the minimum-count velocity searches, m/s
constexpr int kMostPasses = 8;
constexpr float kLiquidPortLimit = 4;   // m/s
constexpr LD kPressureReserve = 5;      // kPa: a pack this close to a limit ends the mixed search
constexpr LD kHopelessMargin = -50;     // %: below it the low-class count is doubled
// Above 2^24 a float plate count no longer steps by whole plates.
constexpr LD kLargestPlateLimit = 16777216;

float f(LD v)
{
    return static_cast<float>(v);
}

bool finite(float v)
{
    return std::isfinite(v);
}

// F of equal passes: 0.967 when (N − 1)/(4p) is whole, else 0.942.
float equalPassFactor(float plates, float passes)
{
    return IsWhole(f((LD(plates) - 1) / (4 * LD(passes)))) ? 0.967f : 0.942f;
}

// F of one pass each side: 0.967 when (N − 1)·0.25 is whole, else 0.942.
float onePassFactor(float plates)
{
    return IsWhole(f((LD(plates) - 1) * 0.25)) ? 0.967f : 0.942f;
}

// A velocity of a minimum-count search, raised by 0.01 m/s; false when the
// step no longer changes the float.
bool raised(float& w)
{
    const float before = w;
    w = f(LD(w) + LD(kVelocityStep));
    return w > before;
}

// The mixed pack with the smallest exchange area found so far.
struct BestMix {
    float area = 0;  // 0: none yet
    float low = 0, medium = 0, high = 0;
    float passes = 0;
    LD total() const { return LD(low) + LD(medium) + LD(high); }
    // A best pack exists whose total is not greater than this one.
    bool covers(LD plates) const { return area != 0 && total() <= plates; }
};

enum class Rating { Rated, Dropped, Failed };

// Slots of the values remembered per flow-division state: 0 to 2 a class's
// film coefficient (by PlateClass), then these.
constexpr std::size_t kDropSlot = 3;      // the circuit's pressure drop
constexpr std::size_t kReynoldsSlot = 4;  // the condensate's Reynolds number

class Designer {
public:
    Designer(SelectionCase& c, bool wide1, ReferenceData& rd, Dialogs& d,
             const std::function<void(SelectionCase&)>& before)
        : s(c), wideOnCircuit1(wide1), data(rd), dialogs(d), beforeCheck(before)
    {
    }

    DesignResult run()
    {
        clearResults();
        if (s.modelName.empty())
            return refuse(msg::kSelectModel);
        if (s.plateMaterial.empty())
            return refuse(msg::kSelectPlateMaterial);
        if (s.gasketMaterial.empty())
            return refuse(msg::kSelectGasketMaterial);
        result.controls = LoadPlateModel(s, s.modelName, data);
        condensing = s.circuit1.inletPhase == kPhaseCodeGas;
        if (s.arrangementType != HighLow && s.arrangementType != MediumOnly && s.arrangementType != WideNarrow)
            return refuse(msg::kOtherArrangement);
        if (!usable())
            return result;
        screenPortVelocities();
        if (s.arrangementType == HighLow)
            return condensing ? condensingMixedPacks() : singlePhaseMixedPacks();
        return condensing ? condensingPacks() : singlePhasePacksOverPasses();
    }

private:
    DesignResult refuse(const char* text)
    {
        dialogs.warn(kWarningCaption, text);
        result.done = false;
        result.refresh = false;
        return result;
    }
    bool fail(const char* text)
    {
        dialogs.warn(kWarningCaption, text);
        return false;
    }

    // ---- Preparation -------------------------------------------------------------

    void clearResults()
    {
        s.channelVelocity1 = s.channelVelocity2 = 0;
        s.plateCountHigh = s.plateCountMedium = s.plateCountLow = 0;
        s.portVelocity1 = s.portVelocity2 = 0;
        s.passes1 = s.passes2 = 0;
        s.kClean = s.kFouled = 0;
        s.requiredArea = s.exchangeArea = 0;
        s.pressureDrop1 = s.pressureDrop2 = 0;
        s.margin = 0;
    }

    // The slots that serve the circuits, the plate area and the plate limit.
    void selectSlots()
    {
        switch (s.arrangementType) {
        case WideNarrow:
            slot1 = wideOnCircuit1 ? &s.modelWide : &s.modelNarrow;
            slot2 = wideOnCircuit1 ? &s.modelNarrow : &s.modelWide;
            plateArea = s.modelWide.plateArea;
            nmax = s.modelWide.maxPlateCount;
            break;
        case MediumOnly:
            slot1 = slot2 = &s.modelMedium;
            plateArea = s.modelMedium.plateArea;
            nmax = s.modelMedium.maxPlateCount;
            break;
        default:  // HighLow: velocities, ports and the limit of the 中 plate
            slot1 = slot2 = &s.modelMedium;
            plateArea = s.modelMedium.plateArea;
            nmax = s.modelMedium.maxPlateCount;
            break;
        }
    }

    // Inputs the formulas divide by: a duty or a plate row without them
    // cannot be rated, and is refused with the reason.
    bool usable()
    {
        const HeatBalanceCase& hb = s.heatBalance;
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        lmtd = hb.lmtd;
        rw = f(LD(s.plateThickness) / (LD(s.materials.plateConductivity) * 1000));
        rf = f(LD(hb.foulingFactor1) + LD(hb.foulingFactor2));
        mt = hb.marginPercent;
        qu = c1.heatLoadPerUnit;
        max1 = c1.allowedPressureDrop;
        max2 = c2.allowedPressureDrop;
        condensate = CondensateOf(s);
        selectSlots();
        if (!(lmtd > 0) || !finite(lmtd))
            return fail(msg::kNoTemperatureDifference);
        if (!(s.materials.plateConductivity > 0) || !finite(rw))
            return fail(msg::kInvalidPlateMaterial);
        const auto positive = [](std::initializer_list<float> values) {
            for (float v : values)
                if (!(v > 0) || !finite(v))
                    return false;
            return true;
        };
        if (!positive({c1.massFlowPerUnit, c1.liquidDensity, c1.liquidViscosity, c1.liquidConductivity, c1.liquidCp,
                       c2.massFlowPerUnit, c2.liquidDensity, c2.liquidViscosity, c2.liquidConductivity, c2.liquidCp,
                       qu, hb.liquidViscosity1}))
            return fail(msg::kInvalidProperties);
        if (condensing && !positive({c1.gasDensity, c1.gasViscosity, hb.condensateViscosity1,
                                     hb.condensateConductivity1, hb.condensateDensity1,
                                     hb.condensateSpecificHeat1, hb.latentHeat1}))
            return fail(msg::kInvalidProperties);
        const auto plateUsable = [](const PlateModel& m) {
            return m.channelFlowArea > 0 && finite(m.channelFlowArea) && m.equivalentDiameter > 0 &&
                   finite(m.equivalentDiameter);
        };
        if (s.arrangementType == HighLow) {
            // The search stacks plates of all three classes.
            if (!plateUsable(s.modelLow) || !plateUsable(s.modelMedium) || !plateUsable(s.modelHigh))
                return fail(msg::kIncompletePlateData);
        } else if (!plateUsable(*slot1) || !plateUsable(*slot2)) {
            return fail(msg::kIncompletePlateData);
        }
        if (!(slot1->nozzleDiameter1 > 0) || !(slot2->nozzleDiameter2 > 0))
            return fail(msg::kIncompletePlateData);
        if (LD(nmax) > kLargestPlateLimit)
            return fail(msg::kDesignPlateLimitTooLarge);
        return true;
    }

    // The port velocities of the nominal flows against their limits; the
    // warning never stops the design.
    void screenPortVelocities()
    {
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const float d1 = slot1->nozzleDiameter1;
        port1 = PortVelocity(c1.massFlowPerUnit, d1, condensing ? c1.gasDensity : c1.liquidDensity);
        port2 = PortVelocity(c2.massFlowPerUnit, slot2->nozzleDiameter2, c2.liquidDensity);
        s.portVelocity1 = port1;
        s.portVelocity2 = port2;
        bool tooHigh = false;
        if (!condensing) {
            tooHigh = port1 > kLiquidPortLimit || port2 > kLiquidPortLimit;
        } else {
            const bool superheated = LD(s.heatBalance.inletTemp1) - LD(s.heatBalance.saturationTemp1) >= 5;
            // By port diameter: below 100 mm, 100 to 200 mm, above 200 mm.
            const float limit = d1 < 100    ? 30.0f
                                : d1 <= 200 ? (superheated ? 50.0f : 35.0f)
                                            : (superheated ? 60.0f : 40.0f);
            tooHigh = port1 > limit || port2 > kLiquidPortLimit;
        }
        if (tooHigh)
            dialogs.warn(kWarningCaption, msg::kPortVelocityTooHigh);
    }

    // LM1 of the condensing zone and LM2 of the subcooling zone, taken when
    // a search first needs them; they do not depend on the pack.
    bool zones()
    {
        if (zonesTaken)
            return true;
        const CondensingZones z = CondensingZoneDifferences(s.heatBalance);
        if (!z.valid)
            return fail(msg::kInvalidZones);
        lm1 = z.lm1;
        lm2 = z.lm2;
        zonesTaken = true;
        return true;
    }

    // The fields the dialog shows hold numbers.
    bool shownFieldsFinite() const
    {
        for (float v : {s.channelVelocity1, s.channelVelocity2, s.portVelocity1, s.portVelocity2, s.pressureDrop1,
                        s.pressureDrop2, s.kFouled, s.kClean, s.lmtd, s.requiredArea, s.exchangeArea, s.margin,
                        s.plateCountHigh, s.plateCountMedium, s.plateCountLow, s.passes1, s.passes2})
            if (!finite(v))
                return false;
        return true;
    }

    DesignResult shown()
    {
        if (!shownFieldsFinite())
            return refuse(msg::kResultNotANumber);
        result.done = true;
        result.refresh = true;
        return result;
    }

    // ---- Single-phase, 中-only or wide/narrow plates, over passes 1 to 8 ---------

    DesignResult singlePhasePacksOverPasses()
    {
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
            while (n < nmax && !reached) {
                n = f(LD(n) + 2 * LD(p));
                ++result.candidates;
                const float w1 = f(2 * LD(p) * LD(g1) /
                                   (LD(slot1->channelFlowArea) * LD(c1.liquidDensity) * (LD(n) - 1) * 3600));
                const float w2 = f(2 * LD(p) * LD(g2) /
                                   (LD(slot2->channelFlowArea) * LD(c2.liquidDensity) * (LD(n) - 1) * 3600));
                const float dp1 = f(LD(LiquidPressureDrop(w1, *slot1, c1)) * LD(p) * LD(kToKilo));
                const float dp2 = f(LD(LiquidPressureDrop(w2, *slot2, c2)) * LD(p) * LD(kToKilo));
                const float h1 = FilmCoefficient(w1, *slot1, c1);
                const float h2 = FilmCoefficient(w2, *slot2, c2);
                const float kf = f(1 / (1 / LD(h1) + 1 / LD(h2) + LD(rf) + LD(rw)));
                const float kc = f(1 / (1 / LD(h1) + 1 / LD(h2) + LD(rw)));
                const float factor = equalPassFactor(n, p);
                s.deltaTCorrection = factor;
                r.exchangeArea = 0;
                if (dp1 < max1 && dp2 < max2 &&
                    LD(kf) * LD(lmtd) * LD(plateArea) * (LD(n) - 2) * LD(factor) * LD(kToKilo) > LD(qu)) {
                    r.channelVelocity1 = w1;
                    r.channelVelocity2 = w2;
                    r.portVelocity1 = port1;
                    r.portVelocity2 = port2;
                    r.plates = n;
                    r.passes1 = r.passes2 = p;
                    r.kClean = kc;
                    r.kFouled = kf;
                    r.requiredArea = f(LD(qu) * 1000 / (LD(kf) * LD(lmtd) * LD(factor)));
                    r.exchangeArea = f((LD(n) - 2) * LD(plateArea));
                    r.lmtd = lmtd;
                    r.pressureDrop1 = dp1;
                    r.pressureDrop2 = dp2;
                    r.margin = f((LD(r.exchangeArea) / LD(r.requiredArea) - 1) * 100);
                    if (r.margin > mt)
                        reached = found = true;
                }
            }
        }
        if (!found)
            return refuse(msg::kCannotCompleteDuty);
        // The smallest exchange area; on equal areas the smaller pass count.
        const DesignCandidate* chosen = nullptr;
        for (const DesignCandidate& r : records)
            if (r.exchangeArea != 0 && (!chosen || r.exchangeArea < chosen->exchangeArea))
                chosen = &r;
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
        return shown();
    }

    // ---- Condensing, 中-only or wide/narrow plates, one pass each side -----------

    // The coefficient of a condensing pack from its two zones, the outer
    // resistances first as the design sums them.
    float zoneCoefficient(float hc, float h2, float hs, float fouling) const
    {
        const HeatBalanceCase& hb = s.heatBalance;
        const float uc = f(1 / (LD(fouling) + LD(rw) + 1 / LD(hc) + 1 / LD(h2)));
        const float ac = f(LD(hb.condensingLoad1) * 1000 / (LD(uc) * LD(lm1)));
        const float us = f(1 / (LD(fouling) + LD(rw) + 1 / LD(h2) + 1 / LD(hs)));
        const float as = f((LD(hb.heatLoad) - LD(hb.condensingLoad1)) * 1000 / (LD(us) * LD(lm2)));
        return f(LD(hb.heatLoad) * 1000 / ((LD(as) + LD(ac)) * LD(lmtd)));
    }

    DesignResult condensingPacks()
    {
        const HeatBalanceCase& hb = s.heatBalance;
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const float g1 = c1.massFlowPerUnit;
        const float g2 = c2.massFlowPerUnit;
        const float a1 = slot1->channelFlowArea;
        const float a2 = slot2->channelFlowArea;
        const float rho1 = c1.liquidDensity;
        const float rhoV = c1.gasDensity;
        const float target = s.arrangementType == MediumOnly ? mt : 0.0f;
        s.passes1 = s.passes2 = 1;
        float n = 1;
        bool found = false;
        while (n < nmax && !found) {
            n = f(LD(n) + 2);
            ++result.candidates;
            s.channelVelocity1 = f(2 * LD(g1) / ((LD(n) - 1) * LD(a1) * LD(rhoV) * 3600));
            s.channelVelocity2 = f(2 * LD(g2) / ((LD(n) - 1) * LD(a2) * LD(c2.liquidDensity) * 3600));
            const float wl = f(LD(g1) / ((LD(n) - 1) * LD(rho1) * LD(a1) * 3600));
            const float wg = f(LD(g1) / ((LD(n) - 1) * LD(a1) * LD(rhoV) * 3600));
            s.pressureDrop1 = TwoPhasePressureDrop(wl, wg, *slot1, c1);
            const float rel = f(LD(wl) * LD(rho1) * LD(slot1->equivalentDiameter) * 1000 / LD(hb.liquidViscosity1));
            s.pressureDrop2 = f(LD(LiquidPressureDrop(s.channelVelocity2, *slot2, c2)) * LD(kToKilo));
            if (!zones())
                return result;
            const float h2 = FilmCoefficient(s.channelVelocity2, *slot2, c2);
            const FilmSolution film = SolveFilmTemperatureDifference(
                lm1, f(1 / LD(h2) + LD(rf) + LD(rw)), rel, slot1->equivalentDiameter, condensate, FilmStep::Coarse);
            if (!film.valid)
                return refuse(msg::kInvalidZones);
            const float hs = FilmCoefficient(f(2 * LD(wl)), *slot1, c1);
            s.kFouled = zoneCoefficient(film.filmCoefficient, h2, hs, rf);
            s.kClean = zoneCoefficient(film.filmCoefficient, h2, hs, 0);
            s.portVelocity1 = port1;
            s.portVelocity2 = port2;
            const float factor = onePassFactor(n);
            s.deltaTCorrection = factor;
            s.lmtd = f(LD(factor) * LD(lmtd));
            s.requiredArea = f(LD(qu) * 1000 / (LD(factor) * LD(lmtd) * LD(s.kFouled)));
            s.plateCountMedium = n;
            s.exchangeArea = f((LD(n) - 2) * LD(plateArea));
            s.margin = f((LD(s.exchangeArea) / LD(s.requiredArea) - 1) * 100);
            found = s.pressureDrop1 < max1 && s.pressureDrop2 < max2 && s.margin > target;
        }
        if (!found)
            return refuse(msg::kCannotCompleteDuty);
        return shown();
    }

    // ---- Mixed packs: the class loops ------------------------------------------------

    const PlateModel& slotOf(PlateClass x) const
    {
        return x == PlateClass::Low ? s.modelLow : x == PlateClass::Medium ? s.modelMedium : s.modelHigh;
    }

    // Weighted by plate count; a class without plates adds nothing.
    static float weighted(std::initializer_list<std::pair<float, float>> valueAndCount, float n)
    {
        LD sum = 0;
        for (const auto& [value, count] : valueAndCount)
            if (count != 0)
                sum += LD(value) * LD(count);
        return f(sum / LD(n));
    }

    bool distributed(const Distribution& d)
    {
        result.distributionSteps = std::max(result.distributionSteps, d.steps);
        if (d.status == DistributeStatus::NoChannels)
            return fail(msg::kDesignNoChannels);
        if (d.status == DistributeStatus::Diverges)
            return fail(msg::kDesignDistributionDiverges);
        return true;
    }

    // The high, medium and low counts, each stepping by `step`: high from 0
    // while below the limit, medium from 0 while high + medium is below it,
    // low from start − high − medium (or 0) while the pack is below it. Each
    // loop also ends on its stop flag or once a best pack exists whose total
    // is not greater than the loop's. rate(high, medium, low) rates one
    // candidate and may add plates to the counters.
    template <class Rate>
    bool searchClassMixes(float start, float step, float passes, BestMix& best, Rate&& rate)
    {
        bool outerStop = false;
        for (float h = 0; LD(h) < LD(nmax) && !outerStop && !best.covers(h); h = f(LD(h) + LD(step))) {
            bool middleStop = false;
            for (float m = 0; LD(h) + LD(m) < LD(nmax) && !middleStop && !best.covers(LD(h) + LD(m));
                 m = f(LD(m) + LD(step))) {
                bool innerStop = false;
                float l = LD(start) - LD(h) - LD(m) > 0 ? f(LD(start) - LD(h) - LD(m)) : 0.0f;
                while (LD(h) + LD(m) + LD(l) < LD(nmax) && !innerStop && !best.covers(LD(h) + LD(m) + LD(l))) {
                    ++result.candidates;
                    const Rating r = rate(h, m, l);
                    if (r == Rating::Failed)
                        return false;
                    if (r == Rating::Rated) {
                        if (s.margin > mt) {
                            if (best.area == 0 || s.exchangeArea < best.area)
                                best = {s.exchangeArea, l, m, h, passes};
                            innerStop = true;
                            if (l == 0)
                                middleStop = true;
                            if (l == 0 && m == 0)
                                outerStop = true;
                            if (LD(s.pressureDrop1) + kPressureReserve > LD(max1) ||
                                LD(s.pressureDrop2) + kPressureReserve > LD(max2))
                                innerStop = middleStop = outerStop = true;
                        }
                        if (LD(s.margin) < kHopelessMargin)
                            l = f(2 * LD(l));
                    }
                    l = f(LD(l) + LD(step));
                }
            }
        }
        return true;
    }

    // The chosen pack (or none) into the case and on the dialog, then its check.
    DesignResult writeBestMix(const BestMix& best)
    {
        s.exchangeArea = best.area;
        s.plateCountLow = best.low;
        s.plateCountMedium = best.medium;
        s.plateCountHigh = best.high;
        s.passes1 = s.passes2 = best.passes;
        if (!shownFieldsFinite())
            return refuse(msg::kResultNotANumber);
        if (best.area == 0) {
            result.refresh = true;
            dialogs.warn(kWarningCaption, msg::kCannotMeetDuty);
            return result;
        }
        result.shownBeforeCheck = true;
        if (beforeCheck)
            beforeCheck(s);
        result.checkRun = true;
        result.check = RunCheck(s, wideOnCircuit1, data, dialogs);
        result.done = result.check.done;
        result.refresh = result.check.done;
        return result;
    }

    // The velocity from which one channel of flow area A carries the whole
    // flow G at density ρ: from there on the count 2·floor(G/(w·ρ·A·3600)) + 1
    // stays 1 however far the velocity rises, so the search may end.
    static bool oneChannelCarries(float g, float w, float density, float area)
    {
        return LD(g) / (LD(w) * LD(density) * LD(area) * 3600) < 1;
    }

    static float minimumCount(float g, float w, float density, float area)
    {
        return f(2 * std::floor(LD(g) / (LD(w) * LD(density) * LD(area) * 3600)) + 1);
    }

    // Raises w by 0.01 after each evaluation of dp(w) until dp reaches the
    // limit (a pressure drop that is no number counts as below it); w ends
    // one step above the first velocity that reached it.
    template <class PressureDrop>
    bool velocityAtLimit(float& w, LD limit, float g, float density, float area, PressureDrop&& dp)
    {
        std::int64_t steps = 0;
        for (;;) {
            const LD d = dp(w);
            ++steps;
            if (!raised(w)) {
                result.velocitySteps = std::max(result.velocitySteps, steps);
                return fail(msg::kDesignVelocitySearchStalled);
            }
            if (d >= limit || oneChannelCarries(g, w, density, area))
                break;
        }
        result.velocitySteps = std::max(result.velocitySteps, steps);
        return true;
    }

    // ---- Condensing mixed packs ------------------------------------------------------

    // The smallest pack whose low-class channels keep both circuits at
    // their allowed pressure drops.
    bool condensingMinimumCount(float& nmin)
    {
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const float rho1 = c1.liquidDensity;
        const float rhoV = c1.gasDensity;
        const float aLow = s.modelLow.channelFlowArea;
        float w1 = 0.1f;
        if (max1 > 0 && !velocityAtLimit(w1, max1, c1.massFlowPerUnit, rho1, aLow, [&](float w) {
                return LD(TwoPhasePressureDrop(w, f(LD(w) * LD(rho1) / LD(rhoV)), s.modelLow, c1));
            }))
            return false;
        const float n1 = minimumCount(c1.massFlowPerUnit, w1, rho1, aLow);
        float w2 = 0;
        if (!velocityAtLimit(w2, max2, c2.massFlowPerUnit, c2.liquidDensity, aLow, [&](float w) {
                return LD(LiquidPressureDrop(w, s.modelLow, c2)) * LD(kToKilo);
            }))
            return false;
        const float n2 = minimumCount(c2.massFlowPerUnit, w2, c2.liquidDensity, aLow);
        nmin = n1 > n2 ? n1 : n2;
        return true;
    }

    Rating rateCondensingMix(float& h, float& m, float& l)
    {
        const HeatBalanceCase& hb = s.heatBalance;
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const float n = f(LD(h) + LD(m) + LD(l));
        if (!(n > 1))
            return Rating::Dropped;  // a single plate forms no channel
        const float rho1 = c1.liquidDensity;
        const float rho2 = c2.liquidDensity;
        const float rhoV = c1.gasDensity;
        const float aMedium = s.modelMedium.channelFlowArea;
        const float aLow = s.modelLow.channelFlowArea;
        s.channelVelocity1 = f(2 * LD(c1.massFlowPerUnit) / ((LD(n) - 1) * LD(aMedium) * LD(rhoV) * 3600));
        s.channelVelocity2 = f(2 * LD(c2.massFlowPerUnit) / ((LD(n) - 1) * LD(aMedium) * LD(rho2) * 3600));
        const PerClass count{l, m, h};
        const PerClass channels2{ChannelsPerPass(l, 1), ChannelsPerPass(m, 1), ChannelsPerPass(h, 1)};
        FlowDivisionTable& t2 = divisions2.table(f(0.5 * LD(s.channelVelocity2)));
        const FlowDivisionTable::Division d2 =
            t2.divide(c2.massFlowPerUnit, channels2, aLow, rho2, [&](float w, PlateClass x) {
                return f(LD(LiquidPressureDrop(w, slotOf(x), c2)) * LD(kToKilo));
            });
        if (!distributed(d2.distribution))
            return Rating::Failed;
        // Circuit 1 on liquid-equivalent velocities, one channel in two.
        const PerClass channels1{f(std::floor(LD(l) * 0.5)), f(std::floor(LD(m) * 0.5)), f(std::floor(LD(h) * 0.5))};
        FlowDivisionTable& t1 = divisions1.table(f(LD(s.channelVelocity1) * LD(rhoV) / (2 * LD(rho1))));
        const FlowDivisionTable::Division d1 =
            t1.divide(c1.massFlowPerUnit, channels1, aLow, rho1, [&](float w, PlateClass x) {
                return TwoPhasePressureDrop(w, f(LD(w) * LD(rho1) / LD(rhoV)), slotOf(x), c1);
            });
        if (!distributed(d1.distribution))
            return Rating::Failed;
        const PerClass& w1 = d1.distribution.velocity;
        const PerClass& w2 = d2.distribution.velocity;
        // What depends on the velocities alone is taken once per division state.
        s.pressureDrop1 = t1.remembered(d1.state, kDropSlot, [&] {
            return TwoPhasePressureDrop(w1.medium, f(LD(w1.medium) * LD(rho1) / LD(rhoV)), s.modelMedium, c1);
        });
        const float rel = t1.remembered(d1.state, kReynoldsSlot, [&] {
            return f(LD(w1.medium) * LD(rho1) * LD(s.modelMedium.equivalentDiameter) * 1000 / LD(hb.liquidViscosity1));
        });
        s.pressureDrop2 = t2.remembered(d2.state, kDropSlot, [&] {
            return f(LD(LiquidPressureDrop(w2.medium, s.modelMedium, c2)) * LD(kToKilo));
        });
        if (!(s.pressureDrop1 < max1) || !(s.pressureDrop2 < max2))
            return Rating::Dropped;
        if (!zones())
            return Rating::Failed;
        PerClass uc, us;
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            if (count[x] == 0)
                continue;
            const auto slot = static_cast<std::size_t>(x);
            const float h2 = t2.remembered(d2.state, slot, [&] { return FilmCoefficient(w2[x], slotOf(x), c2); });
            const FilmSolution film = SolveFilmTemperatureDifference(
                lm1, f(1 / LD(h2) + LD(rf) + LD(rw)), rel, s.modelLow.equivalentDiameter, condensate, FilmStep::Coarse);
            if (!film.valid) {
                fail(msg::kInvalidZones);
                return Rating::Failed;
            }
            const float hs =
                t1.remembered(d1.state, slot, [&] { return FilmCoefficient(f(2 * LD(w1[x])), slotOf(x), c1); });
            uc[x] = f(1 / (1 / LD(film.filmCoefficient) + 1 / LD(h2) + LD(rf) + LD(rw)));
            us[x] = f(1 / (1 / LD(hs) + 1 / LD(h2) + LD(rf) + LD(rw)));
        }
        const float ucMean = weighted({{uc.high, h}, {uc.medium, m}, {uc.low, l}}, n);
        const float ac = f(LD(hb.condensingLoad1) * 1000 / (LD(lm1) * LD(ucMean)));
        const float usMean = weighted({{us.high, h}, {us.medium, m}, {us.low, l}}, n);
        const float as = f((LD(hb.heatLoad) - LD(hb.condensingLoad1)) * 1000 / (LD(lm2) * LD(usMean)));
        s.kFouled = f(LD(hb.heatLoad) * 1000 / ((LD(as) + LD(ac)) * LD(lmtd)));
        s.kClean = f(1 / (1 / LD(s.kFouled) - LD(rf)));
        s.portVelocity1 = port1;
        s.portVelocity2 = port2;
        const float factor = onePassFactor(n);
        s.deltaTCorrection = factor;
        // Odd total: one plate more in the first class that has more than one.
        const auto even = [&] { return IsWhole(f((LD(h) + LD(m) + LD(l)) * 0.5)); };
        if (even() && l > 1)
            l = f(LD(l) + 1);
        if (even() && m > 1)
            m = f(LD(m) + 1);
        if (even() && h > 1)
            h = f(LD(h) + 1);
        s.lmtd = f(LD(factor) * LD(lmtd));
        s.requiredArea = f(LD(qu) * 1000 / (LD(factor) * LD(lmtd) * LD(s.kFouled)));
        s.exchangeArea = f((LD(h) + LD(m) + LD(l) - 2) * LD(s.modelMedium.plateArea));
        s.margin = f((LD(s.exchangeArea) / LD(s.requiredArea) - 1) * 100);
        return Rating::Rated;
    }

    DesignResult condensingMixedPacks()
    {
        if (!(max2 > 0))
            return refuse(msg::kDesignNoAllowedPressureDrop2);
        float nmin = 0;
        if (!condensingMinimumCount(nmin))
            return result;
        if (nmin > nmax)
            return result;  // silent: the model cannot hold the smallest pack
        BestMix best;
        divisions1.reset({PlateClass::High, PlateClass::Medium});
        divisions2.reset({PlateClass::High, PlateClass::Medium});
        if (!searchClassMixes(nmin, 2, 1, best,
                              [&](float& h, float& m, float& l) { return rateCondensingMix(h, m, l); }))
            return result;
        best.passes = 1;
        return writeBestMix(best);
    }

    // ---- Single-phase mixed packs ----------------------------------------------------

    bool singlePhaseMinimumCount(float& nmin)
    {
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const float aMedium = s.modelMedium.channelFlowArea;
        float w1 = 0.1f;
        if (max1 > 0 && !velocityAtLimit(w1, max1, c1.massFlowPerUnit, c1.liquidDensity, aMedium, [&](float w) {
                return LD(LiquidPressureDrop(w, s.modelLow, c1)) * LD(kToKilo);
            }))
            return false;
        const float n1 = minimumCount(c1.massFlowPerUnit, w1, c1.liquidDensity, aMedium);
        float w2 = 0.1f;
        if (max2 > 0 && !velocityAtLimit(w2, max2, c2.massFlowPerUnit, c2.liquidDensity, aMedium, [&](float w) {
                return LD(LiquidPressureDrop(w, s.modelLow, c2)) * LD(kToKilo);
            }))
            return false;
        const float n2 = minimumCount(c2.massFlowPerUnit, w2, c2.liquidDensity, aMedium);
        nmin = n1 > n2 ? n1 : n2;
        return true;
    }

    Rating rateSinglePhaseMix(float& h, float& m, float& l, float p)
    {
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const float n = f(LD(h) + LD(m) + LD(l));
        if (!(n > 1))
            return Rating::Dropped;  // a single plate forms no channel
        const float aMedium = s.modelMedium.channelFlowArea;
        const float aLow = s.modelLow.channelFlowArea;
        s.channelVelocity1 =
            f(2 * LD(p) * LD(c1.massFlowPerUnit) / ((LD(n) - 1) * LD(c1.liquidDensity) * LD(aMedium) * 3600));
        s.channelVelocity2 =
            f(2 * LD(p) * LD(c2.massFlowPerUnit) / ((LD(n) - 1) * LD(c2.liquidDensity) * LD(aMedium) * 3600));
        const PerClass count{l, m, h};
        const PerClass channels{ChannelsPerPass(l, p), ChannelsPerPass(m, p), ChannelsPerPass(h, p)};
        const auto divide = [&](FlowDivisions& divisions, const CircuitState& c, float velocity) {
            FlowDivisionTable& table = divisions.table(f(0.1L * LD(velocity)));
            const auto dp = [&](float w, PlateClass x) {
                return f(LD(LiquidPressureDrop(w, slotOf(x), c)) * LD(p) * LD(kToKilo));
            };
            return std::pair{&table, table.divide(c.massFlowPerUnit, channels, aLow, c.liquidDensity, dp)};
        };
        const auto [t1, d1] = divide(divisions1, c1, s.channelVelocity1);
        if (!distributed(d1.distribution))
            return Rating::Failed;
        const auto [t2, d2] = divide(divisions2, c2, s.channelVelocity2);
        if (!distributed(d2.distribution))
            return Rating::Failed;
        const PerClass& w1 = d1.distribution.velocity;
        const PerClass& w2 = d2.distribution.velocity;
        s.pressureDrop1 = t1->remembered(d1.state, kDropSlot, [&] {
            return f(LD(LiquidPressureDrop(w1.low, s.modelLow, c1)) * LD(p) * LD(kToKilo));
        });
        s.pressureDrop2 = t2->remembered(d2.state, kDropSlot, [&] {
            return f(LD(LiquidPressureDrop(w2.low, s.modelLow, c2)) * LD(p) * LD(kToKilo));
        });
        if (!(s.pressureDrop1 < max1) || !(s.pressureDrop2 < max2))
            return Rating::Dropped;
        PerClass k;
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            if (count[x] == 0)
                continue;
            const auto slot = static_cast<std::size_t>(x);
            const float h1 = t1->remembered(d1.state, slot, [&] { return FilmCoefficient(w1[x], slotOf(x), c1); });
            const float h2 = t2->remembered(d2.state, slot, [&] { return FilmCoefficient(w2[x], slotOf(x), c2); });
            k[x] = f(1 / (1 / LD(h1) + 1 / LD(h2) + LD(rf) + LD(rw)));
        }
        s.kFouled = weighted({{k.low, l}, {k.high, h}, {k.medium, m}}, n);
        s.kClean = f(1 / (1 / LD(s.kFouled) - LD(rf)));
        s.portVelocity1 = port1;
        s.portVelocity2 = port2;
        s.exchangeArea = f((LD(n) - 2) * LD(s.modelLow.plateArea));
        const float factor = equalPassFactor(n, p);
        s.deltaTCorrection = factor;
        // Odd-count rule: while the pack fills the passes exactly, one plate
        // more in the first class that has more than one.
        const auto sharesOut = [&] { return IsWhole(f((LD(h) + LD(m) + LD(l)) / (2 * LD(p)))); };
        if (sharesOut() && l > 1)
            l = f(LD(l) + 1);
        if (sharesOut() && m > 1)
            m = f(LD(m) + 1);
        if (sharesOut() && h > 1)
            h = f(LD(h) + 1);
        s.requiredArea = f(LD(qu) * 1000 / (LD(lmtd) * LD(factor) * LD(s.kFouled)));
        s.margin = f((LD(s.exchangeArea) / LD(s.requiredArea) - 1) * 100);
        return Rating::Rated;
    }

    DesignResult singlePhaseMixedPacks()
    {
        float nmin = 0;
        if (!singlePhaseMinimumCount(nmin))
            return result;
        BestMix best;
        for (int pass = 1; pass <= kMostPasses; ++pass) {
            const float p = static_cast<float>(pass);
            const float np = f((LD(nmin) - 1) * LD(p) + 1);
            if (np > nmax || (best.area != 0 && best.total() < LD(np)))
                break;  // this pass count and all above it
            // The pressure drops of the divisions scale with the passes.
            divisions1.reset({PlateClass::Medium, PlateClass::High});
            divisions2.reset({PlateClass::Medium, PlateClass::High});
            if (!searchClassMixes(np, f(2 * LD(p)), p, best,
                                  [&](float& h, float& m, float& l) { return rateSinglePhaseMix(h, m, l, p); }))
                return result;
        }
        return writeBestMix(best);
    }

    SelectionCase& s;
    bool wideOnCircuit1;
    ReferenceData& data;
    Dialogs& dialogs;
    const std::function<void(SelectionCase&)>& beforeCheck;
    DesignResult result;
    FlowDivisions divisions1, divisions2;  // each circuit's flow divisions in the mixed searches
    bool condensing = false;
    bool zonesTaken = false;
    const PlateModel* slot1 = nullptr;
    const PlateModel* slot2 = nullptr;
    CondensateProperties condensate;
    float plateArea = 0, nmax = 0;
    float lmtd = 0, rw = 0, rf = 0, mt = 0, qu = 0, max1 = 0, max2 = 0;
    float lm1 = 0, lm2 = 0, port1 = 0, port2 = 0;
};

}  // namespace

DesignResult RunDesign(SelectionCase& s, bool wideOnCircuit1, ReferenceData& data, Dialogs& dialogs,
                       const std::function<void(SelectionCase&)>& beforeCheck)
{
    return Designer(s, wideOnCircuit1, data, dialogs, beforeCheck).run();
}

}  // namespace kordel
