/*
 * Rates an entered plate pack and writes the figures into the selection case, with a CheckResult
 * for the caller. A Checker made for one call clears the old results, refuses unusable input, then
 * takes one of four paths, chosen by a mixed or uniform pack and by vapour or liquid entering
 * circuit 1. Preparation has to come first, because the paths divide by values it has tested and
 * read the property tables, mean temperatures and resistances it leaves in members. The paths
 * leave coefficients, velocities, pressure drops and the correction factor in the case, and one
 * common last step turns these into areas and margin. A failing step shows its message and returns
 * false, which ends the run with done still false.
 */
#include "selection/Check.h"

#include "common/Messages.h"
#include "selection/Condensing.h"
#include "selection/DeltaTCorrection.h"
#include "selection/PlateLimits.h"
#include "thermal/Correlations.h"
#include "thermal/MixedPack.h"
#include "thermal/PackFormulas.h"
#include "thermal/Precision.h"
#include "thermal/PropertyTable.h"

#include <cmath>

namespace kordel {

namespace {

constexpr float kStep = 0.01f;        // tolerance of the wall iteration and the K test, W/(㎡·℃)
constexpr double kViscosityExponent = 0.14;
// Bounds the wall iteration: a K that still moves by more than kStep after this many rounds ends
// the check with a message instead of looping on.
constexpr int kMaxWallIterations = 10000;

constexpr auto& finite = IsFinite;

// The wall-viscosity factor (μ/μw)^0.14, μ the fluid's viscosity and μw
// its viscosity at the wall temperature, both in cP: the check's own step,
// which multiplies the film coefficients of the correlations (they leave it
// out) once the wall temperatures are known.
float viscosityCorrection(float mu, float muWall)
{
    // Equal viscosities give 1. A wall liquid twice as viscous as the bulk gives 0.5^0.14, about
    // 0.91, and one half as viscous gives 2^0.14, about 1.10. Callers pass wall values that
    // wallViscosity has found positive and finite.
    return Stored(std::pow(Extended(mu) / Extended(muWall), Extended(kViscosityExponent)));
}

// Serves a single run: the out-of-range flag, the iteration maxima and the result start from their
// initializers and are not reset by run(), so a second run on the same object would inherit them.
class Checker {
public:
    // Keeps references, so the case, reference data and dialogs must outlive the object. The case
    // is both input and output.
    Checker(SelectionCase& c, bool wide1, ReferenceData& rd, Dialogs& d)
        : s(c), wideOnCircuit1(wide1), data(rd), dialogs(d)
    {
    }

    // The order matters: the model is loaded before its data are tested, tables and mean
    // temperatures come before the paths that read them, and usable() sets lmtd, rw, rf and the
    // plate slots as well as testing the input.
    CheckResult run()
    {
        const HeatBalanceCase& hb = s.heatBalance;
        // Taken afresh from the heat balance in each run, because the condensing paths end by
        // storing F times the difference in this field; without this the factor would be applied
        // again on the next check. iterateWall reads this field.
        s.lmtd = hb.lmtd;
        const std::vector<PlateModel> rows = ModelRows(data, s.modelName, hb.companyName);
        // Stored before the first refusal, so a refused check still hands these controls back to
        // the caller.
        result.controls = LoadPlateModel(s, rows);
        // Cleared ahead of the refusals, so that a check stopped early leaves zeros and not the
        // figures of a previous run.
        s.channelVelocity1 = s.channelVelocity2 = 0;
        s.portVelocity1 = s.portVelocity2 = 0;
        s.kClean = s.kFouled = 0;
        s.requiredArea = s.exchangeArea = 0;
        s.pressureDrop1 = s.pressureDrop2 = 0;
        s.margin = 0;
        // A plate row no physical plate can have: refused before anything is rated.
        if (const auto implausible = ImplausiblePlateData(rows, s.modelName))
            return refuse(implausible->c_str());
        if (s.modelName.empty())
            return refuse(msg::kSelectModel);
        if (s.plateMaterial.empty())
            return refuse(msg::kSelectPlateMaterial);
        if (s.gasketMaterial.empty())
            return refuse(msg::kSelectGasketMaterial);
        if (s.passes1 < 1 || s.passes2 < 1)
            return refuse(msg::kEnterPasses);
        buildTables();
        // The plain mean of inlet and outlet, 80 for 90 and 70, stands for the bulk of the stream
        // when the wall temperatures are worked out.
        tm1 = Stored((Extended(hb.inletTemp1) + Extended(hb.outletTemp1)) * 0.5L);
        tm2 = Stored((Extended(hb.outletTemp2) + Extended(hb.inletTemp2)) * 0.5L);
        if (!CheckArrangementRules(s, dialogs))
            return result;
        // A failed test has already shown its message through fail(), so the result goes back as
        // it is, with done false from its initializer.
        if (!usable())
            return result;
        // The phase and the arrangement together pick the path. Wide-narrow and medium-only packs
        // share the pack methods, since selectSlots hides which plate serves which circuit.
        const bool condensing = s.circuit1.inletPhase == kPhaseCodeGas;
        bool ok = false;
        if (s.arrangementType == HighLow)
            ok = condensing ? condensingMixed() : singlePhaseMixed();
        else
            ok = condensing ? condensingPack() : singlePhasePack();
        if (!ok)
            return result;
        return commonResults();
    }

private:
    // Ends the run from a method that returns a CheckResult; fail() is its counterpart for the
    // steps that return bool. A step that used both would show two messages.
    CheckResult refuse(const char* text)
    {
        dialogs.warn(kWarningCaption, text);
        result.done = false;
        return result;
    }
    bool fail(const char* text)
    {
        dialogs.warn(kWarningCaption, text);
        return false;
    }

    // ---- Preparation -------------------------------------------------------------

    void buildTables()
    {
        // One query fetches the samples of both media, and LoadSamples then picks out the liquid
        // rows of each by name. Both tables are sorted by temperature before the first
        // interpolation in them.
        const auto rows = data.mediumSamplesNamed({s.heatBalance.mediumName1, s.heatBalance.mediumName2}).rows;
        LoadSamples(rows, s.heatBalance.mediumName1, kPhaseLiquid, table1);
        LoadSamples(rows, s.heatBalance.mediumName2, kPhaseLiquid, table2);
        SortByTemperature(table1);
        SortByTemperature(table2);
    }

    // The plate count N of the whole pack: 20 low, 30 medium and 10 high plates give 60. The other
    // arrangements keep their full count in the medium field.
    float plates() const
    {
        return s.arrangementType == HighLow
            ? Stored(Extended(s.plateCountLow) + Extended(s.plateCountMedium) + Extended(s.plateCountHigh))
            : s.plateCountMedium;
    }

    // Inputs the formulas divide by: a duty or a plate row without them
    // cannot be rated, and is refused with the reason.
    bool usable()
    {
        // Besides testing, this fills lmtd, rw, rf and, for packs that are not mixed, the slots,
        // so it has to succeed before a rating path is entered.
        const HeatBalanceCase& hb = s.heatBalance;
        lmtd = hb.lmtd;
        // Wall resistance as it is added to 1/h: a thickness of 0.5 and a conductivity of 16 give
        // 0.5 / 16000 = 0.00003125. A zero conductivity makes this non-finite here and is refused
        // by the plate material test below, before rw is used.
        rw = Stored(Extended(s.plateThickness) / (Extended(s.materials.plateConductivity) * 1000));
        rf = Stored(Extended(hb.foulingFactor2) + Extended(hb.foulingFactor1));
        // Written as !(x > 0) and not x <= 0, because a NaN compares false either way and must be
        // refused too; the finite test adds infinity.
        if (!(lmtd > 0) || !finite(lmtd))
            return fail(msg::kNoTemperatureDifference);
        // The condensing formulas divide by N − 1, so a single plate has to be stopped here.
        if (!(plates() > 1))
            return fail(msg::kTooFewPlates);
        if (!(s.materials.plateConductivity > 0) || !finite(rw))
            return fail(msg::kInvalidPlateMaterial);
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        // The unit's heat load belongs in the list although it is no divisor at first sight: the
        // required area is proportional to it, and the margin divides by that area.
        if (!AllPositive({c1.massFlowPerUnit, c1.liquidDensity, c1.liquidViscosity, c1.liquidConductivity, c1.liquidCp,
                          c2.massFlowPerUnit, c2.liquidDensity, c2.liquidViscosity, c2.liquidConductivity, c2.liquidCp,
                          c1.heatLoadPerUnit}))
            return fail(msg::kInvalidProperties);
        // Vapour and condensate values are demanded only when vapour enters circuit 1, so a liquid
        // duty may leave them empty.
        if (c1.inletPhase == kPhaseCodeGas &&
            !AllPositive({c1.gasDensity, c1.gasViscosity, hb.condensateViscosity1, hb.condensateConductivity1,
                          hb.condensateDensity1, hb.condensateSpecificHeat1, hb.latentHeat1}))
            return fail(msg::kInvalidProperties);
        const auto plateUsable = [](const PlateModel& m) {
            return m.channelFlowArea > 0 && m.equivalentDiameter > 0;
        };
        // Low and medium plates must be usable even at a count of zero, while the high plate is
        // tested only when the pack has some.
        if (s.arrangementType == HighLow) {
            // The pack's velocities and ports are those of the 中 plate, its
            // flow division runs on the 低 plate's flow area.
            if (!plateUsable(s.modelLow) || !plateUsable(s.modelMedium) || !(s.modelMedium.nozzleDiameter1 > 0) ||
                !(s.modelMedium.nozzleDiameter2 > 0) || (s.plateCountHigh > 0 && !plateUsable(s.modelHigh)))
                return fail(msg::kIncompletePlateData);
        } else {
            // The slots are null until this call, so it must precede the tests that dereference
            // them. A mixed pack leaves them null, and its two paths go through slotOf or the
            // models directly.
            selectSlots();
            if (!plateUsable(*slot1) || !plateUsable(*slot2) || !(slot1->nozzleDiameter1 > 0) ||
                !(slot2->nozzleDiameter2 > 0))
                return fail(msg::kIncompletePlateData);
        }
        return true;
    }

    // Points each circuit at the plate whose channels it flows through. The pointers lead into the
    // case's own models, so those must stay in place during the run.
    void selectSlots()
    {
        if (s.arrangementType == WideNarrow) {
            slot1 = wideOnCircuit1 ? &s.modelWide : &s.modelNarrow;
            slot2 = wideOnCircuit1 ? &s.modelNarrow : &s.modelWide;
        } else {
            slot1 = slot2 = &s.modelMedium;
        }
    }

    // ---- The wall temperatures and the viscosity correction --------------------

    struct Wall {
        float k = 0;       // fouled coefficient after the iteration
        float h1c = 0;     // corrected film coefficients
        float h2c = 0;
        // The initial 1 means uncorrected; the mixed pack averages it in for a class whose
        // iteration was skipped.
        float c1 = 1, c2 = 1;
        // Lets singlePhasePack tell factors that were worked out from the initial 1.
        bool iterated = false;
    };

    // Clears ok on a bad value but never sets it, so two lookups can share one flag and one test.
    // A temperature outside the table of circuit 2 is noted for a warning at the end, and the
    // value is still used if it is positive and finite.
    float wallViscosity(const PropertyTable& t, float tw, bool circuit2, bool& ok)
    {
        const Interpolated v = InterpolateAt(t, tw);
        if (circuit2 && v.outOfRange)
            wallOutOfRange2 = true;
        if (!(v.value > 0) || !finite(v.value))
            ok = false;
        return v.value;
    }

    // The wall-temperature iteration of a single-phase channel pair, entered
    // only when the first K exceeds 0.01.
    bool iterateWall(float h1, float h2, float k, Wall& w)
    {
        // Starts from the uncorrected coefficients, which also serve as the answer when K is too
        // small to iterate.
        w.k = k;
        w.h1c = h1;
        w.h2c = h2;
        if (!(std::fabs(k) > kStep))
            return true;
        w.iterated = true;
        const HeatBalanceCase& hb = s.heatBalance;
        for (int i = 0;; ++i) {
            if (i >= kMaxWallIterations)
                return fail(msg::kWallIterationDiverges);
            // Keeps the largest round count over all calls, as a mixed pack iterates once per
            // plate class.
            result.wallIterations = std::max<std::int64_t>(result.wallIterations, i + 1);
            const float kPrev = w.k;
            // Heat flux through the wall. With K = 3000 and a difference of 10 it is 30000, and a
            // film coefficient of 10000 on circuit 1 then puts that wall surface 3 ℃ below the
            // mean temperature of 80, at 77.
            const float q = Stored(Extended(w.k) * Extended(s.lmtd));
            // Heat passes from circuit 1 to circuit 2, so this wall surface lies below its stream
            // and the other above. Both use the film coefficients corrected in the previous round.
            const float tw1 = Stored(Extended(tm1) - Extended(q) / Extended(w.h1c));
            const float tw2 = Stored(Extended(tm2) + Extended(q) / Extended(w.h2c));
            bool ok = true;
            const float muw1 = wallViscosity(table1, tw1, false, ok);
            const float muw2 = wallViscosity(table2, tw2, true, ok);
            if (!ok)
                return fail(msg::kWallViscosityInvalid);
            w.c1 = viscosityCorrection(hb.liquidViscosity1, muw1);
            w.c2 = viscosityCorrection(hb.liquidViscosity2, muw2);
            // The factor multiplies the original h1, not the h1c of the last round; otherwise the
            // corrections would compound from round to round and not settle.
            w.h1c = Stored(Extended(w.c1) * Extended(h1));
            w.h2c = Stored(Extended(w.c2) * Extended(h2));
            w.k = Stored(1 / (1 / Extended(w.h2c) + 1 / Extended(w.h1c) + Extended(rf) + Extended(rw)));
            // A NaN would fail the tolerance test in every later round and run on to the cap, so
            // it is caught here with its own message.
            if (!finite(w.k))
                return fail(msg::kResultNotANumber);
            if (std::fabs(Extended(w.k) - Extended(kPrev)) <= Extended(kStep))
                return true;
        }
    }

    // ---- Single-phase pack of one class --------------------------------------------

    bool singlePhasePack()
    {
        // Rates one uniform pack: velocities first, then drops and film coefficients from them,
        // then K from the films, fouling and wall in series, refined by iterateWall.
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const float n = s.plateCountMedium;
        const float w1 = ChannelVelocity(s.passes1, c1.massFlowPerUnit, n, slot1->channelFlowArea, c1.liquidDensity);
        const float w2 = ChannelVelocity(s.passes2, c2.massFlowPerUnit, n, slot2->channelFlowArea, c2.liquidDensity);
        s.channelVelocity1 = w1;
        s.channelVelocity2 = w2;
        // LiquidPressureDrop is taken for one pass, so the passes multiply it; kToKilo then scales
        // the stored figure.
        s.pressureDrop1 =
            Stored(Extended(LiquidPressureDrop(w1, *slot1, c1)) * Extended(s.passes1) * Extended(kToKilo));
        s.pressureDrop2 =
            Stored(Extended(LiquidPressureDrop(w2, *slot2, c2)) * Extended(s.passes2) * Extended(kToKilo));
        s.portVelocity1 = PortVelocity(c1.massFlowPerUnit, slot1->nozzleDiameter1, c1.liquidDensity);
        s.portVelocity2 = PortVelocity(c2.massFlowPerUnit, slot2->nozzleDiameter2, c2.liquidDensity);
        const float h1 = FilmCoefficient(w1, *slot1, c1);
        const float h2 = FilmCoefficient(w2, *slot2, c2);
        const float k = Stored(1 / (1 / Extended(h2) + 1 / Extended(h1) + Extended(rf) + Extended(rw)));
        s.kFouled = k;
        Wall wall;
        if (!iterateWall(h1, h2, k, wall))
            return false;
        // When the iteration was skipped, the two factors keep the values the case already held.
        if (wall.iterated) {
            s.propertyCorrection1 = wall.c1;
            s.propertyCorrection2 = wall.c2;
        }
        s.kFouled = wall.k;
        // Uses the film coefficients corrected at the fouled pack's wall temperatures and leaves
        // out rf alone; the walls are not iterated again for the clean pack.
        s.kClean = Stored(1 / (1 / Extended(wall.h1c) + 1 / Extended(wall.h2c) + Extended(rw)));
        s.lmtd = lmtd;
        // In this arrangement the warning replaces the call that works out F, so commonResults
        // goes on with the F in the case and refuses it if it is not positive.
        if (s.arrangementType == WideNarrow && !wideOnCircuit1 && s.passes1 != s.passes2)
            dialogs.warn(kWarningCaption, msg::kInletsSameSide);
        else
            DeltaTCorrection(s, dialogs);
        return true;
    }

    // ---- Condensing zones ----------------------------------------------------------

    // LM1 of the condensing zone and LM2 of the subcooling zone.
    bool zones()
    {
        // Has to succeed before the film solution and the zone areas, which use lm1 and lm2, the
        // latter as divisors.
        const CondensingZones z = CondensingZoneDifferences(s.heatBalance);
        if (!z.valid)
            return fail(msg::kInvalidZones);
        lm1 = z.lm1;
        lm2 = z.lm2;
        return true;
    }

    // ---- Condensing pack of one class ----------------------------------------------

    bool condensingPack()
    {
        const HeatBalanceCase& hb = s.heatBalance;
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const float n = s.plateCountMedium;
        const float g1 = c1.massFlowPerUnit;
        const float a1 = slot1->channelFlowArea;
        // Vapour velocity in (N − 1)/2 channels, with 3600 turning an hourly flow into one per
        // second: a flow of 3600 through 101 plates of area 0.001 at density 1 gives 20.
        s.channelVelocity1 =
            Stored(2 * Extended(g1) / ((Extended(n) - 1) * Extended(a1) * Extended(c1.gasDensity) * 3600));
        const float w2 = ChannelVelocity(s.passes2, c2.massFlowPerUnit, n, slot2->channelFlowArea, c2.liquidDensity);
        s.channelVelocity2 = w2;
        // Here the flow is spread over N − 1 without the factor 2, so wg is half of the stored
        // channel velocity. The subcooling film below doubles wl to get back to the real channels.
        const float wl = Stored(Extended(g1) / ((Extended(n) - 1) * Extended(c1.liquidDensity) * Extended(a1) * 3600));
        const float wg = Stored(Extended(g1) / ((Extended(n) - 1) * Extended(c1.gasDensity) * Extended(a1) * 3600));
        // Reynolds number of the flow taken wholly as liquid. The 1000 offsets the viscosity in
        // cP: 0.1 · 1000 · 0.006 · 1000 / 0.3 = 2000.
        const float rel = Stored(Extended(wl) * Extended(c1.liquidDensity) * Extended(slot1->equivalentDiameter) *
                                 1000 / Extended(hb.liquidViscosity1));
        s.pressureDrop1 = TwoPhasePressureDrop(wl, wg, *slot1, c1);
        s.pressureDrop2 =
            Stored(Extended(LiquidPressureDrop(w2, *slot2, c2)) * Extended(s.passes2) * Extended(kToKilo));
        if (!zones())
            return false;
        const float h2 = FilmCoefficient(w2, *slot2, c2);
        // The resistance handed over is everything beyond the condensate film: the cold film,
        // fouling and wall. The solution gives both the temperature difference across the film and
        // its coefficient.
        const FilmSolution film =
            SolveFilmTemperatureDifference(lm1, Stored(1 / Extended(h2) + Extended(rf) + Extended(rw)), rel,
                                           slot1->equivalentDiameter, CondensateOf(s), FilmStep::Fine);
        if (!film.valid)
            return fail(msg::kInvalidZones);
        const float hs = FilmCoefficient(Stored(2 * Extended(wl)), *slot1, c1);
        const float tw1 = Stored(Extended(hb.saturationTemp1) - Extended(film.filmTemperatureDifference));
        // The flux through the condensate film must also pass the cold film: 10000 · 3 / 15000
        // lifts this wall 2 ℃ above the mean of circuit 2. This path corrects once and does not
        // iterate.
        const float tw2 = Stored(
            Extended(tm2) + Extended(film.filmCoefficient) * Extended(film.filmTemperatureDifference) / Extended(h2));
        bool ok = true;
        const float muw1 = wallViscosity(table1, tw1, false, ok);
        const float muw2 = wallViscosity(table2, tw2, true, ok);
        if (!ok)
            return fail(msg::kWallViscosityInvalid);
        const float cc1 = viscosityCorrection(hb.condensateViscosity1, muw1);
        const float cc2 = viscosityCorrection(hb.liquidViscosity2, muw2);
        s.propertyCorrection1 = cc1;
        s.propertyCorrection2 = cc2;
        const float hcCorrected = Stored(Extended(cc1) * Extended(film.filmCoefficient));
        const float h2Corrected = Stored(Extended(cc2) * Extended(h2));
        // The fouled call keeps its zones; the clean one repeats the sum without fouling and
        // passes null so as not to overwrite them. The subcooling coefficient hs enters both
        // without a viscosity factor.
        s.kFouled = zoneCoefficient(hcCorrected, h2Corrected, hs, rf, &result.zones);
        s.kClean = zoneCoefficient(hcCorrected, h2Corrected, hs, 0, nullptr);
        s.portVelocity1 = PortVelocity(g1, slot1->nozzleDiameter1, c1.gasDensity);
        s.portVelocity2 = PortVelocity(c2.massFlowPerUnit, slot2->nozzleDiameter2, c2.liquidDensity);
        DeltaTCorrection(s, dialogs);
        // Needs the F that the call above leaves in the case. The member lmtd stays uncorrected,
        // because commonResults multiplies it by F itself.
        s.lmtd = Stored(Extended(s.deltaTCorrection) * Extended(lmtd));
        return true;
    }

    // The coefficient of a condensing pack from its two zones: the areas of
    // the condensing and the subcooling zone at their own coefficients and
    // mean differences, referred to the whole load and the LMTD. The zones
    // of the fouled pack are kept for the temperature profile.
    float zoneCoefficient(float hc, float h2, float hs, float fouling, CheckedZones* keep) const
    {
        const HeatBalanceCase& hb = s.heatBalance;
        const float uc = Stored(1 / (1 / Extended(hc) + 1 / Extended(h2) + Extended(fouling) + Extended(rw)));
        // A load of 900 kW at lm1 = 30 and a coefficient of 3000 needs 900000 / 90000 = 10 ㎡. The
        // remaining 100 kW at lm2 = 20 and a coefficient of 1000 needs 5 ㎡.
        const float ac = Stored(Extended(hb.condensingLoad1) * 1000 / (Extended(lm1) * Extended(uc)));
        const float us = Stored(1 / (1 / Extended(h2) + 1 / Extended(hs) + Extended(fouling) + Extended(rw)));
        const float as =
            Stored((Extended(hb.heatLoad) - Extended(hb.condensingLoad1)) * 1000 / (Extended(us) * Extended(lm2)));
        if (keep)
            *keep = zonesOf(ac, as);
        return areasCoefficient(ac, as);
    }

    CheckedZones zonesOf(float ac, float as) const
    {
        // Sets the condensing flag, which the single-phase paths leave false in the result.
        CheckedZones z;
        z.condensing = true;
        z.condensingArea = ac;
        z.subcoolingArea = as;
        z.lm1 = lm1;
        z.lm2 = lm2;
        return z;
    }

    float areasCoefficient(float ac, float as) const
    {
        // Turns both areas into one coefficient over the whole duty: 1000 kW over 10 + 5 ㎡ at an
        // LMTD of 25 gives 1000000 / 375, about 2667.
        return Stored(Extended(s.heatBalance.heatLoad) * 1000 / ((Extended(as) + Extended(ac)) * Extended(lmtd)));
    }

    // ---- Mixed packs -------------------------------------------------------------------

    const PlateModel& slotOf(PlateClass x) const
    {
        return x == PlateClass::Low ? s.modelLow : x == PlateClass::Medium ? s.modelMedium : s.modelHigh;
    }

    PerClass counts() const { return {s.plateCountLow, s.plateCountMedium, s.plateCountHigh}; }

    bool distributed(const Distribution& d)
    {
        // Recorded before the status is looked at, so a distribution that failed counts towards
        // the maximum too.
        result.distributionSteps = std::max(result.distributionSteps, d.steps);
        if (d.status == DistributeStatus::NoChannels)
            return fail(msg::kNoChannelsForFlow);
        if (d.status == DistributeStatus::Diverges)
            return fail(msg::kFlowDistributionDiverges);
        return true;
    }

    // Weighted by plate count; a class without plates adds nothing.
    float weighted(std::initializer_list<std::pair<float, float>> valueAndCount, float n) const
    {
        // 20 plates at 3000 and 10 at 2000 give 80000 / 30, about 2667. Skipping a zero count
        // matters because zero times a non-finite value would be NaN. The sum runs in the order
        // listed, which can affect its last digits.
        Extended sum = 0;
        for (const auto& [value, count] : valueAndCount)
            if (count != 0)
                sum += Extended(value) * Extended(count);
        return Stored(sum / Extended(n));
    }

    // Splits one liquid circuit among the plate classes. The callback gives DistributeFlow the
    // drop of a class over all passes at a trial velocity, in the same form as the drops stored in
    // the case.
    Distribution distributeLiquid(const CircuitState& c, float passes, float base, std::array<PlateClass, 2> order)
    {
        const PerClass n = counts();
        const PerClass channels{ChannelsPerPass(n.low, passes), ChannelsPerPass(n.medium, passes),
                                ChannelsPerPass(n.high, passes)};
        return DistributeFlow(
            c.massFlowPerUnit, base, channels, s.modelLow.channelFlowArea, c.liquidDensity,
            [&](float w, PlateClass x) {
                return Stored(Extended(LiquidPressureDrop(w, slotOf(x), c)) * Extended(passes) * Extended(kToKilo));
            },
            order);
    }

    // Finds the velocity of each class on both circuits, rates the classes present like small
    // packs of their own, and averages their coefficients by plate count.
    bool singlePhaseMixed()
    {
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const float n = plates();
        const PerClass count = counts();
        // A nominal velocity, as if the whole pack were medium plates; a tenth of it is the base
        // velocity of the distribution.
        s.channelVelocity1 =
            ChannelVelocity(s.passes1, c1.massFlowPerUnit, n, s.modelMedium.channelFlowArea, c1.liquidDensity);
        s.channelVelocity2 =
            ChannelVelocity(s.passes2, c2.massFlowPerUnit, n, s.modelMedium.channelFlowArea, c2.liquidDensity);
        const std::array<PlateClass, 2> order{PlateClass::Medium, PlateClass::High};
        const Distribution d1 = distributeLiquid(c1, s.passes1, Stored(0.1L * Extended(s.channelVelocity1)), order);
        if (!distributed(d1))
            return false;
        const Distribution d2 = distributeLiquid(c2, s.passes2, Stored(0.1L * Extended(s.channelVelocity2)), order);
        if (!distributed(d2))
            return false;
        // The low class stands for the pack in both liquid drops here, whereas condensingMixed
        // takes the medium class.
        s.pressureDrop1 = Stored(Extended(LiquidPressureDrop(d1.velocity.low, s.modelLow, c1)) * Extended(s.passes1) *
                                 Extended(kToKilo));
        s.pressureDrop2 = Stored(Extended(LiquidPressureDrop(d2.velocity.low, s.modelLow, c2)) * Extended(s.passes2) *
                                 Extended(kToKilo));
        PerClass k, cor1, cor2;
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            if (count[x] == 0)
                continue;
            const float h1 = FilmCoefficient(d1.velocity[x], slotOf(x), c1);
            const float h2 = FilmCoefficient(d2.velocity[x], slotOf(x), c2);
            const float k0 = Stored(1 / (1 / Extended(h1) + 1 / Extended(h2) + Extended(rf) + Extended(rw)));
            Wall wall;
            if (!iterateWall(h1, h2, k0, wall))
                return false;
            k[x] = wall.k;
            // A class whose first K skips the iteration has no wall
            // viscosities: it counts as uncorrected.
            cor1[x] = wall.c1;
            cor2[x] = wall.c2;
        }
        s.propertyCorrection1 =
            weighted({{cor1.high, count.high}, {cor1.medium, count.medium}, {cor1.low, count.low}}, n);
        s.propertyCorrection2 =
            weighted({{cor2.medium, count.medium}, {cor2.low, count.low}, {cor2.high, count.high}}, n);
        s.kFouled = weighted({{k.high, count.high}, {k.low, count.low}, {k.medium, count.medium}}, n);
        // Takes the fouling back out of the averaged coefficient: K = 2500 with rf = 0.0001 gives
        // 1 / (0.0004 − 0.0001), about 3333. Each class K contains rf, which keeps the difference
        // positive.
        s.kClean = Stored(1 / (1 / Extended(s.kFouled) - Extended(rf)));
        s.lmtd = lmtd;
        s.portVelocity1 = PortVelocity(c1.massFlowPerUnit, s.modelMedium.nozzleDiameter1, c1.liquidDensity);
        s.portVelocity2 = PortVelocity(c2.massFlowPerUnit, s.modelMedium.nozzleDiameter2, c2.liquidDensity);
        DeltaTCorrection(s, dialogs);
        return true;
    }

    // Distributes the cold liquid and then the condensing stream, solves the film for each class
    // present, and sizes the two zones once from averaged coefficients.
    bool condensingMixed()
    {
        const CircuitState& c1 = s.circuit1;
        const CircuitState& c2 = s.circuit2;
        const HeatBalanceCase& hb = s.heatBalance;
        const float n = plates();
        const PerClass count = counts();
        const float rho1 = c1.liquidDensity;
        const float rhoV = c1.gasDensity;
        s.channelVelocity1 =
            Stored(2 * Extended(c1.massFlowPerUnit) /
                   ((Extended(n) - 1) * Extended(s.modelMedium.channelFlowArea) * Extended(rhoV) * 3600));
        s.channelVelocity2 =
            ChannelVelocity(s.passes2, c2.massFlowPerUnit, n, s.modelMedium.channelFlowArea, c2.liquidDensity);
        // High comes before medium here, the reverse of the single-phase order, and both
        // distributions of this method use it.
        const std::array<PlateClass, 2> order{PlateClass::High, PlateClass::Medium};
        const Distribution d2 = distributeLiquid(c2, s.passes2, Stored(0.1L * Extended(s.channelVelocity2)), order);
        if (!distributed(d2))
            return false;
        // Circuit 1 on liquid-equivalent velocities, one channel in two.
        const PerClass channels1{Stored(std::floor(Extended(count.low) * 0.5L)),
                                 Stored(std::floor(Extended(count.medium) * 0.5L)),
                                 Stored(std::floor(Extended(count.high) * 0.5L))};
        // The density ratio turns the vapour velocity into that of the same mass as liquid, and
        // the 10 takes a tenth of it as the base: 20 · 1 / (10 · 950) is about 0.0021.
        const float base1 = Stored(Extended(s.channelVelocity1) * Extended(rhoV) / (10 * Extended(rho1)));
        const Distribution d1 = DistributeFlow(
            c1.massFlowPerUnit, base1, channels1, s.modelLow.channelFlowArea, rho1,
            [&](float w, PlateClass x) {
                // DistributeFlow works with liquid velocities, so the vapour velocity of the same
                // mass flow is rebuilt for the two-phase drop: 0.02 at a density ratio of 1000
                // gives 20.
                return TwoPhasePressureDrop(w, Stored(Extended(w) * Extended(rho1) / Extended(rhoV)), slotOf(x), c1);
            },
            order);
        if (!distributed(d1))
            return false;
        // The medium class represents circuit 1 in the stored drop and in the one Reynolds number
        // shared by all the film solutions below.
        const float w1m = d1.velocity.medium;
        s.pressureDrop1 =
            TwoPhasePressureDrop(w1m, Stored(Extended(w1m) * Extended(rho1) / Extended(rhoV)), s.modelMedium, c1);
        const float rel = Stored(Extended(w1m) * Extended(rho1) * Extended(s.modelMedium.equivalentDiameter) * 1000 /
                                 Extended(hb.liquidViscosity1));
        s.pressureDrop2 = Stored(Extended(LiquidPressureDrop(d2.velocity.medium, s.modelMedium, c2)) *
                                 Extended(s.passes2) * Extended(kToKilo));
        if (!zones())
            return false;
        PerClass h2;
        // Worked out for all three classes, but the loop below reads the entries of classes that
        // have plates.
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High})
            h2[x] = FilmCoefficient(d2.velocity[x], slotOf(x), c2);
        PerClass cor1, cor2, uc, us;
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            if (count[x] == 0)
                continue;
            const FilmSolution film =
                SolveFilmTemperatureDifference(lm1, Stored(1 / Extended(h2[x]) + Extended(rf) + Extended(rw)), rel,
                                               s.modelLow.equivalentDiameter, CondensateOf(s), FilmStep::Coarse);
            if (!film.valid)
                return fail(msg::kInvalidZones);
            const float hs = FilmCoefficient(Stored(2 * Extended(d1.velocity[x])), slotOf(x), c1);
            const float tw1 = Stored(Extended(hb.saturationTemp1) - Extended(film.filmTemperatureDifference));
            const float tw2 =
                Stored(Extended(tm2) +
                       Extended(film.filmCoefficient) * Extended(film.filmTemperatureDifference) / Extended(h2[x]));
            bool ok = true;
            const float muw1 = wallViscosity(table1, tw1, false, ok);
            const float muw2 = wallViscosity(table2, tw2, true, ok);
            if (!ok)
                return fail(msg::kWallViscosityInvalid);
            cor1[x] = viscosityCorrection(hb.condensateViscosity1, muw1);
            cor2[x] = viscosityCorrection(hb.liquidViscosity2, muw2);
            const float hcCorrected = Stored(Extended(cor1[x]) * Extended(film.filmCoefficient));
            const float h2Corrected = Stored(Extended(cor2[x]) * Extended(h2[x]));
            uc[x] = Stored(1 / (1 / Extended(hcCorrected) + 1 / Extended(h2Corrected) + Extended(rf) + Extended(rw)));
            us[x] = Stored(1 / (1 / Extended(hs) + 1 / Extended(h2Corrected) + Extended(rf) + Extended(rw)));
        }
        s.propertyCorrection1 =
            weighted({{cor1.high, count.high}, {cor1.medium, count.medium}, {cor1.low, count.low}}, n);
        s.propertyCorrection2 =
            weighted({{cor2.high, count.high}, {cor2.medium, count.medium}, {cor2.low, count.low}}, n);
        const float ucMean = weighted({{uc.high, count.high}, {uc.medium, count.medium}, {uc.low, count.low}}, n);
        // The coefficients are averaged first and the areas follow from the means, so the pack has
        // one condensing and one subcooling area, not a pair for each class.
        const float ac = Stored(Extended(hb.condensingLoad1) * 1000 / (Extended(lm1) * Extended(ucMean)));
        const float usMean = weighted({{us.high, count.high}, {us.medium, count.medium}, {us.low, count.low}}, n);
        const float as = Stored((Extended(hb.heatLoad) - Extended(hb.condensingLoad1)) * 1000 /
                                (Extended(lm2) * Extended(usMean)));
        s.kFouled = areasCoefficient(ac, as);
        result.zones = zonesOf(ac, as);
        s.kClean = Stored(1 / (1 / Extended(s.kFouled) - Extended(rf)));
        s.portVelocity1 = PortVelocity(c1.massFlowPerUnit, s.modelMedium.nozzleDiameter1, rhoV);
        s.portVelocity2 = PortVelocity(c2.massFlowPerUnit, s.modelMedium.nozzleDiameter2, c2.liquidDensity);
        DeltaTCorrection(s, dialogs);
        s.lmtd = Stored(Extended(s.deltaTCorrection) * Extended(lmtd));
        return true;
    }

    // ---- Common results --------------------------------------------------------------

    CheckResult commonResults()
    {
        const float f1 = s.deltaTCorrection;
        // F is 0 when the correction dialog of a new case is closed without OK; dividing by it
        // would make the required area infinite.
        if (!(f1 > 0) || !finite(f1))
            return refuse(msg::kNoCorrectionFactor);
        // Uses the member lmtd, not s.lmtd, which already contains F after a condensing path. A
        // load of 1000 kW, F = 0.942, a difference of 10 and K = 3000 need about 35.4 ㎡.
        s.requiredArea = Stored(Extended(s.circuit1.heatLoadPerUnit) * 1000 /
                                (Extended(f1) * Extended(lmtd) * Extended(s.kFouled)));
        // In a mixed pack the area comes from the class whose pressure drop was reported: medium
        // when condensing, low for liquid.
        const float plateArea = s.arrangementType == MediumOnly ? s.modelMedium.plateArea
                              : s.arrangementType == WideNarrow ? s.modelWide.plateArea
                              : s.circuit1.inletPhase == kPhaseCodeGas ? s.modelMedium.plateArea
                                                                        : s.modelLow.plateArea;
        // The two end plates have fluid on one side only and transfer no heat: 102 plates of 0.5 ㎡
        // give 50 ㎡.
        s.exchangeArea = Stored((Extended(plates()) - 2) * Extended(plateArea));
        // Surplus in percent, negative when the pack is too small: 40 ㎡ against 35.4 ㎡ gives about
        // 13.
        s.margin = Stored((Extended(s.exchangeArea) / Extended(s.requiredArea) - 1) * 100);
        // A last sweep for overflow and NaN. The figures are already in the case at this point, so
        // after a refusal it is done that tells whether they count.
        for (float v : {s.channelVelocity1, s.channelVelocity2, s.portVelocity1, s.portVelocity2, s.pressureDrop1,
                        s.pressureDrop2, s.kFouled, s.kClean, s.propertyCorrection1, s.propertyCorrection2, s.lmtd,
                        s.requiredArea, s.exchangeArea, s.margin})
            if (!finite(v))
                return refuse(msg::kResultNotANumber);
        // Held back until the sweep has passed, so a check refused in this method does not show
        // this warning as well.
        if (wallOutOfRange2)
            dialogs.warn(kWarningCaption, msg::kWallOutOfRange2);
        result.done = true;
        return result;
    }

    SelectionCase& s;
    bool wideOnCircuit1;
    ReferenceData& data;
    Dialogs& dialogs;
    CheckResult result;
    PropertyTable table1, table2;
    // Working values of the run: run() sets the mean temperatures, usable() the LMTD and the two
    // resistances, and zones() lm1 and lm2, which stay 0 on the single-phase paths.
    float tm1 = 0, tm2 = 0, lmtd = 0, rw = 0, rf = 0, lm1 = 0, lm2 = 0;
    const PlateModel* slot1 = nullptr;
    const PlateModel* slot2 = nullptr;
    bool wallOutOfRange2 = false;
};

}  // namespace

// Builds a new Checker for each call, so nothing but the case itself carries over from one check
// to the next.
CheckResult RunCheck(SelectionCase& s, bool wideOnCircuit1, ReferenceData& data, Dialogs& dialogs)
{
    return Checker(s, wideOnCircuit1, data, dialogs).run();
}

}  // namespace kordel
