#include "selection/Design.h"

#include "common/Messages.h"
#include "selection/Condensing.h"
#include "selection/DeltaTCorrection.h"
#include "selection/PlateLimits.h"
#include "thermal/Correlations.h"
#include "thermal/FlowDivisions.h"
#include "thermal/MixedPack.h"
#include "thermal/PackFormulas.h"
#include "thermal/Precision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kordel {

namespace {

constexpr double kVelocityStep = 0.01;  // the minimum-count velocity searches, m/s
constexpr int kMostPasses = 8;
constexpr float kLiquidPortLimit = 4;      // m/s
constexpr Extended kPressureReserve = 5;   // kPa: a pack this close to a limit ends the mixed search
constexpr Extended kHopelessMargin = -50;  // %: below it the low-class count is doubled
// Above 2^24 a float plate count no longer steps by whole plates.
constexpr Extended kLargestPlateLimit = 16777216;

constexpr auto& finite = IsFinite;

// F of one pass each side.
float onePassFactor(float plates)
{
    return EqualPassFactor(plates, 1);
}

// A velocity of a minimum-count search, raised by 0.01 m/s; false when the
// step no longer changes the float.
bool raised(float& w)
{
    const float before = w;
    w = Stored(Extended(w) + Extended(kVelocityStep));
    return w > before;
}

// The mixed pack with the smallest exchange area found so far.
struct BestMix {
    float area = 0;  // 0: none yet
    float low = 0, medium = 0, high = 0;
    float passes = 0;
    Extended total() const { return Extended(low) + Extended(medium) + Extended(high); }
    // A best pack exists whose total is not greater than this one.
    bool covers(Extended plates) const { return area != 0 && total() <= plates; }
};

enum class Rating { Rated, Dropped, Failed };

// Slots of the values remembered per flow-division state: 0 to 2 a class's
// film coefficient (by PlateClass), then these.
constexpr std::size_t kDropSlot = 3;      // the circuit's pressure drop
constexpr std::size_t kReynoldsSlot = 4;  // the condensate's Reynolds number

class Designer {
public:
    Designer(SelectionCase& c, bool wide1, ReferenceData& rd, Dialogs& d,
             const std::function<void(SelectionCase&)>& before, MixedSearch search)
        : s(c), wideOnCircuit1(wide1), data(rd), dialogs(d), beforeCheck(before),
          exhaustive(search == MixedSearch::Exhaustive),
          boundFromFirstPack(search == MixedSearch::BoundedFromFirstPack)
    {
    }

    DesignResult run()
    {
        clearResults();
        // A plate row no physical plate can have: refused before anything else.
        const std::vector<PlateModel> rows = s.modelName.empty()
            ? std::vector<PlateModel>{}
            : ModelRows(data.plateModels(), s.modelName, s.heatBalance.companyName);
        if (const auto implausible = ImplausiblePlateData(rows, s.modelName))
            return refuse(implausible->c_str());
        if (s.modelName.empty())
            return refuse(msg::kSelectModel);
        if (s.plateMaterial.empty())
            return refuse(msg::kSelectPlateMaterial);
        if (s.gasketMaterial.empty())
            return refuse(msg::kSelectGasketMaterial);
        result.controls = LoadPlateModel(s, rows);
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
        rw = Stored(Extended(s.plateThickness) / (Extended(s.materials.plateConductivity) * 1000));
        rf = Stored(Extended(hb.foulingFactor1) + Extended(hb.foulingFactor2));
        mt = hb.marginPercent;
        qu = c1.heatLoadPerUnit;
        max1 = c1.allowedPressureDrop;
        max2 = c2.allowedPressureDrop;
        condensate = CondensateOf(s);
        condensateFactors = CondensateFactorsOf(condensate);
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
        if (Extended(nmax) > kLargestPlateLimit)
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
            const bool superheated = Extended(s.heatBalance.inletTemp1) - Extended(s.heatBalance.saturationTemp1) >= 5;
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
    bool zones() { return zonesValid() || fail(msg::kInvalidZones); }
    bool zonesValid()
    {
        if (!zonesTaken) {
            const CondensingZones z = CondensingZoneDifferences(s.heatBalance);
            zonesOk = z.valid;
            lm1 = z.lm1;
            lm2 = z.lm2;
            zonesTaken = true;
        }
        return zonesOk;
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
                n = Stored(Extended(n) + 2 * Extended(p));
                ++result.candidates;
                const float w1 = Stored(
                    2 * Extended(p) * Extended(g1) /
                    (Extended(slot1->channelFlowArea) * Extended(c1.liquidDensity) * (Extended(n) - 1) * 3600));
                const float w2 = Stored(
                    2 * Extended(p) * Extended(g2) /
                    (Extended(slot2->channelFlowArea) * Extended(c2.liquidDensity) * (Extended(n) - 1) * 3600));
                const float dp1 =
                    Stored(Extended(LiquidPressureDrop(w1, *slot1, c1)) * Extended(p) * Extended(kToKilo));
                const float dp2 =
                    Stored(Extended(LiquidPressureDrop(w2, *slot2, c2)) * Extended(p) * Extended(kToKilo));
                const float h1 = FilmCoefficient(w1, *slot1, c1);
                const float h2 = FilmCoefficient(w2, *slot2, c2);
                const float kf = Stored(1 / (1 / Extended(h1) + 1 / Extended(h2) + Extended(rf) + Extended(rw)));
                const float kc = Stored(1 / (1 / Extended(h1) + 1 / Extended(h2) + Extended(rw)));
                const float factor = EqualPassFactor(n, p);
                s.deltaTCorrection = factor;
                r.exchangeArea = 0;
                if (dp1 < max1 && dp2 < max2 &&
                    Extended(kf) * Extended(lmtd) * Extended(plateArea) * (Extended(n) - 2) * Extended(factor) *
                            Extended(kToKilo) >
                        Extended(qu)) {
                    r.channelVelocity1 = w1;
                    r.channelVelocity2 = w2;
                    r.portVelocity1 = port1;
                    r.portVelocity2 = port2;
                    r.plates = n;
                    r.passes1 = r.passes2 = p;
                    r.kClean = kc;
                    r.kFouled = kf;
                    r.requiredArea = Stored(Extended(qu) * 1000 / (Extended(kf) * Extended(lmtd) * Extended(factor)));
                    r.exchangeArea = Stored((Extended(n) - 2) * Extended(plateArea));
                    r.lmtd = lmtd;
                    r.pressureDrop1 = dp1;
                    r.pressureDrop2 = dp2;
                    r.margin = Stored((Extended(r.exchangeArea) / Extended(r.requiredArea) - 1) * 100);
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
        const float uc = Stored(1 / (Extended(fouling) + Extended(rw) + 1 / Extended(hc) + 1 / Extended(h2)));
        const float ac = Stored(Extended(hb.condensingLoad1) * 1000 / (Extended(uc) * Extended(lm1)));
        const float us = Stored(1 / (Extended(fouling) + Extended(rw) + 1 / Extended(h2) + 1 / Extended(hs)));
        const float as =
            Stored((Extended(hb.heatLoad) - Extended(hb.condensingLoad1)) * 1000 / (Extended(us) * Extended(lm2)));
        return Stored(Extended(hb.heatLoad) * 1000 / ((Extended(as) + Extended(ac)) * Extended(lmtd)));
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
            n = Stored(Extended(n) + 2);
            ++result.candidates;
            s.channelVelocity1 = Stored(2 * Extended(g1) / ((Extended(n) - 1) * Extended(a1) * Extended(rhoV) * 3600));
            s.channelVelocity2 =
                Stored(2 * Extended(g2) / ((Extended(n) - 1) * Extended(a2) * Extended(c2.liquidDensity) * 3600));
            const float wl = Stored(Extended(g1) / ((Extended(n) - 1) * Extended(rho1) * Extended(a1) * 3600));
            const float wg = Stored(Extended(g1) / ((Extended(n) - 1) * Extended(a1) * Extended(rhoV) * 3600));
            s.pressureDrop1 = TwoPhasePressureDrop(wl, wg, *slot1, c1);
            const float rel = Stored(Extended(wl) * Extended(rho1) * Extended(slot1->equivalentDiameter) * 1000 /
                                     Extended(hb.liquidViscosity1));
            s.pressureDrop2 = Stored(Extended(LiquidPressureDrop(s.channelVelocity2, *slot2, c2)) * Extended(kToKilo));
            if (!zones())
                return result;
            const float h2 = FilmCoefficient(s.channelVelocity2, *slot2, c2);
            const FilmSolution film =
                SolveFilmTemperatureDifference(lm1, Stored(1 / Extended(h2) + Extended(rf) + Extended(rw)), rel,
                                               slot1->equivalentDiameter, condensate, FilmStep::Coarse);
            if (!film.valid)
                return refuse(msg::kInvalidZones);
            const float hs = FilmCoefficient(Stored(2 * Extended(wl)), *slot1, c1);
            s.kFouled = zoneCoefficient(film.filmCoefficient, h2, hs, rf);
            s.kClean = zoneCoefficient(film.filmCoefficient, h2, hs, 0);
            s.portVelocity1 = port1;
            s.portVelocity2 = port2;
            const float factor = onePassFactor(n);
            s.deltaTCorrection = factor;
            s.lmtd = Stored(Extended(factor) * Extended(lmtd));
            s.requiredArea = Stored(Extended(qu) * 1000 / (Extended(factor) * Extended(lmtd) * Extended(s.kFouled)));
            s.plateCountMedium = n;
            s.exchangeArea = Stored((Extended(n) - 2) * Extended(plateArea));
            s.margin = Stored((Extended(s.exchangeArea) / Extended(s.requiredArea) - 1) * 100);
            found = s.pressureDrop1 < max1 && s.pressureDrop2 < max2 && s.margin > target;
        }
        if (!found)
            return refuse(msg::kCannotCompleteDuty);
        return shown();
    }

    // ---- Mixed packs: what the rating and the bound share --------------------------
    //
    // The base velocities, pressure drops and film coefficients of a mixed
    // pack's flow divisions, as one function each: the bound below must ask
    // the division tables exactly what the rating asks them.

    // Single-phase: the channel velocity of a pack of n plates in p passes.
    float singlePhaseVelocity(float n, float p, const CircuitState& c) const
    {
        return Stored(2 * Extended(p) * Extended(c.massFlowPerUnit) /
                 ((Extended(n) - 1) * Extended(c.liquidDensity) * Extended(s.modelMedium.channelFlowArea) * 3600));
    }
    static float singlePhaseBase(float velocity) { return Stored(0.1L * Extended(velocity)); }
    auto singlePhaseDrop(const CircuitState& c, float p) const
    {
        return [this, &c, p](float w, PlateClass x) {
            return Stored(Extended(LiquidPressureDrop(w, slotOf(x), c)) * Extended(p) * Extended(kToKilo));
        };
    }
    // The pack's pressure drop, from the low-class velocity.
    float singlePhasePackDrop(const PerClass& w, const CircuitState& c, float p) const
    {
        return Stored(Extended(LiquidPressureDrop(w.low, s.modelLow, c)) * Extended(p) * Extended(kToKilo));
    }
    float film(const PerClass& w, PlateClass x, const CircuitState& c) const
    {
        return FilmCoefficient(w[x], slotOf(x), c);
    }

    // Condensing: the channel velocities of a pack of n plates, one pass.
    float condensingVelocity1(float n) const
    {
        return Stored(
            2 * Extended(s.circuit1.massFlowPerUnit) /
            ((Extended(n) - 1) * Extended(s.modelMedium.channelFlowArea) * Extended(s.circuit1.gasDensity) * 3600));
    }
    float condensingVelocity2(float n) const
    {
        return Stored(2 * Extended(s.circuit2.massFlowPerUnit) /
                      ((Extended(n) - 1) * Extended(s.modelMedium.channelFlowArea) *
                       Extended(s.circuit2.liquidDensity) * 3600));
    }
    // Base velocities: liquid-equivalent on circuit 1, half the channel
    // velocity on circuit 2.
    float condensingBase1(float velocity1) const
    {
        return Stored(Extended(velocity1) * Extended(s.circuit1.gasDensity) / (2 * Extended(s.circuit1.liquidDensity)));
    }
    static float condensingBase2(float velocity2) { return Stored(0.5 * Extended(velocity2)); }
    FlowDivisionTable& condensingTable1(float velocity1) { return divisions1.table(condensingBase1(velocity1)); }
    FlowDivisionTable& condensingTable2(float velocity2) { return divisions2.table(condensingBase2(velocity2)); }
    auto condensingDrop1() const
    {
        return [this](float w, PlateClass x) {
            const CircuitState& c1 = s.circuit1;
            return TwoPhasePressureDrop(w, Stored(Extended(w) * Extended(c1.liquidDensity) / Extended(c1.gasDensity)),
                                        slotOf(x), c1);
        };
    }
    auto condensingDrop2() const
    {
        return [this](float w, PlateClass x) {
            return Stored(Extended(LiquidPressureDrop(w, slotOf(x), s.circuit2)) * Extended(kToKilo));
        };
    }
    // The pack's pressure drops and the condensate's Reynolds number, from
    // the medium-class velocities.
    float condensingPackDrop1(const PerClass& w1) const
    {
        const CircuitState& c1 = s.circuit1;
        return TwoPhasePressureDrop(
            w1.medium, Stored(Extended(w1.medium) * Extended(c1.liquidDensity) / Extended(c1.gasDensity)),
            s.modelMedium, c1);
    }
    float condensingPackDrop2(const PerClass& w2) const
    {
        return Stored(Extended(LiquidPressureDrop(w2.medium, s.modelMedium, s.circuit2)) * Extended(kToKilo));
    }
    float condensateReynolds(const PerClass& w1) const
    {
        return Stored(Extended(w1.medium) * Extended(s.circuit1.liquidDensity) *
                      Extended(s.modelMedium.equivalentDiameter) * 1000 / Extended(s.heatBalance.liquidViscosity1));
    }
    float film2(const PerClass& w2, PlateClass x) const { return FilmCoefficient(w2[x], slotOf(x), s.circuit2); }
    float subcoolingFilm1(const PerClass& w1, PlateClass x) const
    {
        return FilmCoefficient(Stored(2 * Extended(w1[x])), slotOf(x), s.circuit1);
    }

    // ---- Mixed packs: the proof that no pack of a block of totals can reach the target
    //
    // A mixed search that no pack can satisfy would rate every high, medium
    // and low count up to the model's limit: millions of packs. The bound
    // below proves, for a block of total plate counts, that no pack of the
    // block can reach the target margin (or keep within the allowed pressure
    // drops), and the searches end their loops once every pack still to
    // come has a total so settled. It never ends a loop that holds a pack
    // which could become the best, so a search that finds a pack finds the
    // same one.
    //
    // A division raises the low class's velocity step by step; after each
    // step every other class takes the first velocity (plus one step) whose
    // pressure drop reaches the low class's at the previous velocity. With
    // pressure drops that rise with the velocity, every class velocity of a
    // state lies within two steps of the velocity at which its class shows
    // the state's pressure level, and the state before the last did not
    // carry the flow. From pressure-drop curves sampled once per search, that
    // bounds the pressure level and the velocities every pack of the block
    // can end its division with, and so its film coefficients and margin.

    // The bound may weigh about as many parts as the search has rated packs
    // (a condensing part, with its film searches, counts for four): a search
    // that finds its pack late spends no more than about twice its own time
    // on proofs that do not come.
    static constexpr std::int64_t kFreeParts = 400;
    bool mayTryBound() const
    {
        return condensing ? 4 * boundParts <= result.candidates : boundParts <= result.candidates + kFreeParts;
    }

    // One pass count's search: its passes, its smallest pack and the step
    // of its class counts.
    struct SearchPass {
        float passes, start, step;
    };

    // A split of the plates: counts per class.
    struct Split {
        Extended low, medium, high;
    };

    // The bound is taken once a search has rated this many packs: the
    // searches that find a pack mostly do so long before. Condensing packs
    // cost a film search each, so their searches turn to it sooner.
    static constexpr std::int64_t kPacksBeforeBound = 200;
    static constexpr std::int64_t kCondensingPacksBeforeBound = 100;
    static constexpr Extended kBoundSlack = 1e-6L;  // relative, over the rounding of sums taken in another order

    // A part of the splits: the fractions of the plates in the high and the
    // medium class lie in these ranges (the low class holds the rest).
    struct Part {
        Extended h0, h1, m0, m1;
    };
    static constexpr int kPartDepth = 4;  // a part not settled is cut in four, this often

    // The splits of n plates in the part at which the least number of
    // channels, Σ max(0, count/(2·passes) − (2·passes − 1)/(2·passes)) per
    // class and velocity, can be smallest: that sum is linear between the
    // lines where a class count is 2·passes − 1 = a, so its least value lies
    // on a corner of the part cut by those lines.
    static int channelPoints(const Part& part, Extended n, Extended a, std::array<Split, 32>& out)
    {
        const Extended h0 = part.h0 * n, h1 = part.h1 * n, m0 = part.m0 * n, m1 = part.m1 * n;
        int k = 0;
        const auto add = [&](Extended h, Extended m) {
            if (k < 32 && h >= h0 && h <= h1 && m >= m0 && m <= m1 && h + m <= n)
                out[static_cast<std::size_t>(k++)] = {n - h - m, m, h};
        };
        for (Extended h : {h0, h1, a})
            for (Extended m : {m0, m1, a, n - h, n - a - h})
                add(h, m);
        for (Extended m : {m0, m1, a}) {
            add(n - m, m);
            add(n - a - m, m);
        }
        return k;
    }

    // The corners of the part cut by high + medium ≤ 1, as plate fractions.
    static int partCorners(const Part& part, std::array<Split, 8>& out)
    {
        int k = 0;
        const auto at = [&](Extended h, Extended m) {
            if (k < 8 && h >= part.h0 && h <= part.h1 && m >= part.m0 && m <= part.m1 && h + m <= 1)
                out[static_cast<std::size_t>(k++)] = {1 - h - m, m, h};
        };
        for (Extended h : {part.h0, part.h1})
            for (Extended m : {part.m0, part.m1, 1 - h})
                at(h, m);
        at(1 - part.m0, part.m0);
        at(1 - part.m1, part.m1);
        return k;
    }

    // The corners of a part, for the largest of sums weighted by the plate
    // fractions over it.
    struct Corners {
        std::array<Split, 8> at;
        int count = 0;
        explicit Corners(const Part& part) { count = partCorners(part, at); }
        Extended most(Extended low, Extended medium, Extended high) const
        {
            Extended m = 0;
            for (int i = 0; i < count; ++i) {
                const Split& x = at[static_cast<std::size_t>(i)];
                m = std::max(m, x.low * low + x.medium * medium + x.high * high);
            }
            return m;
        }
    };

    // The largest of a sum weighted by the plate fractions over the part.
    static Extended mostWeighted(const Part& part, Extended low, Extended medium, Extended high)
    {
        return Corners(part).most(low, medium, high);
    }

    // A mean weighted by the plate fractions, bounded over the part.
    static float meanBound(const Part& part, const PerClass& value)
    {
        return Stored(mostWeighted(part, value.low, value.medium, value.high) * (1 + kBoundSlack));
    }

    // Whether every part of the splits, cut down to the depth where needed,
    // is settled by `settled`.
    template <class Settled>
    static bool partsSettled(const Part& part, int depth, Settled& settled)
    {
        if (part.h0 + part.m0 > 1)
            return true;  // no split lies in it
        if (settled(part))
            return true;
        if (depth == 0)
            return false;
        const Extended hm = (part.h0 + part.h1) / 2, mm = (part.m0 + part.m1) / 2;
        for (const Part& q : {Part{part.h0, hm, part.m0, mm}, Part{hm, part.h1, part.m0, mm},
                              Part{part.h0, hm, mm, part.m1}, Part{hm, part.h1, mm, part.m1}})
            if (!partsSettled(q, depth - 1, settled))
                return false;
        return true;
    }

    // Nu = C·Re^m with C and m not negative: the film coefficient of the
    // class does not fall as its velocity rises.
    bool filmRises(PlateClass x) const
    {
        const PlateModel& m = slotOf(x);
        return m.nuC >= 0 && m.nuM >= 0;
    }

    // Whether no pack of at most `plates` plates whose coefficient is at
    // most kBound and whose correction factor is at most `factor` can reach
    // the target margin.
    bool marginShort(float kBound, Extended plates, float areaPerPlate, float factor) const
    {
        const float area = Stored((plates - 2) * Extended(areaPerPlate));
        if (!(kBound > 0) || !(area >= 0) || !finite(kBound) || !finite(area))
            return false;
        const float required =
            Stored(Extended(qu) * 1000 / (Extended(lmtd) * Extended(factor) * Extended(kBound) * (1 + kBoundSlack)));
        const float margin = Stored((Extended(area) / Extended(required) - 1) * 100);
        return margin <= mt;
    }

    // The coarse film search of one class, bounded: the search ends at the
    // first film temperature difference (from the top) at which the outer
    // flux reaches the film's; that happens no later than for the largest
    // outer resistance and Reynolds number of the range, and the film
    // coefficient falls with the difference and rises with the Reynolds
    // number. So the coefficient at any step where that hardest search has
    // ended bounds every search of the range. False when the steps stall.
    bool filmBound(float outerResistance, float rel, float& out)
    {
        if (!filmStepsTaken) {
            filmStepsTaken = true;
            const Extended lmr = lm1;
            const float step = Stored(0.01f * lmr);
            filmStepsValid = lm1 > 0;
            for (float dt = Stored(lmr - step); filmStepsValid && dt > 0;) {
                filmSteps.push_back(dt);
                const float before = dt;
                dt = Stored(Extended(dt) - step);
                filmStepsValid = dt < before;
            }
            filmStepsValid = filmStepsValid && !filmSteps.empty();
        }
        if (!filmStepsValid || !(outerResistance > 0) || !(rel >= 0))
            return false;
        const float de = s.modelLow.equivalentDiameter;
        const auto ended = [&](std::size_t i) {
            const float dt = filmSteps[i];
            const float q = Stored((Extended(lm1) - dt) / outerResistance);
            const float hc = CondensationCoefficient(dt, rel, de, condensate, condensateFactors);
            return !(q < Stored(Extended(hc) * dt));
        };
        std::size_t at = filmSteps.size() - 1;
        if (ended(0)) {
            at = 0;
        } else if (ended(at)) {
            std::size_t lo = 0;  // not ended there
            while (at - lo > 1) {
                const std::size_t mid = lo + (at - lo) / 2;
                (ended(mid) ? at : lo) = mid;
            }
        }
        out = Stored(Extended(CondensationCoefficient(filmSteps[at], rel, de, condensate, condensateFactors)) *
                     (1 + 1e-5L));
        return out > 0 && finite(out);
    }

    // The coarse film search of the mixed condensing packs. Its inputs are
    // the outer resistance and the condensate's Reynolds number only (the
    // zone difference, the diameter and the condensate stay), and many packs
    // share them: each pair is searched once.
    FilmSolution coarseFilm(float outerResistance, float rel)
    {
        std::uint32_t a = 0, b = 0;
        std::memcpy(&a, &outerResistance, sizeof a);
        std::memcpy(&b, &rel, sizeof b);
        const std::uint64_t key = (std::uint64_t(a) << 32) | b;
        const auto it = films.find(key);
        if (it != films.end())
            return it->second;
        const FilmSolution film = SolveFilmTemperatureDifference(lm1, outerResistance, rel,
                                                                 s.modelLow.equivalentDiameter, condensate,
                                                                 FilmStep::Coarse);
        films.emplace(key, film);
        return film;
    }

    // One class's pressure drop on a geometric velocity grid, each sample
    // taken when first asked for.
    struct DropCurve {
        std::function<float(float)> dp;
        mutable std::vector<float> drops;  // NaN: not taken yet

        // Relative: the rounding of a drop that rises may make it dip by less.
        static constexpr Extended kWobble = 1e-5L;

        static const std::vector<float>& grid()
        {
            static const std::vector<float> velocities = [] {
                std::vector<float> v;
                for (int k = 0; k < kCurveSamples; ++k)
                    v.push_back(Stored(kCurveStart * std::pow(kCurveRatio, Extended(k))));
                return v;
            }();
            return velocities;
        }
        void reset(std::function<float(float)> drop)
        {
            dp = std::move(drop);
            drops.assign(static_cast<std::size_t>(kCurveSamples), std::numeric_limits<float>::quiet_NaN());
        }
        Extended at(std::size_t k) const
        {
            if (drops[k] != drops[k])
                drops[k] = dp(grid()[k]);
            return drops[k];
        }
        // The first sample whose drop is not below d (the count when none).
        std::size_t firstReaching(Extended d) const
        {
            std::size_t lo = 0, hi = drops.size();
            while (lo < hi) {
                const std::size_t mid = lo + (hi - lo) / 2;
                const Extended x = at(mid);
                if (x == x && x < d)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            return lo;
        }
        // A velocity above every velocity whose drop is below d; false when
        // the grid ends first.
        bool above(Extended d, Extended& w) const
        {
            const std::size_t k = firstReaching(d * (1 + 2 * kWobble));
            if (k == drops.size() || !(at(k) == at(k)))
                return false;
            w = grid()[k];
            return true;
        }
        // A velocity below every velocity whose drop reaches d.
        Extended below(Extended d) const
        {
            const std::size_t k = firstReaching(d * (1 - 2 * kWobble));
            return k == 0 ? 0 : grid()[k - 1];
        }
        // Bounds of the drop at velocity w; false beyond the grid.
        bool dropAbove(Extended w, Extended& d) const
        {
            const auto& g = grid();
            const auto it = std::partition_point(g.begin(), g.end(), [&](float x) { return x < w; });
            if (it == g.end())
                return false;
            d = at(static_cast<std::size_t>(it - g.begin())) * (1 + kWobble);
            return d == d;
        }
        Extended dropBelow(Extended w) const
        {
            const auto& g = grid();
            const auto it = std::partition_point(g.begin(), g.end(), [&](float x) { return x <= w; });
            const Extended d = it == g.begin() ? 0 : at(static_cast<std::size_t>(it - g.begin()) - 1) * (1 - kWobble);
            return d == d ? d : 0;
        }
        // The levels of the samples, for searches over them.
        Extended level(std::size_t k) const { return at(k); }
        std::size_t size() const { return drops.size(); }
    };
    static constexpr Extended kCurveStart = 1e-4L;  // m/s
    static constexpr Extended kCurveRatio = 1.005L;
    static constexpr int kCurveSamples = 3240;  // up to about 1,100 m/s

    // The three classes' curves of one circuit, by PlateClass. The bound
    // asks every class at the levels of the low class's samples, over and
    // over: those answers are remembered by sample.
    struct CircuitCurves {
        std::array<DropCurve, 3> of;
        bool valid = false;
        mutable std::array<std::vector<float>, 3> belowLow, aboveLow;  // NaN: not asked yet
        template <class Drop>
        void sample(Drop dp)
        {
            valid = true;
            for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
                const auto i = static_cast<std::size_t>(x);
                of[i].reset([dp, x](float w) { return dp(w, x); });
                belowLow[i].assign(static_cast<std::size_t>(kCurveSamples), std::numeric_limits<float>::quiet_NaN());
                aboveLow[i].assign(static_cast<std::size_t>(kCurveSamples), std::numeric_limits<float>::quiet_NaN());
            }
        }
        const DropCurve& operator[](PlateClass x) const { return of[static_cast<std::size_t>(x)]; }

        // below() and above() of class x at the level of the low class's
        // k-th sample.
        Extended belowAtLow(PlateClass x, std::size_t k) const
        {
            float& v = belowLow[static_cast<std::size_t>(x)][k];
            if (v != v)
                v = static_cast<float>((*this)[x].below((*this)[PlateClass::Low].level(k)));
            return v;
        }
        bool aboveAtLow(PlateClass x, std::size_t k, Extended& w) const
        {
            float& v = aboveLow[static_cast<std::size_t>(x)][k];
            if (v != v) {
                Extended above = 0;
                v = (*this)[x].above((*this)[PlateClass::Low].level(k), above) ? static_cast<float>(above) : -1.0f;
            }
            w = v;
            return v >= 0;
        }
    };

    // Pressure drops Eu_C·Re^Eu_m·ρ·w² with Eu_C > 0 and Eu_m > −2 rise with
    // the velocity (the two-phase drop too: its liquid/gas ratio stays, its
    // constant only rises with the flow regime).
    bool dropsRise() const
    {
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High})
            if (!(slotOf(x).euC > 0) || !(slotOf(x).euM > -2))
                return false;
        return true;
    }

    // The first sample of the curve whose level passes the test (rising
    // with the level); a NaN level passes.
    template <class Test>
    static std::size_t firstSample(const DropCurve& curve, Test&& passes)
    {
        std::size_t lo = 0, hi = curve.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            const Extended d = curve.level(mid);
            if (d == d && !passes(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // What the block bound finds for one circuit: upper (and lower) bounds
    // of every class velocity the divisions of the block's packs can end
    // with, and whether every pack is dropped for its pressure drop.
    struct CircuitBound {
        PerClass most, least;
        bool dropped = false;
    };

    // For packs of na to nb plates (channels per pass at least
    // max(0, count/(2·passes) − (2·passes − 1)/(2·passes)) per class, at most
    // nb/(2·passes) in all), a circuit of flow g whose table base velocity is
    // bFirst for na plates and bLast for nb plates, and the pack's allowed
    // pressure drop.
    bool circuitBound(const CircuitCurves& curves, const Part& part, float g, float density, float passes, Extended na,
                      Extended nb, float bFirst, float bLast, float limit, CircuitBound& out)
    {
        const float aLow = s.modelLow.channelFlowArea;
        const Extended flow = Extended(g) / (Extended(aLow) * Extended(density) * 3600);
        const Extended eps = 1e-6L;
        const Extended bMost = Extended(bFirst) * (1 + eps), bLeast = Extended(bLast) * (1 - eps);
        const Extended sMost = Extended(Stored(0.1L * Extended(bFirst))) * (1 + eps),
                       sLeast = Extended(Stored(0.1L * Extended(bLast))) * (1 - eps);
        if (!curves.valid || !(flow > 0) || !std::isfinite(double(flow)) || !(bLeast > 0) || !(sLeast > 0))
            return false;
        const Extended per = 2 * Extended(passes);
        const Extended short_ = (per - 1) / per;
        std::array<Split, 32> points;
        const int np = channelPoints(part, na, per - 1, points);
        const auto sure = [&](Extended count) { return std::max(Extended(0), count / per - short_); };
        std::array<Split, 32> sureChannels;  // the least channels per class at each point
        for (int j = 0; j < np; ++j) {
            const Split& x = points[static_cast<std::size_t>(j)];
            if (!(std::max({x.low, x.medium, x.high}) / per > short_))
                return false;  // a pack may have no channel
            sureChannels[static_cast<std::size_t>(j)] = {sure(x.low), sure(x.medium), sure(x.high)};
        }
        const DropCurve& low = curves[PlateClass::Low];
        // The least the channels can carry before a state whose low class
        // showed pressure level d.
        const auto leastCarried = [&](std::size_t k) {
            const Extended vl = curves.belowAtLow(PlateClass::Low, k) + sLeast;
            const Extended vm = curves.belowAtLow(PlateClass::Medium, k);
            const Extended vh = curves.belowAtLow(PlateClass::High, k);
            Extended least = 0;
            for (int j = 0; j < np; ++j) {
                const Split& x = sureChannels[static_cast<std::size_t>(j)];
                const Extended c = x.low * vl + x.medium * vm + x.high * vh;
                least = j == 0 ? c : std::min(least, c);
            }
            return least;
        };
        const Extended flowMost = flow * (1 + 1e-9L), flowLeast = flow * (1 - 1e-9L);
        // The state before the last showed a level below the first sampled
        // level from which the channels carry the flow.
        const std::size_t top = firstSample(low, [&](std::size_t k) { return !(leastCarried(k) < flowMost); });
        if (top == low.size())
            return false;
        Extended previous = 0, level = 0;
        if (!low.above(low.level(top), previous) || !low.dropAbove(previous + sMost, level))
            return false;
        // The first step from the base velocity, and the allowed drop.
        Extended first = 0;
        if (!low.dropAbove(bMost, first))
            return false;
        // A pack within its allowed drop shows a level below it (up to the
        // rounding of a drop that rises).
        level = std::min(std::max(level, first), Extended(limit) * (1 + 4 * eps));
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            Extended w = 0;
            if (!curves[x].above(level, w))
                return false;
            out.most[x] = Stored(std::max(w + (x == PlateClass::Low ? 1 : 2) * sMost, bMost + sMost) * (1 + eps));
        }
        // The least level of the last state: below it the channels (at most
        // count/(2·passes) per class, the counts at most the fractions of nb)
        // cannot carry the flow.
        const Extended most = nb / per;
        const Corners corners(part);
        const auto carriedAtMost = [&](std::size_t k) {
            PerClass w;
            for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
                Extended v = 0;
                if (!curves.aboveAtLow(x, k, v))
                    return std::numeric_limits<Extended>::infinity();
                w[x] = Stored((v + 2 * sMost) * (1 + eps));
            }
            return most * corners.most(w.low, w.medium, w.high);
        };
        const std::size_t bottom = firstSample(low, [&](std::size_t k) { return !(carriedAtMost(k) < flowLeast); });
        const Extended floorLevel = bottom == 0 ? 0 : low.level(bottom - 1) * (1 - eps);
        const bool baseCarries = most * bMost >= flowLeast;  // a pack may end before any step
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            const Extended w = curves[x].below(floorLevel) + (x == PlateClass::Low ? sLeast : 0);
            out.least[x] = Stored((baseCarries ? bLeast : std::max(bLeast, w)) * (1 - eps));
        }
        out.dropped = floorLevel * (1 - eps) >= Extended(limit) &&
                      (!baseCarries || low.dropBelow(bLeast) >= Extended(limit));
        return true;
    }

    // The running search's pressure-drop curves (those of p passes in the
    // single-phase search), sampled when first asked for.
    void takeCurves(float p)
    {
        if (curvesTaken)
            return;
        curvesTaken = true;
        if (!dropsRise())
            return;  // the curves stay invalid: no bound
        if (condensing) {
            curves1.sample(condensingDrop1());
            curves2.sample(condensingDrop2());
        } else {
            curves1.sample(singlePhaseDrop(s.circuit1, p));
            curves2.sample(singlePhaseDrop(s.circuit2, p));
        }
    }

    // The base velocity of circuit 1's (or 2's) divisions for packs of n
    // plates in the running search.
    float divisionBase(bool circuit1, Extended n, float p) const
    {
        if (condensing)
            return circuit1 ? condensingBase1(condensingVelocity1(Stored(n)))
                            : condensingBase2(condensingVelocity2(Stored(n)));
        return singlePhaseBase(singlePhaseVelocity(Stored(n), p, circuit1 ? s.circuit1 : s.circuit2));
    }

    // Both circuits' bounds for the packs of na to nb plates in the part;
    // false unless both were found. `known` (when given) tells which were.
    bool circuitBounds(const Part& part, Extended na, Extended nb, float p, CircuitBound& b1, CircuitBound& b2,
                       bool* known1 = nullptr, bool* known2 = nullptr)
    {
        takeCurves(p);
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const bool k1 = circuitBound(curves1, part, c1.massFlowPerUnit, c1.liquidDensity, p, na, nb,
                                     divisionBase(true, na, p), divisionBase(true, nb, p), max1, b1);
        const bool k2 = circuitBound(curves2, part, c2.massFlowPerUnit, c2.liquidDensity, p, na, nb,
                                     divisionBase(false, na, p), divisionBase(false, nb, p), max2, b2);
        if (known1)
            *known1 = k1;
        if (known2)
            *known2 = k2;
        return k1 && k2;
    }

    // The largest correction factor of the totals from na to nb.
    static float largestFactor(Extended na, Extended nb, float p)
    {
        float factor = 0.942f;
        for (Extended n = na; n <= nb && factor < 0.967f; ++n)
            factor = std::max(factor, EqualPassFactor(Stored(n), p));
        return factor;
    }

    bool filmsRise() const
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
    bool singlePhasePartCannot(const Part& part, Extended na, Extended nb, float p, float factor, bool margins = true)
    {
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        CircuitBound b1, b2;
        if (!circuitBounds(part, na, nb, p, b1, b2))
            return false;
        if (b1.dropped || b2.dropped)
            return true;
        if (!margins)
            return false;
        PerClass k;
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            const float h1 = film(b1.most, x, c1), h2 = film(b2.most, x, c2);
            if (!(h1 > 0) || !(h2 > 0) || !finite(h1) || !finite(h2))
                return false;
            k[x] = Stored(1 / (1 / Extended(h1) + 1 / Extended(h2) + Extended(rf) + Extended(rw)));
        }
        return marginShort(meanBound(part, k), nb, s.modelLow.plateArea, factor);
    }

    // Whether no pack of na to nb plates of the single-phase search with p
    // passes can reach the target.
    bool singlePhaseBlockCannot(Extended na, Extended nb, float p)
    {
        // Film coefficients that do not rise with the velocity leave the
        // margin unbounded: then only the pressure drops are weighed, over
        // all splits at once.
        const bool margins = filmsRise();
        const float factor = largestFactor(na, nb, p);
        auto settled = [&](const Part& part) {
            ++boundParts;
            return singlePhasePartCannot(part, na, nb, p, factor, margins);
        };
        return partsSettled(Part{0, 1, 0, 1}, margins ? kPartDepth : 0, settled);
    }

    // The same for the condensing search (one pass each side).
    bool condensingPartCannot(const Part& part, Extended na, Extended nb, float factor, bool margins = true)
    {
        const HeatBalanceCase& hb = s.heatBalance;
        CircuitBound b1, b2;
        if (!circuitBounds(part, na, nb, 1, b1, b2))
            return false;
        if (b1.dropped || b2.dropped)
            return true;
        if (!margins)
            return false;
        const float rel = condensateReynolds(b1.most);
        PerClass uc, us;
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            const float h2Most = film2(b2.most, x), h2Least = film2(b2.least, x), hs = subcoolingFilm1(b1.most, x);
            float hc = 0;
            if (!(h2Least > 0) || !(hs > 0) || !finite(h2Most) || !finite(hs) ||
                !filmBound(Stored(1 / Extended(h2Least) + Extended(rf) + Extended(rw)), rel, hc))
                return false;
            uc[x] = Stored(1 / (1 / Extended(hc) + 1 / Extended(h2Most) + Extended(rf) + Extended(rw)));
            us[x] = Stored(1 / (1 / Extended(hs) + 1 / Extended(h2Most) + Extended(rf) + Extended(rw)));
        }
        const float ac = Stored(Extended(hb.condensingLoad1) * 1000 / (Extended(lm1) * Extended(meanBound(part, uc))));
        const float as = Stored((Extended(hb.heatLoad) - Extended(hb.condensingLoad1)) * 1000 /
                                (Extended(lm2) * Extended(meanBound(part, us))));
        const float kBound = Stored(Extended(hb.heatLoad) * 1000 / ((Extended(as) + Extended(ac)) * Extended(lmtd)));
        // An even total takes one plate more before its area is taken.
        return marginShort(kBound, nb + 1, s.modelMedium.plateArea, factor);
    }

    bool condensingBoundUsable()
    {
        const HeatBalanceCase& hb = s.heatBalance;
        return filmsRise() && zonesValid() && Extended(hb.condensingLoad1) >= 0 &&
               Extended(hb.heatLoad) - Extended(hb.condensingLoad1) >= 0 && lm2 > 0;
    }

    bool condensingBlockCannot(Extended na, Extended nb)
    {
        // Zones whose loads or differences the margin bound cannot take (a
        // condensing load above the duty, say): only the pressure drops are
        // weighed, over all splits at once.
        const bool margins = condensingBoundUsable();
        const float factor = largestFactor(na, nb, 1);
        auto settled = [&](const Part& part) {
            ++boundParts;
            return condensingPartCannot(part, na, nb, factor, margins);
        };
        return partsSettled(Part{0, 1, 0, 1}, margins ? kPartDepth : 0, settled);
    }

    // ---- Mixed packs: the proof for the lines of the inner loops -------------------
    //
    // An inner loop rates the packs of one line: h high and m medium plates
    // (fixed after its first pack) with a rising low count. The block bound
    // cannot end it while some other split of its totals reaches the target,
    // but the line's own splits may all fall far short: their high and
    // medium fractions lie between h/nb and h/na, m/nb and m/na. One proof
    // may take in the next lines too (medium counts up to m1): a run of
    // proofs that succeed takes in twice as many lines each time, and once
    // a line of an outer iteration cannot be proved, the lines after it
    // (with more medium plates, nearer the target) are not tried. Proofs
    // have their own budget: what the lines they settled would have cost to
    // rate, plus about as much as the packs rated.

    // Whether no pack of na to nb plates with h high and m0 to m1 medium
    // plates can reach the target; blocks not settled are halved, the
    // larger totals (which come closest) first.
    bool linesCannot(Extended h, Extended m0, Extended m1, Extended na, Extended nb, int depth)
    {
        ++lineParts;
        const float factor = largestFactor(na, nb, linePasses);
        const Part part{h / nb, std::min(Extended(1), h / na), m0 / nb, std::min(Extended(1), m1 / na)};
        if (condensing ? condensingPartCannot(part, na, nb, factor)
                       : singlePhasePartCannot(part, na, nb, linePasses, factor))
            return true;
        if (depth == 0 || nb <= na)
            return false;
        const Extended mid = std::floor((na + nb) / 2);
        return linesCannot(h, m0, m1, mid + 1, nb, depth - 1) && linesCannot(h, m0, m1, na, mid, depth - 1);
    }
    bool lineBoundUsable() { return condensing ? condensingBoundUsable() : filmsRise(); }
    bool mayTryLines() const { return kLinePartCost * lineParts <= result.candidates + linePacksSettled + kFreeParts; }
    static constexpr std::int64_t kLinePartCost = 6;  // a part weighs about as much as this many packs rated
    static constexpr int kLineDepth = 5;              // a block of totals is halved this often
    static constexpr Extended kLeastLinePacks = 8;          // packs left in a line worth a proof

    // The lines of one outer iteration that a proof settled.
    struct LineCover {
        Extended h = -1;
        Extended mTop = -1, na = 0, nb = 0;  // medium counts up to mTop, totals na to nb
        Extended lines = 0;                  // how many lines the last proof took in
        bool failed = false;           // a line of this iteration could not be proved
    };

    // Whether the bound shows every pack of the pass (totals from its start
    // to the limit) beyond an allowed pressure drop, in blocks of totals.
    bool everyPackDropped(const SearchPass& q, Extended leastHigh = 0)
    {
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
        return first > Extended(nmax) - 1 || dropped(first, std::ceil(Extended(nmax)) - 1, 6);
    }

    // The totals below the model's limit, each settled once: could a pack of
    // that total reach the target?
    class Reachable {
    public:
        template <class BlockCannot, class MayTry>
        void reset(Extended limit, BlockCannot&& blockCannot, MayTry&& mayTry)
        {
            m_size = limit > 0 ? static_cast<std::size_t>(std::ceil(limit)) : 0;
            m_known.assign(m_size, 0);
            m_next.assign(m_size, 0);
            m_blockCannot = std::forward<BlockCannot>(blockCannot);
            m_mayTry = std::forward<MayTry>(mayTry);
        }
        // Some total from `lowest` to below `upper` (and the limit) could
        // reach the target.
        bool from(Extended lowest, Extended upper)
        {
            std::size_t t = lowest > 0 ? static_cast<std::size_t>(std::ceil(lowest)) : 0;
            const std::size_t begin = t;
            const std::size_t end =
                upper < Extended(m_size) ? static_cast<std::size_t>(std::max(Extended(0), std::ceil(upper))) : m_size;
            while (t < end) {
                if (m_known[t] == 0 || m_known[t] == 3)
                    settle(t);
                if (m_known[t] == 1 || m_known[t] == 3)
                    break;
                t = std::max(t + 1, m_next[t]);
            }
            if (t >= end)
                return false;
            for (std::size_t i = begin; i < t; i = std::max(i + 1, m_next[i]))
                m_next[i] = t;  // every total from i to t settled as unreachable
            return true;
        }

    private:
        // Settles total t, and with it a block from t on (up to the next
        // settled total) that the block bound clears: a block's bound is no
        // tighter than that of its first total alone, so the block grows
        // from the single total while the bound clears it. The bound is
        // tried while `mayTry` allows; a total it was not tried on counts as
        // one that could reach the target, until asked again.
        void settle(std::size_t t)
        {
            if (!m_mayTry()) {
                m_known[t] = 3;
                return;
            }
            std::size_t end = t + 1;
            while (end < m_size && (m_known[end] == 0 || m_known[end] == 3))
                ++end;
            std::size_t cleared = 0;
            for (std::size_t len = 1; t + len <= end; len *= 2) {
                if (!m_blockCannot(Extended(t), Extended(t + len - 1)))
                    break;
                cleared = len;
                if (t + len == end)
                    break;
                if (t + 2 * len > end && m_blockCannot(Extended(t), Extended(end - 1))) {
                    cleared = end - t;
                    break;
                }
            }
            if (cleared == 0) {
                m_known[t] = 1;
                return;
            }
            for (std::size_t i = t; i < t + cleared; ++i) {
                m_known[i] = 2;
                m_next[i] = t + cleared;
            }
        }

        std::size_t m_size = 0;
        std::vector<std::uint8_t> m_known;  // 0 not settled, 1 could, 2 cannot, 3 not tried
        std::vector<std::size_t> m_next;    // past a run of totals that cannot
        std::function<bool(Extended, Extended)> m_blockCannot;
        std::function<bool()> m_mayTry;
    };

    // ---- Mixed packs: the class loops ------------------------------------------------

    const PlateModel& slotOf(PlateClass x) const
    {
        return x == PlateClass::Low ? s.modelLow : x == PlateClass::Medium ? s.modelMedium : s.modelHigh;
    }

    // Weighted by plate count; a class without plates adds nothing.
    static float weighted(std::initializer_list<std::pair<float, float>> valueAndCount, float n)
    {
        Extended sum = 0;
        for (const auto& [value, count] : valueAndCount)
            if (count != 0)
                sum += Extended(value) * Extended(count);
        return Stored(sum / Extended(n));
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
    //
    // Each loop ends, too, once no total from the smallest one it has still
    // to rate up to the limit could reach the target (`reach`). A loop ends
    // so only after its first pack: that pack alone can add a plate to the
    // counter of an outer loop (the odd-total rule), so the outer loops run
    // as they would.
    template <class Rate>
    bool searchClassMixes(float start, float step, float passes, BestMix& best, Rate&& rate)
    {
        const std::int64_t before =
            boundFromFirstPack ? 0 : condensing ? kCondensingPacksBeforeBound : kPacksBeforeBound;
        const auto reach = [&](Extended lowest) {
            if (exhaustive || result.candidates < before)
                return true;
            // Packs whose total is not below the best's are not rated.
            const Extended upper = best.area != 0 ? best.total() : Extended(nmax);
            const bool could = reachable.from(std::max(Extended(start), lowest), upper);
            result.endedByProof = result.endedByProof || !could;
            return could;
        };
        // The second pack of an inner loop asks whether the rest of its line,
        // totals from `lowest` up to the best's (or the limit), could reach
        // the target.
        const bool lineUsable = !exhaustive && lineBoundUsable();
        LineCover cover;
        const auto lineReach = [&](float hf, float mf, Extended lowest) {
            if (!lineUsable || result.candidates < before)
                return true;
            const Extended h = hf, m = mf;
            const Extended upper = std::min(best.area != 0 ? best.total() : Extended(nmax), Extended(nmax));
            const Extended nb = std::ceil(upper) - 1, left = (nb - lowest) / Extended(step);
            if (!(left >= kLeastLinePacks))
                return true;
            const auto settled = [&] {
                linePacksSettled += static_cast<std::int64_t>(left);
                result.endedByProof = true;
                return false;
            };
            if (cover.h == h && m <= cover.mTop && lowest >= cover.na && nb <= cover.nb)
                return settled();
            if ((cover.h == h && cover.failed) || !mayTryLines())
                return true;
            // From the line's first pack on: every line after it starts there or later.
            const Extended na = std::max(Extended(start), h + m);
            const Extended lines = cover.h == h ? 2 * cover.lines : 1;
            for (Extended j : {lines, Extended(1)}) {
                const Extended top = m + (j - 1) * Extended(step);
                if (linesCannot(h, m, top, na, nb, kLineDepth)) {
                    cover = {h, top, na, nb, j, false};
                    return settled();
                }
                if (j == 1)
                    break;
            }
            cover = {h, -1, 0, 0, 0, true};
            return true;
        };
        bool outerStop = false;
        for (float h = 0; Extended(h) < Extended(nmax) && !outerStop && !best.covers(h) && reach(h);
             h = Stored(Extended(h) + Extended(step)))
            if (!classIteration(h, start, step, passes, best, rate, reach, lineReach, outerStop, nullptr))
                return false;
        return true;
    }

    // What the packs of one outer iteration were.
    struct Tally {
        bool rated = false;  // a pack was rated (not dropped)
    };

    // The middle and inner loops at high count h (which the odd-total rule
    // may raise). False when a rating failed.
    template <class Rate, class Reach, class LineReach>
    bool classIteration(float& h, float start, float step, float passes, BestMix& best, Rate& rate, Reach& reach,
                        LineReach& lineReach, bool& outerStop, Tally* tally)
    {
        bool middleStop = false;
        bool firstMiddle = true;
        for (float m = 0; Extended(h) + Extended(m) < Extended(nmax) && !middleStop &&
             !best.covers(Extended(h) + Extended(m)) && (firstMiddle || reach(Extended(h) + Extended(m)));
             m = Stored(Extended(m) + Extended(step)), firstMiddle = false) {
            bool innerStop = false;
            bool firstInner = true, lineAsked = false;
            float l = Extended(start) - Extended(h) - Extended(m) > 0
                ? Stored(Extended(start) - Extended(h) - Extended(m))
                : 0.0f;
            while (Extended(h) + Extended(m) + Extended(l) < Extended(nmax) && !innerStop &&
                   !best.covers(Extended(h) + Extended(m) + Extended(l)) &&
                   (firstInner || reach(Extended(h) + Extended(m) + Extended(l))) &&
                   (firstInner || lineAsked ||
                    (lineAsked = true, lineReach(h, m, Extended(h) + Extended(m) + Extended(l))))) {
                firstInner = false;
                ++result.candidates;
                const Rating r = rate(h, m, l);
                if (r == Rating::Failed)
                    return false;
                if (r == Rating::Rated) {
                    if (tally)
                        tally->rated = true;
                    if (s.margin > mt) {
                        if (best.area == 0 || s.exchangeArea < best.area)
                            best = {s.exchangeArea, l, m, h, passes};
                        innerStop = true;
                        if (l == 0)
                            middleStop = true;
                        if (l == 0 && m == 0)
                            outerStop = true;
                        if (Extended(s.pressureDrop1) + kPressureReserve > Extended(max1) ||
                            Extended(s.pressureDrop2) + kPressureReserve > Extended(max2))
                            innerStop = middleStop = outerStop = true;
                    }
                    if (Extended(s.margin) < kHopelessMargin)
                        l = Stored(2 * Extended(l));
                }
                l = Stored(Extended(l) + Extended(step));
            }
        }
        return true;
    }

    // ---- Mixed packs: the last packs of a search that the proof ended ---------------
    //
    // A search that finds no pack shows the figures of the last pack it
    // rated. When the proof ended it early, the packs the whole search would
    // have rated last are rated now, so the dialog shows what it would have
    // shown: mostly the largest packs near the plate limit, and how far
    // they fall short. Only the first pack of an outer iteration can move
    // the next one (the odd-total rule may add a high plate), so the outer
    // iterations are found by rating those first packs alone; the last
    // iterations are then rated in full, from the last that rates a pack
    // (not dropped) on, as far back as kReplayPacks allows.

    static constexpr std::int64_t kReplayPacks = 200'000;

    template <class RateOf, class Prepare, class Dropped>
    void replayLastPacks(const std::vector<SearchPass>& searchPasses, RateOf&& rateOf, Prepare&& prepare,
                         Dropped&& everyPackDropped)
    {
        struct Iteration {
            std::size_t pass;
            float h;
            bool rates;  // it rates a pack of more than one plate
        };
        std::vector<Iteration> iterations;
        std::vector<bool> passDropped;
        const auto always = [](Extended) { return true; };
        for (std::size_t i = 0; i < searchPasses.size(); ++i) {
            const SearchPass& q = searchPasses[i];
            prepare(q);
            passDropped.push_back(everyPackDropped(q, 0));
            auto rate = rateOf(q);
            for (float h = 0; Extended(h) < Extended(nmax); h = Stored(Extended(h) + Extended(q.step))) {
                float m = 0;
                float l = Extended(q.start) - Extended(h) > 0 ? Stored(Extended(q.start) - Extended(h)) : 0.0f;
                // A pack of one plate sets nothing; the packs after it hold more.
                const bool rates = Extended(h) + Extended(l) < Extended(nmax) &&
                    (Extended(h) + Extended(l) > 1 || Extended(h) + Extended(l) + Extended(q.step) < Extended(nmax) ||
                     Extended(h) + Extended(q.step) < Extended(nmax));
                iterations.push_back({i, h, rates});
                // The rule adds a high plate only to a pack that fills its
                // passes exactly (whole plates per pass and side).
                const bool fills = IsWhole(Stored((Extended(h) + Extended(l)) / (2 * Extended(q.passes))));
                if (fills && h > 1 && l <= 1 && Extended(h) + Extended(l) < Extended(nmax) && !passDropped[i]) {
                    ++result.candidates;
                    if (rate(h, m, l) == Rating::Failed)
                        return;
                }
            }
        }
        std::size_t prepared = searchPasses.size();
        const auto iterate = [&](const Iteration& it, Tally* tally) {
            const SearchPass& q = searchPasses[it.pass];
            if (prepared != it.pass) {
                prepare(q);
                prepared = it.pass;
            }
            auto rate = rateOf(q);
            BestMix none;
            bool stop = false;
            float h = it.h;
            const auto wholeLine = [](float, float, Extended) { return true; };
            return classIteration(h, q.start, q.step, q.passes, none, rate, always, wholeLine, stop, tally);
        };
        // The last iteration that rates a pack sets the velocities and drops
        // shown; the last whose packs are not all dropped, the rest.
        std::size_t last = iterations.size();
        while (last > 0 && !iterations[last - 1].rates)
            --last;
        if (last == 0)
            return;
        std::size_t from = last;
        const std::int64_t limit = result.candidates + kReplayPacks;
        bool found = false;
        bool tryDropped = true;
        while (from > 0 && result.candidates < limit) {
            const Iteration& it = iterations[--from];
            if (!it.rates || passDropped[it.pass])
                continue;
            if (prepared != it.pass) {
                prepare(searchPasses[it.pass]);
                prepared = it.pass;
                tryDropped = true;
            }
            // Every pack of the iteration holds it.h high plates or more;
            // once that does not settle an iteration, fewer will not either.
            if (tryDropped && everyPackDropped(searchPasses[it.pass], it.h))
                continue;
            tryDropped = false;
            Tally tally;
            if (!iterate(it, &tally))
                return;
            if (tally.rated) {
                found = true;
                break;
            }
        }
        if (found && from + 1 < last && !iterate(iterations[from], nullptr))
            return;
        if (from + 1 < last || !found)
            iterate(iterations[last - 1], nullptr);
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
        return Extended(g) / (Extended(w) * Extended(density) * Extended(area) * 3600) < 1;
    }

    static float minimumCount(float g, float w, float density, float area)
    {
        return Stored(2 * std::floor(Extended(g) / (Extended(w) * Extended(density) * Extended(area) * 3600)) + 1);
    }

    // Raises w by 0.01 after each evaluation of dp(w) until dp reaches the
    // limit (a NaN pressure drop counts as below it); w ends
    // one step above the first velocity that reached it.
    template <class PressureDrop>
    bool velocityAtLimit(float& w, Extended limit, float g, float density, float area, PressureDrop&& dp)
    {
        std::int64_t steps = 0;
        for (;;) {
            const Extended d = dp(w);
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
                return Extended(
                    TwoPhasePressureDrop(w, Stored(Extended(w) * Extended(rho1) / Extended(rhoV)), s.modelLow, c1));
            }))
            return false;
        const float n1 = minimumCount(c1.massFlowPerUnit, w1, rho1, aLow);
        float w2 = 0;
        if (!velocityAtLimit(w2, max2, c2.massFlowPerUnit, c2.liquidDensity, aLow, [&](float w) {
                return Extended(LiquidPressureDrop(w, s.modelLow, c2)) * Extended(kToKilo);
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
        const float n = Stored(Extended(h) + Extended(m) + Extended(l));
        if (!(n > 1))
            return Rating::Dropped;  // a single plate forms no channel
        const float rho1 = c1.liquidDensity;
        const float rho2 = c2.liquidDensity;
        const float aLow = s.modelLow.channelFlowArea;
        s.channelVelocity1 = condensingVelocity1(n);
        s.channelVelocity2 = condensingVelocity2(n);
        const PerClass count{l, m, h};
        const PerClass channels2{ChannelsPerPass(l, 1), ChannelsPerPass(m, 1), ChannelsPerPass(h, 1)};
        FlowDivisionTable& t2 = condensingTable2(s.channelVelocity2);
        const FlowDivisionTable::Division d2 =
            t2.divide(c2.massFlowPerUnit, channels2, aLow, rho2, condensingDrop2());
        if (!distributed(d2.distribution))
            return Rating::Failed;
        // Circuit 1 on liquid-equivalent velocities, one channel in two.
        const PerClass channels1{Stored(std::floor(Extended(l) * 0.5)), Stored(std::floor(Extended(m) * 0.5)),
                                 Stored(std::floor(Extended(h) * 0.5))};
        FlowDivisionTable& t1 = condensingTable1(s.channelVelocity1);
        const FlowDivisionTable::Division d1 =
            t1.divide(c1.massFlowPerUnit, channels1, aLow, rho1, condensingDrop1());
        if (!distributed(d1.distribution))
            return Rating::Failed;
        const PerClass& w1 = d1.distribution.velocity;
        const PerClass& w2 = d2.distribution.velocity;
        // What depends on the velocities alone is taken once per division state.
        s.pressureDrop1 = t1.remembered(d1.state, kDropSlot, [&] { return condensingPackDrop1(w1); });
        const float rel = t1.remembered(d1.state, kReynoldsSlot, [&] { return condensateReynolds(w1); });
        s.pressureDrop2 = t2.remembered(d2.state, kDropSlot, [&] { return condensingPackDrop2(w2); });
        if (!(s.pressureDrop1 < max1) || !(s.pressureDrop2 < max2))
            return Rating::Dropped;
        if (!zones())
            return Rating::Failed;
        PerClass uc, us;
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            if (count[x] == 0)
                continue;
            const auto slot = static_cast<std::size_t>(x);
            const float h2 = t2.remembered(d2.state, slot, [&] { return film2(w2, x); });
            const FilmSolution film = coarseFilm(Stored(1 / Extended(h2) + Extended(rf) + Extended(rw)), rel);
            if (!film.valid) {
                fail(msg::kInvalidZones);
                return Rating::Failed;
            }
            const float hs = t1.remembered(d1.state, slot, [&] { return subcoolingFilm1(w1, x); });
            uc[x] = Stored(1 / (1 / Extended(film.filmCoefficient) + 1 / Extended(h2) + Extended(rf) + Extended(rw)));
            us[x] = Stored(1 / (1 / Extended(hs) + 1 / Extended(h2) + Extended(rf) + Extended(rw)));
        }
        const float ucMean = weighted({{uc.high, h}, {uc.medium, m}, {uc.low, l}}, n);
        const float ac = Stored(Extended(hb.condensingLoad1) * 1000 / (Extended(lm1) * Extended(ucMean)));
        const float usMean = weighted({{us.high, h}, {us.medium, m}, {us.low, l}}, n);
        const float as = Stored((Extended(hb.heatLoad) - Extended(hb.condensingLoad1)) * 1000 /
                                (Extended(lm2) * Extended(usMean)));
        s.kFouled = Stored(Extended(hb.heatLoad) * 1000 / ((Extended(as) + Extended(ac)) * Extended(lmtd)));
        s.kClean = Stored(1 / (1 / Extended(s.kFouled) - Extended(rf)));
        s.portVelocity1 = port1;
        s.portVelocity2 = port2;
        const float factor = onePassFactor(n);
        s.deltaTCorrection = factor;
        // Odd total: one plate more in the first class that has more than one.
        const auto even = [&] { return IsWhole(Stored((Extended(h) + Extended(m) + Extended(l)) * 0.5)); };
        if (even() && l > 1)
            l = Stored(Extended(l) + 1);
        if (even() && m > 1)
            m = Stored(Extended(m) + 1);
        if (even() && h > 1)
            h = Stored(Extended(h) + 1);
        s.lmtd = Stored(Extended(factor) * Extended(lmtd));
        s.requiredArea = Stored(Extended(qu) * 1000 / (Extended(factor) * Extended(lmtd) * Extended(s.kFouled)));
        s.exchangeArea = Stored((Extended(h) + Extended(m) + Extended(l) - 2) * Extended(s.modelMedium.plateArea));
        s.margin = Stored((Extended(s.exchangeArea) / Extended(s.requiredArea) - 1) * 100);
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
        reachable.reset(
            Extended(nmax), [this](Extended na, Extended nb) { return condensingBlockCannot(na, nb); },
            [this] { return mayTryBound(); });
        curvesTaken = false;
        const auto rate = [&](float& h, float& m, float& l) { return rateCondensingMix(h, m, l); };
        if (!searchClassMixes(nmin, 2, 1, best, rate))
            return result;
        if (best.area == 0 && result.endedByProof)
            replayLastPacks(
                {{1, nmin, 2}}, [&](const SearchPass&) { return rate; }, [](const SearchPass&) {},
                [&](const SearchPass& q, Extended leastHigh) { return everyPackDropped(q, leastHigh); });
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
                return Extended(LiquidPressureDrop(w, s.modelLow, c1)) * Extended(kToKilo);
            }))
            return false;
        const float n1 = minimumCount(c1.massFlowPerUnit, w1, c1.liquidDensity, aMedium);
        float w2 = 0.1f;
        if (max2 > 0 && !velocityAtLimit(w2, max2, c2.massFlowPerUnit, c2.liquidDensity, aMedium, [&](float w) {
                return Extended(LiquidPressureDrop(w, s.modelLow, c2)) * Extended(kToKilo);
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
        const float n = Stored(Extended(h) + Extended(m) + Extended(l));
        if (!(n > 1))
            return Rating::Dropped;  // a single plate forms no channel
        const float aLow = s.modelLow.channelFlowArea;
        s.channelVelocity1 = singlePhaseVelocity(n, p, c1);
        s.channelVelocity2 = singlePhaseVelocity(n, p, c2);
        const PerClass count{l, m, h};
        const PerClass channels{ChannelsPerPass(l, p), ChannelsPerPass(m, p), ChannelsPerPass(h, p)};
        const auto divide = [&](FlowDivisions& divisions, const CircuitState& c, float velocity) {
            FlowDivisionTable& table = divisions.table(n, singlePhaseBase(velocity));
            return std::pair{&table,
                             table.divide(c.massFlowPerUnit, channels, aLow, c.liquidDensity, singlePhaseDrop(c, p))};
        };
        const auto [t1, d1] = divide(divisions1, c1, s.channelVelocity1);
        if (!distributed(d1.distribution))
            return Rating::Failed;
        const auto [t2, d2] = divide(divisions2, c2, s.channelVelocity2);
        if (!distributed(d2.distribution))
            return Rating::Failed;
        const PerClass& w1 = d1.distribution.velocity;
        const PerClass& w2 = d2.distribution.velocity;
        s.pressureDrop1 = t1->remembered(d1.state, kDropSlot, [&] { return singlePhasePackDrop(w1, c1, p); });
        s.pressureDrop2 = t2->remembered(d2.state, kDropSlot, [&] { return singlePhasePackDrop(w2, c2, p); });
        if (!(s.pressureDrop1 < max1) || !(s.pressureDrop2 < max2))
            return Rating::Dropped;
        PerClass k;
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            if (count[x] == 0)
                continue;
            const auto slot = static_cast<std::size_t>(x);
            const float h1 = t1->remembered(d1.state, slot, [&] { return film(w1, x, c1); });
            const float h2 = t2->remembered(d2.state, slot, [&] { return film(w2, x, c2); });
            k[x] = Stored(1 / (1 / Extended(h1) + 1 / Extended(h2) + Extended(rf) + Extended(rw)));
        }
        s.kFouled = weighted({{k.low, l}, {k.high, h}, {k.medium, m}}, n);
        s.kClean = Stored(1 / (1 / Extended(s.kFouled) - Extended(rf)));
        s.portVelocity1 = port1;
        s.portVelocity2 = port2;
        s.exchangeArea = Stored((Extended(n) - 2) * Extended(s.modelLow.plateArea));
        const float factor = EqualPassFactor(n, p);
        s.deltaTCorrection = factor;
        // Odd-count rule: while the pack fills the passes exactly, one plate
        // more in the first class that has more than one.
        const auto sharesOut = [&] {
            return IsWhole(Stored((Extended(h) + Extended(m) + Extended(l)) / (2 * Extended(p))));
        };
        if (sharesOut() && l > 1)
            l = Stored(Extended(l) + 1);
        if (sharesOut() && m > 1)
            m = Stored(Extended(m) + 1);
        if (sharesOut() && h > 1)
            h = Stored(Extended(h) + 1);
        s.requiredArea = Stored(Extended(qu) * 1000 / (Extended(lmtd) * Extended(factor) * Extended(s.kFouled)));
        s.margin = Stored((Extended(s.exchangeArea) / Extended(s.requiredArea) - 1) * 100);
        return Rating::Rated;
    }

    DesignResult singlePhaseMixedPacks()
    {
        float nmin = 0;
        if (!singlePhaseMinimumCount(nmin))
            return result;
        BestMix best;
        std::vector<SearchPass> searched;
        // The pressure drops of the divisions scale with the passes.
        const auto prepare = [&](const SearchPass& q) {
            divisions1.reset({PlateClass::Medium, PlateClass::High});
            divisions2.reset({PlateClass::Medium, PlateClass::High});
            const float p = q.passes;
            linePasses = p;
            reachable.reset(
                Extended(nmax), [this, p](Extended na, Extended nb) { return singlePhaseBlockCannot(na, nb, p); },
                [this] { return mayTryBound(); });
            curvesTaken = false;
        };
        const auto rateOf = [&](const SearchPass& q) {
            const float p = q.passes;
            return [this, p](float& h, float& m, float& l) { return rateSinglePhaseMix(h, m, l, p); };
        };
        for (int pass = 1; pass <= kMostPasses; ++pass) {
            const float p = static_cast<float>(pass);
            const float np = Stored((Extended(nmin) - 1) * Extended(p) + 1);
            if (np > nmax || (best.area != 0 && best.total() < Extended(np)))
                break;  // this pass count and all above it
            const SearchPass q{p, np, Stored(2 * Extended(p))};
            searched.push_back(q);
            prepare(q);
            if (!searchClassMixes(q.start, q.step, p, best, rateOf(q)))
                return result;
        }
        if (best.area == 0 && result.endedByProof)
            replayLastPacks(searched, rateOf, prepare, [&](const SearchPass& q, Extended leastHigh) {
                return everyPackDropped(q, leastHigh);
            });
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
    bool zonesTaken = false, zonesOk = false;
    bool exhaustive = false;  // rate every pack the loops reach, without the bound
    bool boundFromFirstPack = false;
    Reachable reachable;      // the totals of the running mixed search
    std::unordered_map<std::uint64_t, FilmSolution> films;  // the coarse film searches of this design
    std::vector<float> filmSteps;  // the film temperature differences of the coarse search
    bool filmStepsTaken = false, filmStepsValid = false;
    CircuitCurves curves1, curves2;  // the running search's pressure-drop curves
    bool curvesTaken = false;
    float linePasses = 1;                // the passes of the running mixed search
    std::int64_t lineParts = 0;          // parts the line proofs have weighed in this design
    std::int64_t linePacksSettled = 0;   // packs left in the lines they settled
    std::int64_t boundParts = 0;  // parts of splits the bound has weighed in this design
    const PlateModel* slot1 = nullptr;
    const PlateModel* slot2 = nullptr;
    CondensateProperties condensate;
    CondensateFactors condensateFactors;  // taken with the condensate
    float plateArea = 0, nmax = 0;
    float lmtd = 0, rw = 0, rf = 0, mt = 0, qu = 0, max1 = 0, max2 = 0;
    float lm1 = 0, lm2 = 0, port1 = 0, port2 = 0;
};

}  // namespace

DesignResult RunDesign(SelectionCase& s, bool wideOnCircuit1, ReferenceData& data, Dialogs& dialogs,
                       const std::function<void(SelectionCase&)>& beforeCheck, MixedSearch search)
{
    return Designer(s, wideOnCircuit1, data, dialogs, beforeCheck, search).run();
}

}  // namespace kordel
