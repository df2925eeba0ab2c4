/*
 * Fills the context that a design's searches read, working from the case and the radio button held
 * by the run. The slots are chosen first because the plate checks and the port velocities read
 * through them. Checks then run one after another, and the first that fails shows its warning and
 * ends the preparation with false. Only a case that passes them gets its port velocities screened
 * and, when condensing, its two zone differences taken. Besides the context, the case itself is
 * written to: it receives both port velocities.
 */
#include "selection/design/DesignContext.h"

#include "common/Messages.h"
#include "selection/Condensing.h"
#include "selection/design/DesignRun.h"
#include "thermal/PackFormulas.h"
#include "thermal/Precision.h"

#include <initializer_list>

namespace kordel::design {

namespace {

constexpr float kLiquidPortLimit = 4;  // m/s
// Above 2^24 a float plate count no longer steps by whole plates.
constexpr Extended kLargestPlateLimit = 16777216;

constexpr auto& finite = IsFinite;

// The slots that serve the circuits, the plate area and the plate limit.
void selectSlots(const SelectionCase& s, bool wideOnCircuit1, DesignContext& ctx)
{
    // The two circuits share one slot except in the wide and narrow arrangement. There the radio
    // button only swaps which circuit reads which slot; plate area and plate limit come from the
    // wide slot either way.
    switch (s.arrangementType) {
    case WideNarrow:
        ctx.slot1 = wideOnCircuit1 ? &s.modelWide : &s.modelNarrow;
        ctx.slot2 = wideOnCircuit1 ? &s.modelNarrow : &s.modelWide;
        ctx.plateArea = s.modelWide.plateArea;
        ctx.plateLimit = s.modelWide.maxPlateCount;
        break;
    case MediumOnly:
        ctx.slot1 = ctx.slot2 = &s.modelMedium;
        ctx.plateArea = s.modelMedium.plateArea;
        ctx.plateLimit = s.modelMedium.maxPlateCount;
        break;
    default:  // HighLow: velocities, ports and the limit of the 中 plate
        ctx.slot1 = ctx.slot2 = &s.modelMedium;
        ctx.plateArea = s.modelMedium.plateArea;
        ctx.plateLimit = s.modelMedium.maxPlateCount;
        break;
    }
}

// Inputs the formulas divide by: a duty or a plate row without them
// cannot be rated, and is refused with the reason.
bool usable(DesignRun& run, DesignContext& ctx)
{
    const SelectionCase& s = run.s;
    const HeatBalanceCase& hb = s.heatBalance;
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    // The context is filled before anything is checked, so after a false return it holds values
    // that must not be used. A zero conductivity, for instance, is divided by here and refused
    // only further down.
    ctx.lmtd = hb.lmtd;
    // The factor 1000 takes a thickness in mm to metres: 0.5 mm at 15 W/(m·℃) gives 0.5 / 15000,
    // about 3.3e-5 ㎡·℃/W.
    ctx.wallResistance = Stored(Extended(s.plateThickness) / (Extended(s.materials.plateConductivity) * 1000));
    ctx.foulingResistance = Stored(Extended(hb.foulingFactor1) + Extended(hb.foulingFactor2));
    ctx.targetMargin = hb.marginPercent;
    ctx.heatLoadPerUnit = c1.heatLoadPerUnit;
    ctx.allowedDrop1 = c1.allowedPressureDrop;
    ctx.allowedDrop2 = c2.allowedPressureDrop;
    ctx.condensate = CondensateOf(s);
    ctx.condensateFactors = CondensateFactorsOf(ctx.condensate);
    selectSlots(s, run.wideOnCircuit1, ctx);
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with zero and negative values.
    if (!(ctx.lmtd > 0) || !finite(ctx.lmtd))
        return run.fail(msg::kNoTemperatureDifference);
    if (!(s.materials.plateConductivity > 0) || !finite(ctx.wallResistance))
        return run.fail(msg::kInvalidPlateMaterial);
    if (!AllPositive({c1.massFlowPerUnit, c1.liquidDensity, c1.liquidViscosity, c1.liquidConductivity, c1.liquidCp,
                      c2.massFlowPerUnit, c2.liquidDensity, c2.liquidViscosity, c2.liquidConductivity, c2.liquidCp,
                      ctx.heatLoadPerUnit, hb.liquidViscosity1}))
        return run.fail(msg::kInvalidProperties);
    if (ctx.condensing && !AllPositive({c1.gasDensity, c1.gasViscosity, hb.condensateViscosity1,
                                        hb.condensateConductivity1, hb.condensateDensity1,
                                        hb.condensateSpecificHeat1, hb.latentHeat1}))
        return run.fail(msg::kInvalidProperties);
    const auto plateUsable = [](const PlateModel& m) {
        return m.channelFlowArea > 0 && finite(m.channelFlowArea) && m.equivalentDiameter > 0 &&
               finite(m.equivalentDiameter);
    };
    // For mixed packs the slots point at the medium plate alone, so checking them would leave the
    // low and high plates unchecked.
    if (s.arrangementType == HighLow) {
        // The search stacks plates of all three classes.
        if (!plateUsable(s.modelLow) || !plateUsable(s.modelMedium) || !plateUsable(s.modelHigh))
            return run.fail(msg::kIncompletePlateData);
    } else if (!plateUsable(*ctx.slot1) || !plateUsable(*ctx.slot2)) {
        return run.fail(msg::kIncompletePlateData);
    }
    if (!(ctx.slot1->nozzleDiameter1 > 0) || !(ctx.slot2->nozzleDiameter2 > 0))
        return run.fail(msg::kIncompletePlateData);
    // At 16777216 adding one plate rounds back to the same float, so a count stepped beyond it
    // would stand still. The limit itself is still accepted.
    if (Extended(ctx.plateLimit) > kLargestPlateLimit)
        return run.fail(msg::kDesignPlateLimitTooLarge);
    return true;
}

// The port velocities of the nominal flows against their limits; the
// warning never stops the design.
void screenPortVelocities(DesignRun& run, DesignContext& ctx)
{
    SelectionCase& s = run.s;
    const CircuitState& c1 = s.circuit1;
    const CircuitState& c2 = s.circuit2;
    const float d1 = ctx.slot1->nozzleDiameter1;
    ctx.portVelocity1 = PortVelocity(c1.massFlowPerUnit, d1, ctx.condensing ? c1.gasDensity : c1.liquidDensity);
    ctx.portVelocity2 = PortVelocity(c2.massFlowPerUnit, ctx.slot2->nozzleDiameter2, c2.liquidDensity);
    s.portVelocity1 = ctx.portVelocity1;
    s.portVelocity2 = ctx.portVelocity2;
    bool tooHigh = false;
    if (!ctx.condensing) {
        tooHigh = ctx.portVelocity1 > kLiquidPortLimit || ctx.portVelocity2 > kLiquidPortLimit;
    } else {
        // Exactly 5 ℃ above saturation already counts as superheated, which raises the gas limit
        // for ports of 100 mm and more; smaller ports keep 30 m/s regardless.
        const bool superheated = Extended(s.heatBalance.inletTemp1) - Extended(s.heatBalance.saturationTemp1) >= 5;
        // By port diameter: below 100 mm, 100 to 200 mm, above 200 mm.
        const float limit = d1 < 100    ? 30.0f
                            : d1 <= 200 ? (superheated ? 50.0f : 35.0f)
                                        : (superheated ? 60.0f : 40.0f);
        // Both band edges belong to the middle band: a 200 mm port with superheated gas is held to
        // 50 m/s, a 201 mm port to 60. Circuit 2 is judged as a liquid here too.
        tooHigh = ctx.portVelocity1 > limit || ctx.portVelocity2 > kLiquidPortLimit;
    }
    if (tooHigh)
        run.dialogs.warn(kWarningCaption, msg::kPortVelocityTooHigh);
}

}  // namespace

bool PrepareDesign(DesignRun& run, bool condensing, DesignContext& ctx)
{
    ctx.condensing = condensing;
    if (!usable(run, ctx))
        return false;
    // Must follow the checks, since it reads through the slot pointers and uses the densities and
    // diameters they cover.
    screenPortVelocities(run, ctx);
    if (condensing) {
        // LM1 and LM2, for the searches that need them.
        const CondensingZones z = CondensingZoneDifferences(run.s.heatBalance);
        // Invalid zones do not fail the preparation; the flag is passed on for each search to
        // judge.
        ctx.zonesValid = z.valid;
        ctx.condensingZoneLmtd = z.lm1;
        ctx.subcoolingZoneLmtd = z.lm2;
    }
    return true;
}

}  // namespace kordel::design
