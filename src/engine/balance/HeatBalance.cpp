/*
 * Solves the two quantities left open in a balance between a hot circuit 1 and a cold circuit 2,
 * working directly on the caller's record. If one circuit is fully given, its flow and
 * temperatures first yield the heat load; otherwise the load in the record is used. That load then
 * fixes the missing outlet temperature or flow of circuit 2, and after it that of circuit 1.
 * Stages communicate through record fields, so their order matters: each reads loads and
 * properties that earlier steps wrote. The first failed check shows a message and stops the run,
 * and a run that passes all checks ends with the log-mean temperature difference.
 */
#include "balance/HeatBalance.h"

#include "common/Display.h"
#include "common/Messages.h"
#include "thermal/PackFormulas.h"
#include "thermal/Precision.h"

#include <cmath>

namespace kordel {

namespace {


// The 0.01 ℃ step of the searches: a double constant added to the float
// field, the sum stored back as float, so the steps accumulate in float.
constexpr double kSearchStep = 0.01;
constexpr Extended kAbsoluteOffset = 273;  // ℃ + 273 in the superheat correction
constexpr Extended kMinCoCurrentDifference = 0.5;

bool inVolume(int flowUnit)
{
    // Only "Kg/h" selected counts as a mass flow; any other state, no
    // selection included, counts as "m^3/h".
    return flowUnit != kFlowUnitKgPerHour;
}

// Carries one run. It holds references to the record, the boxes and the dialogs, so these must
// outlive it, and its result is not reset, so a second run needs a new object. A stage returns
// false once its message has been shown, and run() then stops.
class Balance {
public:
    Balance(HeatBalanceCase& record, const ConditionBoxes& ticked, bool coCurrentFlow, Dialogs& messages)
        : c(record), boxes(ticked), coCurrent(coCurrentFlow), dialogs(messages)
    {
    }

    BalanceResult run()
    {
        // Cleared before the first check so that an early return leaves the record marked as not
        // balanced, even if a former run had succeeded.
        c.balanceDone = false;
        if (!checkInputs())
            return result;
        // The stages that take the load from a full circuit come first because C to F read
        // heatLoad. With the default boxes, A and D run: 50000 kg/h cooled from 120 to 90 at a
        // specific heat of 4.2 gives 1750 kW, and D turns that into 75000 kg/h for circuit 2
        // warmed from 60 to 80.
        if (circuit1Given() && !stageA())
            return result;
        if (circuit2Given() && !stageB())
            return result;
        if (!boxes[Quantity::OutletTemp2] && !stageC())
            return result;
        if (!boxes[Quantity::Flow2] && !stageD())
            return result;
        if (!boxes[Quantity::OutletTemp1] && !stageE())
            return result;
        if (!boxes[Quantity::Flow1] && !stageF())
            return result;
        finalChecks();
        return result;
    }

private:
    // The constant false lets a check show its message and leave the stage in one statement.
    // Nothing written to the record so far is rolled back.
    bool fail(const std::string& text)
    {
        dialogs.warn(kWarningCaption, text);
        return false;
    }

    bool gasInlet() const { return c.inletPhase1 == kPhaseCodeGas; }
    bool circuit1Given() const
    {
        return boxes[Quantity::Flow1] && boxes[Quantity::InletTemp1] && boxes[Quantity::OutletTemp1];
    }
    bool circuit2Given() const
    {
        return boxes[Quantity::Flow2] && boxes[Quantity::InletTemp2] && boxes[Quantity::OutletTemp2];
    }

    // The factor [density if "m^3/h"] of the heat-load expressions.
    Extended volumeFactor1() const { return inVolume(c.flowUnit1) ? Extended(c.liquidDensity1) : Extended(1); }
    Extended volumeFactor2() const { return inVolume(c.flowUnit2) ? Extended(c.liquidDensity2) : Extended(1); }

    // ---- Property evaluations ------------------------------------------------

    void evaluateLiquid1(float x)
    {
        // x is a temperature; the callers pass the mean of the two ends of the liquid's path. The
        // specific heat and density written here feed the next heat-load expression, so this must
        // run before the load or flow is computed.
        const PropertyTable& t = c.liquidSamples1;
        c.liquidSpecificHeat1 = InterpolateAt(t, x, &MediumSample::specificHeat).value;
        c.liquidDensity1 = InterpolateAt(t, x, &MediumSample::density).value;
        c.liquidViscosity1 = InterpolateAt(t, x, &MediumSample::viscosity).value;
        c.liquidConductivity1 = InterpolateAt(t, x, &MediumSample::conductivity).value;
    }

    void evaluateLiquid2(float x)
    {
        const PropertyTable& t = c.liquidSamples2;
        c.liquidSpecificHeat2 = InterpolateAt(t, x, &MediumSample::specificHeat).value;
        c.liquidDensity2 = InterpolateAt(t, x, &MediumSample::density).value;
        c.liquidViscosity2 = InterpolateAt(t, x, &MediumSample::viscosity).value;
        c.liquidConductivity2 = InterpolateAt(t, x, &MediumSample::conductivity).value;
    }

    void zeroGas1()
    {
        // With a liquid inlet there is no vapour, so gas values from an earlier vapour run must
        // not stay in the record.
        c.gasSpecificHeat1 = 0;
        c.gasDensity1 = 0;
        c.gasViscosity1 = 0;
        c.gasConductivity1 = 0;
    }

    static float mean(float a, float b) { return Stored((Extended(a) + Extended(b)) / 2); }

    // The saturated state of circuit 1 at its working pressure (vapour
    // inlet). Ends the balance when the inlet lies below saturation.
    bool evaluateSaturation(const char* belowSaturationMessage, bool gasCpIntoLiquid)
    {
        // The gas table is looked up by pressure instead of temperature, which gives the saturated
        // state at p1, its temperature included. The callers have already checked p1 against the
        // table's pressure range.
        const PropertyTable& gas = c.gasSamples1;
        const float p1 = c.workingPressure1;
        const auto byPressure = [&](float MediumSample::*column) {
            return InterpolateAt(gas, p1, column, &MediumSample::pressure).value;
        };
        c.gasSpecificHeat1 = byPressure(&MediumSample::specificHeat);
        c.gasDensity1 = byPressure(&MediumSample::density);
        c.gasViscosity1 = byPressure(&MediumSample::viscosity);
        c.gasConductivity1 = byPressure(&MediumSample::conductivity);
        c.latentHeat1 = byPressure(&MediumSample::latentHeat);
        c.saturationTemp1 = byPressure(&MediumSample::temperature);
        // Stage E needs a specific heat for its first loop test, before it has evaluated the
        // liquid at a mean temperature. Stage F replaces this value straight after the call.
        if (gasCpIntoLiquid)
            c.liquidSpecificHeat1 = c.gasSpecificHeat1;
        const float tsat = c.saturationTemp1;
        const std::string tsatText = formatFixed(tsat, 0);

        const PropertyTable& liquid = c.liquidSamples1;
        // The condensate is kept apart from the liquid fields: it is taken at saturation, while
        // those are taken at a mean temperature.
        c.condensateSpecificHeat1 = InterpolateAt(liquid, tsat, &MediumSample::specificHeat).value;
        c.condensateDensity1 = InterpolateAt(liquid, tsat, &MediumSample::density).value;
        c.condensateViscosity1 = InterpolateAt(liquid, tsat, &MediumSample::viscosity).value;
        c.condensateConductivity1 = InterpolateAt(liquid, tsat, &MediumSample::conductivity).value;

        // An inlet exactly at saturation passes as vapour without superheat. On failure the
        // properties written above stay in the record.
        if (c.inletTemp1 < tsat)
            return fail(std::string(belowSaturationMessage) + tsatText);
        // At constant pressure the density of a gas falls in proportion to absolute temperature.
        // For saturation at 150 and an inlet at 200, a density of 2.5 becomes 2.5 × 423 / 473,
        // about 2.24. massFactor1() relies on this corrected value.
        if (tsat < c.inletTemp1)  // superheated inlet
            c.gasDensity1 = Stored((Extended(tsat) + kAbsoluteOffset) * Extended(c.gasDensity1) / (Extended(c.inletTemp1) + kAbsoluteOffset));
        return true;
    }

    // Heat given up per kilogram of a condensing circuit 1 down to T1out:
    // superheat, condensation and subcooling.
    Extended heatPerKilogram() const
    {
        // Example: inlet 160, saturation 150, outlet 90, specific heats 2 for gas and 4.2 for
        // liquid, latent heat 2100. The sum is 20 + 2100 + 252 = 2372 kJ/kg, or 2372 kW at 3600
        // kg/h.
        return (Extended(c.inletTemp1) - Extended(c.saturationTemp1)) * Extended(c.gasSpecificHeat1) + Extended(c.latentHeat1) +
               (Extended(c.saturationTemp1) - Extended(c.outletTemp1)) * Extended(c.liquidSpecificHeat1);
    }
    // The condensing part alone.
    Extended condensingHeatPerKilogram() const
    {
        // Independent of the outlet temperature, so stage E can use it before the outlet is known.
        // With the figures above it is 2120 kJ/kg.
        return (Extended(c.inletTemp1) - Extended(c.saturationTemp1)) * Extended(c.gasSpecificHeat1) + Extended(c.latentHeat1);
    }
    // Mass factor of circuit 1 with a vapour inlet.
    Extended massFactor1() const
    {
        // A volume flow is converted with the gas density at the inlet, so evaluateSaturation()
        // must have run first: 1000 m³/h at 2.5 kg/m³ is 2500 kg/h.
        return inVolume(c.flowUnit1) ? Extended(c.flow1) * Extended(c.gasDensity1) : Extended(c.flow1);
    }

    // ---- Checks before the stages ------------------------------------------------

    bool checkInputs()
    {
        // Both limits at zero stand for no data; a range such as 0 to 100 passes. This comes
        // before the mediumLoaded test, so a fresh record is stopped here.
        if ((c.liquidTempMax1 == 0 && c.liquidTempMin1 == 0) || (c.liquidTempMax2 == 0 && c.liquidTempMin2 == 0))
            return fail(msg::kNoLiquidData);
        if (gasInlet() && c.gasTempMax1 == 0 && c.gasTempMin1 == 0)
            return fail(msg::kNoGasData);
        // The count is read from the record, not taken from the boxes, so code that changes a box
        // must keep both in step.
        if (c.conditionCount < 5)
            return fail(msg::kTooFewConditions);
        if (!c.mediumLoaded1 || !c.mediumLoaded2)
            return fail(msg::kNoMedium);
        // No stage solves an inlet temperature, so both inlets must be among the given quantities.
        if (!boxes[Quantity::InletTemp1] || !boxes[Quantity::InletTemp2])
            return fail(msg::kInletsNotSolved);
        return true;
    }

    // ---- Stage A: circuit 1 fully given, heat load from circuit 1 --------------

    bool stageA()
    {
        if (c.flow1 <= 0)
            return fail(msg::kFlow1Wrong);
        if (c.inletTemp1 < c.outletTemp1)
            return fail(msg::kHotInletBelowOutlet);
        if (!gasInlet()) {
            // The inlet is known to be no lower than the outlet, so testing the inlet against the
            // maximum and the outlet against the minimum covers both temperatures.
            if (c.inletTemp1 > c.liquidTempMax1 || c.outletTemp1 < c.liquidTempMin1)
                return fail(msg::kCircuit1TemperatureOutOfRange);
            evaluateLiquid1(mean(c.inletTemp1, c.outletTemp1));
            zeroGas1();
            // kJ/(kg·℃) × ℃ × kg/h gives kJ/h, and dividing by 3600 gives kW.
            c.heatLoad = Stored((Extended(c.inletTemp1) - Extended(c.outletTemp1)) * volumeFactor1() *
                                Extended(c.liquidSpecificHeat1) * Extended(c.flow1) / 3600);
            return true;
        }
        if (c.outletTemp1 < c.liquidTempMin1)
            return fail(msg::kPrimaryOutletOutOfRange);
        // Zero is treated as not entered and gets its own message before the range test.
        if (c.workingPressure1 == 0)
            return fail(msg::kEnterSaturationPressure);
        if (c.workingPressure1 < c.gasPressureMin1 || c.workingPressure1 > c.gasPressureMax1)
            return fail(msg::kPrimaryPressureOutOfRange);
        if (!evaluateSaturation(msg::kPrimaryInletBelowSaturation, false))
            return false;
        // The liquid exists only from saturation down to the outlet, so its mean starts at the
        // saturation temperature and not at the superheated inlet.
        evaluateLiquid1(mean(c.saturationTemp1, c.outletTemp1));
        c.heatLoad = Stored(heatPerKilogram() * massFactor1() / 3600);
        c.condensingLoad1 = Stored(condensingHeatPerKilogram() * massFactor1() / 3600);
        return true;
    }

    // ---- Stage B: circuit 2 fully given, heat load from circuit 2 --------------

    bool stageB()
    {
        if (c.flow2 <= 0)
            return fail(msg::kFlow2Wrong);
        if (c.outletTemp2 < c.inletTemp2)
            return fail(msg::kColdInletAboveOutlet);
        if (c.inletTemp2 < c.liquidTempMin2 || c.outletTemp2 > c.liquidTempMax2)
            return fail(msg::kInputTemperatureOutOfRange);
        evaluateLiquid2(mean(c.inletTemp2, c.outletTemp2));
        // The difference is outlet minus inlet here, since circuit 2 warms up; the load stays
        // non-negative after the check above.
        c.heatLoad = Stored((Extended(c.outletTemp2) - Extended(c.inletTemp2)) * Extended(c.flow2) * volumeFactor2() *
                            Extended(c.liquidSpecificHeat2) / 3600);
        return true;
    }

    // ---- Stage C: circuit 2 outlet searched in 0.01 ℃ steps --------------------

    Extended load2() const
    {
        // Reads the record afresh on each call, so the search in stage C sees the outlet and
        // properties of its latest step.
        return (Extended(c.outletTemp2) - Extended(c.inletTemp2)) * Extended(c.flow2) * volumeFactor2() * Extended(c.liquidSpecificHeat2) / 3600;
    }

    // Raises the outlet until circuit 2 takes up the heat load, and keeps the first step that
    // reaches it. With 75000 kg/h and a specific heat of 4.2, one step adds 0.875 kW, so 1750 kW
    // needs about 2000 steps, from 60 to about 80.
    bool stageC()
    {
        // Without a flow the load would stay at zero and the search could never reach a positive
        // target.
        if (c.flow2 <= 0)
            return fail(msg::kFlow2Wrong);
        if (c.inletTemp2 < c.liquidTempMin2 || c.inletTemp2 > c.liquidTempMax2)
            return fail(msg::kCircuit2InletOutOfRange);
        // The search starts one step above the inlet, so even a heat load of 0 yields an outlet
        // slightly warmer than the inlet.
        c.outletTemp2 = Stored(Extended(c.inletTemp2) + Extended(kSearchStep));
        // The first loop test needs these two values before any mean temperature has been
        // evaluated, so they are taken at the inlet.
        c.liquidSpecificHeat2 = InterpolateAt(c.liquidSamples2, c.inletTemp2, &MediumSample::specificHeat).value;
        c.liquidDensity2 = InterpolateAt(c.liquidSamples2, c.inletTemp2, &MediumSample::density).value;
        while (load2() < Extended(c.heatLoad)) {
            const float next = Stored(Extended(c.outletTemp2) + Extended(kSearchStep));
            // A step that no longer moves the float (absurd ranges) ends the
            // search as leaving the medium's range would.
            const bool stalled = next == c.outletTemp2;
            c.outletTemp2 = next;
            if (c.outletTemp2 > c.liquidTempMax2 || stalled)
                return fail(msg::kCircuit2OutletOutOfRange);
            // The mean moves with the outlet, so the properties are renewed before the next load
            // test.
            evaluateLiquid2(mean(c.outletTemp2, c.inletTemp2));
        }
        return true;
    }

    // ---- Stage D: circuit 2 flow solved ------------------------------------

    bool stageD()
    {
        // Equal temperatures pass here and are caught by the zero divisor below.
        if (c.outletTemp2 < c.inletTemp2)
            return fail(msg::kCheckSecondaryTemperatures);
        if (c.outletTemp2 > c.liquidTempMax2 || c.inletTemp2 < c.liquidTempMin2)
            return fail(msg::kSecondaryTemperatureOutOfRange);
        evaluateLiquid2(mean(c.outletTemp2, c.inletTemp2));
        const Extended divisor = (Extended(c.outletTemp2) - Extended(c.inletTemp2)) * volumeFactor2() * Extended(c.liquidSpecificHeat2);
        if (divisor == 0)
            return fail(msg::kCircuit2NoTemperatureChange);
        // Example: 1750 × 3600 / (20 × 4.2) = 75000 kg/h. With "m^3/h" the divisor also holds the
        // density, so at 1000 kg/m³ the result is 75 m³/h.
        c.flow2 = Stored(Extended(c.heatLoad) * 3600 / divisor);
        return true;
    }

    // ---- Stage E: circuit 1 outlet searched in 0.01 ℃ steps --------------------

    bool stageE()
    {
        if (c.flow1 <= 0)
            return fail(msg::kFlow1Wrong);
        if (!gasInlet()) {
            // Mirror image of stage C: the hot outlet starts one step below the inlet and is
            // lowered until the load is reached. At 50000 kg/h and 4.2, a load of 1750 kW takes
            // the outlet from 120 to about 90.
            c.outletTemp1 = Stored(Extended(c.inletTemp1) - Extended(kSearchStep));
            if (c.inletTemp1 < c.liquidTempMin1 || c.inletTemp1 > c.liquidTempMax1)
                return fail(msg::kInputTemperatureOutOfRange);
            c.liquidSpecificHeat1 = InterpolateAt(c.liquidSamples1, c.inletTemp1, &MediumSample::specificHeat).value;
            c.liquidDensity1 = InterpolateAt(c.liquidSamples1, c.inletTemp1, &MediumSample::density).value;
            const auto load1 = [this] {
                return (Extended(c.inletTemp1) - Extended(c.outletTemp1)) * volumeFactor1() * Extended(c.liquidSpecificHeat1) *
                       Extended(c.flow1) / 3600;
            };
            while (load1() < Extended(c.heatLoad)) {
                const float next = Stored(Extended(c.outletTemp1) - Extended(kSearchStep));
                const bool stalled = next == c.outletTemp1;
                c.outletTemp1 = next;
                if (c.outletTemp1 < c.liquidTempMin1 || stalled)
                    return fail(msg::kCircuit1OutletOutOfRange);
                evaluateLiquid1(mean(c.outletTemp1, c.inletTemp1));
            }
            zeroGas1();
            return true;
        }
        if (c.workingPressure1 == 0)
            return fail(msg::kEnterSaturationPressure);
        if (c.workingPressure1 < c.gasPressureMin1 || c.workingPressure1 > c.gasPressureMax1)
            return fail(msg::kCircuit1SaturationPressureOutOfRange);
        if (!evaluateSaturation(msg::kPrimaryInletBelowSaturation, true))
            return false;
        // If superheat and condensation alone exceed the heat load, the vapour would not condense
        // fully and no liquid outlet exists. At 2120 kJ/kg and 3600 kg/h, for example, a load of
        // 2000 kW is refused.
        c.condensingLoad1 = Stored(condensingHeatPerKilogram() * massFactor1() / 3600);
        if (c.condensingLoad1 > c.heatLoad)
            return fail(msg::kLoadTooLowToCondense);
        // Only subcooling is left to find, so the search starts just below saturation. With 2120
        // kW condensing, a load of 2372 kW leaves 252 kW, which at 3600 kg/h and 4.2 is 60 ℃ below
        // saturation.
        c.outletTemp1 = Stored(Extended(c.saturationTemp1) - Extended(kSearchStep));
        while (heatPerKilogram() * massFactor1() / 3600 < Extended(c.heatLoad)) {
            const float next = Stored(Extended(c.outletTemp1) - Extended(kSearchStep));
            const bool stalled = next == c.outletTemp1;
            c.outletTemp1 = next;
            if (c.outletTemp1 < c.liquidTempMin1 || stalled)
                return fail(msg::kHotOutletBelowRange);
            evaluateLiquid1(mean(c.outletTemp1, c.saturationTemp1));
        }
        return true;
    }

    // ---- Stage F: circuit 1 flow solved ------------------------------------

    bool stageF()
    {
        if (c.inletTemp1 < c.outletTemp1)
            return fail(msg::kHotInletBelowOutlet);
        if (!gasInlet()) {
            if (c.outletTemp1 < c.liquidTempMin1 || c.inletTemp1 > c.liquidTempMax1)
                return fail(msg::kCircuit1TemperaturesOutOfRange);
            // The sign is dropped in the record itself, so the division below does not turn a
            // negative load into a negative flow.
            if (c.heatLoad < 0)
                c.heatLoad = std::fabs(c.heatLoad);
            evaluateLiquid1(mean(c.inletTemp1, c.outletTemp1));
            zeroGas1();
            // This is the load carried by one unit of flow: 30 × 4.2 / 3600 = 0.035 kW per kg/h,
            // so 1750 kW needs 50000 kg/h.
            const Extended divisor = (Extended(c.inletTemp1) - Extended(c.outletTemp1)) * volumeFactor1() * Extended(c.liquidSpecificHeat1) / 3600;
            if (divisor == 0)
                return fail(msg::kCircuit1NoTemperatureChange);
            c.flow1 = Stored(Extended(c.heatLoad) / divisor);
            return true;
        }
        if (c.workingPressure1 == 0)
            return fail(msg::kEnterSaturationPressureShort);
        if (c.workingPressure1 < c.gasPressureMin1 || c.workingPressure1 > c.gasPressureMax1)
            return fail(msg::kCircuit1PressureOutOfRange);
        if (c.outletTemp1 < c.liquidTempMin1)
            return fail(msg::kCircuit1OutletOutOfRange);
        if (!evaluateSaturation(msg::kHotInletBelowSaturation, true))
            return false;
        evaluateLiquid1(mean(c.saturationTemp1, c.outletTemp1));
        // massFactor1() cannot serve here because it contains the unknown flow1; the same choice
        // of unit is made without the flow.
        const Extended divisor = heatPerKilogram() * (inVolume(c.flowUnit1) ? Extended(c.gasDensity1) : Extended(1)) / 3600;
        if (divisor == 0)
            return fail(msg::kCircuit1NoTemperatureChange);
        c.flow1 = Stored(Extended(c.heatLoad) / divisor);
        // Must follow the assignment of flow1, which massFactor1() reads.
        c.condensingLoad1 = Stored(condensingHeatPerKilogram() * massFactor1() / 3600);
        return true;
    }

    // ---- Final checks and the mean temperature difference -----------------------

    void finalChecks()
    {
        // A flow typed near the float's limit overflows the heat load; the
        // balance refuses rather than show an infinite result.
        for (float v : {c.heatLoad, c.flow1, c.flow2, c.outletTemp1, c.outletTemp2})
            if (!std::isfinite(v)) {
                fail(msg::kBalanceOutOfRange);
                return;
            }
        // Heat can flow from circuit 1 to circuit 2 only if neither end asks the hot side to be
        // colder than the cold side; equal temperatures pass both tests.
        if (c.outletTemp1 < c.inletTemp2) {
            fail(msg::kHotOutletBelowColdInlet);
            return;
        }
        if (c.outletTemp2 > c.inletTemp1) {
            fail(msg::kColdOutletAboveHotInlet);
            return;
        }
        // Set before the co-current test, so a run refused for a temperature cross still reports
        // that it got this far, with done left false.
        result.reachedFinalChecks = true;
        // In co-current flow both outlets lie at the same end, so the hot one must stay above the
        // cold one. A gap of 0.5 passes, 0.3 does not.
        if (coCurrent && Extended(c.outletTemp1) - Extended(c.outletTemp2) < kMinCoCurrentDifference) {
            fail(msg::kTemperatureCross);
            return;
        }
        if (coCurrent) {
            // Co-current differences pair inlet with inlet and outlet with outlet: 120/90 against
            // 60/80 gives 60 and 10, a log mean of about 27.9.
            const float d1 = Stored(Extended(c.inletTemp1) - Extended(c.inletTemp2));
            const float d2 = Stored(Extended(c.outletTemp1) - Extended(c.outletTemp2));
            c.flowArrangement = 0;
            c.lmtd = LogMean(d1, d2);
        } else {
            // Counter-current differences pair each inlet with the other circuit's outlet: the
            // same temperatures give 40 and 30, a log mean of about 34.8.
            const float d1 = Stored(Extended(c.inletTemp1) - Extended(c.outletTemp2));
            const float d2 = Stored(Extended(c.outletTemp1) - Extended(c.inletTemp2));
            c.flowArrangement = 1;
            c.lmtd = LogMean(d1, d2);
        }
        c.balanceDone = true;
        result.done = true;
    }

    HeatBalanceCase& c;
    const ConditionBoxes& boxes;
    bool coCurrent;
    Dialogs& dialogs;
    BalanceResult result;
};

}  // namespace

// This set gives circuit 1 in full and leaves the heat load and flow2 to be solved by stages A and
// D.
ConditionBoxes DefaultConditions()
{
    ConditionBoxes b;
    b[Quantity::Flow1] = true;
    b[Quantity::InletTemp1] = true;
    b[Quantity::OutletTemp1] = true;
    b[Quantity::InletTemp2] = true;
    b[Quantity::OutletTemp2] = true;
    return b;
}

// Returns a reference into the record, so writing through it changes the case; it is valid only as
// long as the record lives.
float& ConditionQuantity(HeatBalanceCase& c, Quantity q)
{
    switch (q) {
    case Quantity::Flow1: return c.flow1;
    case Quantity::InletTemp1: return c.inletTemp1;
    case Quantity::OutletTemp1: return c.outletTemp1;
    case Quantity::Flow2: return c.flow2;
    case Quantity::InletTemp2: return c.inletTemp2;
    case Quantity::OutletTemp2: return c.outletTemp2;
    case Quantity::HeatLoad: break;
    }
    // Reached by the heat load, and keeps a return on the path of a value outside the enumeration.
    return c.heatLoad;
}

BalanceResult RunHeatBalance(HeatBalanceCase& c, const ConditionBoxes& boxes, bool coCurrent, Dialogs& dialogs)
{
    return Balance(c, boxes, coCurrent, dialogs).run();
}

}  // namespace kordel
