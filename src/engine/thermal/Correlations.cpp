#include "thermal/Correlations.h"

#include "thermal/Precision.h"

#include <cmath>

namespace kordel {

namespace {

using Real = long double;

constexpr auto& stored = Stored;

// The correlations are products with a power in them, each evaluated in
// extended precision and rounded once to a float. The extended power is
// slow, and the design takes millions of them; with the power taken in
// double the product lies within kPowerSlack (relative) of the extended
// one (both powers are within a few units of their last place), so when
// every number that close rounds to the same float, that float is the
// extended product's. Otherwise (about once in two million products), or
// when the double power is not a normal number, the extended product is
// evaluated: the result is the extended one, bit for bit, either way.
constexpr Real kPowerSlack = 0x1p-46L;

template <class Extended>
float roundedProduct(double power, Real product, Extended&& extended)
{
    if (std::isnormal(power)) {
        const float lo = stored(product * (1 - kPowerSlack));
        const float hi = stored(product * (1 + kPowerSlack));
        if (lo == hi)
            return lo;
    }
    return extended();
}

// Re = ρ·w·de·1000/μ.
float reynolds(float w, float de, float density, float viscosity)
{
    return stored(static_cast<Real>(density) * w * de * 1000 / viscosity);
}

// Δp = Eu_C·Re^Eu_m·ρ·w², in Pa.
float pressureDrop(float w, const PlateModel& plate, float density, float viscosity)
{
    const float re = reynolds(w, plate.equivalentDiameter, density, viscosity);
    const double power = std::pow(static_cast<double>(re), static_cast<double>(plate.euM));
    const float eu = roundedProduct(power, plate.euC * static_cast<Real>(power), [&] {
        return stored(plate.euC * std::pow(static_cast<Real>(re), static_cast<Real>(plate.euM)));
    });
    return stored(static_cast<Real>(eu) * density * w * w);
}

}  // namespace

float LiquidReynoldsNumber(float w, const PlateModel& plate, const CircuitState& circuit)
{
    return reynolds(w, plate.equivalentDiameter, circuit.liquidDensity, circuit.liquidViscosity);
}

float GasReynoldsNumber(float w, const PlateModel& plate, const CircuitState& circuit)
{
    return reynolds(w, plate.equivalentDiameter, circuit.gasDensity, circuit.gasViscosity);
}

float FilmCoefficient(float w, const PlateModel& plate, const CircuitState& circuit)
{
    const float re = LiquidReynoldsNumber(w, plate, circuit);
    const float pr = stored(static_cast<Real>(circuit.liquidCp) * circuit.liquidViscosity / circuit.liquidConductivity);
    const bool cooled = circuit.inletTemperature > circuit.outletTemperature;
    const float n = cooled ? 0.3f : 0.4f;
    const double reP = std::pow(static_cast<double>(re), static_cast<double>(plate.nuM));
    const double prP = std::pow(static_cast<double>(pr), static_cast<double>(n));
    const Real product = plate.nuC * static_cast<Real>(reP) * static_cast<Real>(prP) * circuit.liquidConductivity
                         / plate.equivalentDiameter;
    return roundedProduct(std::isnormal(prP) ? reP : 0.0, product, [&] {
        return stored(plate.nuC * std::pow(static_cast<Real>(re), static_cast<Real>(plate.nuM))
                      * std::pow(static_cast<Real>(pr), static_cast<Real>(n)) * circuit.liquidConductivity
                      / plate.equivalentDiameter);
    });
}

float LiquidPressureDrop(float w, const PlateModel& plate, const CircuitState& circuit)
{
    return pressureDrop(w, plate, circuit.liquidDensity, circuit.liquidViscosity);
}

float GasPressureDrop(float w, const PlateModel& plate, const CircuitState& circuit)
{
    return pressureDrop(w, plate, circuit.gasDensity, circuit.gasViscosity);
}

float ChisholmConstant(float reGas, float reLiquid)
{
    const bool gasTurbulent = reGas > 1000;
    const bool liquidTurbulent = reLiquid > 1000;
    if (gasTurbulent && liquidTurbulent)
        return 20;
    if (!gasTurbulent && !liquidTurbulent)
        return 5;
    if (liquidTurbulent)
        return 10;
    return 12;
}

float TwoPhasePressureDrop(float wLiquid, float wGas, const PlateModel& plate, const CircuitState& circuit1)
{
    const float reGas = GasReynoldsNumber(wGas, plate, circuit1);
    const float reLiquid = LiquidReynoldsNumber(wLiquid, plate, circuit1);
    const float c = ChisholmConstant(reGas, reLiquid);
    const float dpGas = stored(static_cast<Real>(GasPressureDrop(wGas, plate, circuit1)) * static_cast<Real>(kToKilo));
    const float dpLiquid =
        stored(static_cast<Real>(LiquidPressureDrop(wLiquid, plate, circuit1)) * static_cast<Real>(kToKilo));
    const float x = stored(std::sqrt(static_cast<Real>(dpLiquid) / dpGas));
    const Real xr = x;
    return stored((1 + c / xr + 1 / (xr * xr)) * dpLiquid);
}

CondensateFactors CondensateFactorsOf(const CondensateProperties& condensate)
{
    const Real cp = condensate.specificHeat;
    const Real mu = condensate.viscosity;
    const Real lambda = condensate.conductivity;
    const Real rho = condensate.density;
    return {std::pow(mu * cp / lambda, static_cast<Real>(0.33)),
            std::pow(rho / condensate.vapourDensity, static_cast<Real>(0.25))};
}

namespace {

float condensation(float dt, float reLiquid, float de, const CondensateProperties& condensate,
                   const CondensateFactors& k)
{
    const Real cp = condensate.specificHeat;
    const Real lambda = condensate.conductivity;
    const float ja = stored(dt * cp / (static_cast<Real>(0.68) * dt * cp + condensate.latentHeat));
    const Real base = 2 * static_cast<Real>(reLiquid) / ja;
    const double power = std::pow(static_cast<double>(base), 0.8);
    return roundedProduct(power, static_cast<Real>(0.0098) * k.prandtl * static_cast<Real>(power) * k.density * lambda / de,
                          [&] {
                              return stored(static_cast<Real>(0.0098) * k.prandtl
                                            * std::pow(base, static_cast<Real>(0.8)) * k.density * lambda / de);
                          });
}

}  // namespace

float CondensationCoefficient(float dt, float reLiquid, float de, const CondensateProperties& condensate)
{
    return condensation(dt, reLiquid, de, condensate, CondensateFactorsOf(condensate));
}

float CondensationCoefficient(float dt, float reLiquid, float de, const CondensateProperties& condensate,
                              const CondensateFactors& factors)
{
    return condensation(dt, reLiquid, de, condensate, factors);
}

namespace {

// One step down of the film temperature difference.
float lowered(float dt, float s, Real lm, FilmStep step)
{
    if (step == FilmStep::Coarse || dt > s)
        return stored(static_cast<Real>(dt) - s);
    if (dt > 0.001f * lm)
        return stored(dt - 0.001f * lm);
    return stored(dt - 0.0001f * lm);
}

}  // namespace

FilmSolution SolveFilmTemperatureDifference(float lm, float outerResistance, float reLiquid, float de,
                                            const CondensateProperties& condensate, FilmStep step)
{
    if (!(lm > 0))
        return {};  // no evaluation: h_c has no value
    const Real lmr = lm;
    const float s = stored(0.01f * lmr);
    float dt = stored(lmr - s);
    float q = 0;
    float hc = 0;
    const CondensateFactors factors = CondensateFactorsOf(condensate);
    for (;;) {
        if (dt <= 0)
            break;
        q = stored((lmr - dt) / outerResistance);
        hc = condensation(dt, reLiquid, de, condensate, factors);
        const float p = stored(static_cast<Real>(hc) * dt);
        const float before = dt;
        dt = lowered(dt, s, lmr, step);
        if (!(dt < before))
            return {};  // the step vanished in float: no end by Δt ≤ 0
        if (!(q < p))
            break;
    }
    if (dt < 0 && hc > 20000)
        hc = 20000;
    FilmSolution result;
    result.valid = true;
    result.filmCoefficient = hc;
    result.heatFlux = q;
    result.filmTemperatureDifference = stored(static_cast<Real>(q) / hc);
    return result;
}

}  // namespace kordel
