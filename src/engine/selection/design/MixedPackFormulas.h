#pragma once
// Mixed packs: what the rating and the bound share.
//
// The base velocities, pressure drops and film coefficients of a mixed
// pack's flow divisions, as one function each. The rule: the block bound
// must ask the division tables exactly what the rating asks them. So both
// take these functions and neither keeps a variant of its own: a bound that
// asked them anything else (other operations, another order, another
// precision) could settle a block that holds the pack the rating would
// choose.

#include "selection/SelectionCase.h"
#include "thermal/Correlations.h"
#include "thermal/MixedPack.h"
#include "thermal/Precision.h"

namespace kordel::design {

class MixedPackFormulas {
public:
    explicit MixedPackFormulas(const SelectionCase& c) : s(c) {}

    // The plate row of each class.
    const PlateModel& slotOf(PlateClass x) const
    {
        return x == PlateClass::Low ? s.modelLow : x == PlateClass::Medium ? s.modelMedium : s.modelHigh;
    }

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

private:
    const SelectionCase& s;
};

}  // namespace kordel::design
