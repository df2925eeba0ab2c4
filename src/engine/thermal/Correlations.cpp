#include "thermal/Correlations.h"

#include "thermal/Precision.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kordel {

namespace {

// The correlations are products with a power in them, each evaluated in
// extended precision and rounded once to a float. The extended power is
// slow, and the design takes millions of them; with the power taken in
// double the product lies within kPowerSlack (relative) of the extended
// one (both powers are within a few units of their last place), so when
// every number that close rounds to the same float, that float is the
// extended product's. Otherwise (about once in two million products), or
// when the double power is not a normal number, the extended product is
// evaluated: the result is the extended one, bit for bit, either way.
constexpr Extended kPowerSlack = 0x1p-46L;

template <class Evaluate>
float roundedProduct(double power, Extended product, Evaluate&& extended)
{
    if (std::isnormal(power)) {
        const float lo = Stored(product * (1 - kPowerSlack));
        const float hi = Stored(product * (1 + kPowerSlack));
        if (lo == hi)
            return lo;
    }
    return extended();
}

// Re = ρ·w·de·1000/μ.
float reynolds(float w, float de, float density, float viscosity)
{
    return Stored(Extended(density) * w * de * 1000 / viscosity);
}

// Δp = Eu_C·Re^Eu_m·ρ·w², in Pa.
float pressureDrop(float w, const PlateModel& plate, float density, float viscosity)
{
    const float re = reynolds(w, plate.equivalentDiameter, density, viscosity);
    const double power = std::pow(static_cast<double>(re), static_cast<double>(plate.euM));
    const float eu = roundedProduct(power, plate.euC * Extended(power), [&] {
        return Stored(plate.euC * std::pow(Extended(re), Extended(plate.euM)));
    });
    return Stored(Extended(eu) * density * w * w);
}

// pr^n in double, the last few answers kept (per thread): a design asks
// for the film coefficients of its two circuits' liquids over and over, at
// the same Prandtl numbers.
double prandtlPower(float pr, float n)
{
    struct Known {
        bool taken = false;
        std::uint64_t key = 0;  // the bits of pr and n
        double power = 0;
    };
    thread_local std::array<Known, 4> known;
    thread_local std::size_t next = 0;
    std::uint32_t a = 0, b = 0;
    std::memcpy(&a, &pr, sizeof a);
    std::memcpy(&b, &n, sizeof b);
    const std::uint64_t key = (std::uint64_t(a) << 32) | b;
    for (const Known& k : known)
        if (k.taken && k.key == key)
            return k.power;
    Known& k = known[next];
    next = (next + 1) % known.size();
    k.taken = true;
    k.key = key;
    k.power = std::pow(static_cast<double>(pr), static_cast<double>(n));
    return k.power;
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
    const float pr = Stored(Extended(circuit.liquidCp) * circuit.liquidViscosity / circuit.liquidConductivity);
    const bool cooled = circuit.inletTemperature > circuit.outletTemperature;
    const float n = cooled ? 0.3f : 0.4f;
    const double reP = std::pow(static_cast<double>(re), static_cast<double>(plate.nuM));
    const double prP = prandtlPower(pr, n);
    const Extended product = plate.nuC * Extended(reP) * Extended(prP) * circuit.liquidConductivity
                         / plate.equivalentDiameter;
    return roundedProduct(std::isnormal(prP) ? reP : 0.0, product, [&] {
        return Stored(plate.nuC * std::pow(Extended(re), Extended(plate.nuM))
                      * std::pow(Extended(pr), Extended(n)) * circuit.liquidConductivity
                      / plate.equivalentDiameter);
    });
}

float LiquidPressureDrop(float w, const PlateModel& plate, const CircuitState& circuit)
{
    return pressureDrop(w, plate, circuit.liquidDensity, circuit.liquidViscosity);
}

// Δp(w) = fl(fl(Eu_C·Re^m)·ρ·w²) with Re = fl(ρ·w·de·1000/μ): the float
// roundings put Re within u of its exact value and Eu within u of Eu_C·Re^m
// (the power, in double or extended, adds far less), the extended products
// a few units of 2^-64. So Δp(w')/Δp(w) before the last rounding is at least
// (w'/w)^(2+m)·((1−u)/(1+u))^(|m|+1)·(1 − 2^-60), and once that is above 1
// the rounded drops do not fall either. Every value must be a normal float
// for the relative roundings to hold: the ends are checked, and the values
// between lie between theirs (within the same roundings).
bool LiquidDropRises(const PlateModel& plate, const CircuitState& circuit, float least, float most, long double gap)
{
    const Extended m = plate.euM;
    const float rho = circuit.liquidDensity, mu = circuit.liquidViscosity, de = plate.equivalentDiameter;
    const auto normal = [](Extended v) { return std::isfinite(static_cast<double>(v)) && v >= 0x1p-100L && v <= 0x1p100L; };
    if (!(plate.euC > 0) || !normal(plate.euC) || !(m > -1.8L) || !(m < 8) || !normal(rho) || !normal(mu) ||
        !normal(de) || !(least > 0) || !(most >= least) || !normal(least) || !normal(most) || !(gap > 0) ||
        !(gap < 1))
        return false;
    for (float w : {least, most}) {
        const float re = reynolds(w, de, rho, mu);
        const Extended eu = plate.euC * Extended(std::pow(static_cast<double>(re), static_cast<double>(m)));
        if (!normal(re) || !normal(eu) || !normal(eu * rho * w * w))
            return false;
    }
    const Extended u = 0x1p-24L + 0x1p-40L;
    const Extended rise = (2 + m) * std::log1p(gap);
    const Extended lost = (std::fabs(m) + 1) * -std::log((1 - u) / (1 + u)) + 0x1p-60L;
    return rise > 2 * lost;  // twice over: the logarithms' own roundings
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
    const float dpGas = Stored(Extended(GasPressureDrop(wGas, plate, circuit1)) * Extended(kToKilo));
    const float dpLiquid =
        Stored(Extended(LiquidPressureDrop(wLiquid, plate, circuit1)) * Extended(kToKilo));
    const float x = Stored(std::sqrt(Extended(dpLiquid) / dpGas));
    const Extended xr = x;
    return Stored((1 + c / xr + 1 / (xr * xr)) * dpLiquid);
}

CondensateFactors CondensateFactorsOf(const CondensateProperties& condensate)
{
    const Extended cp = condensate.specificHeat;
    const Extended mu = condensate.viscosity;
    const Extended lambda = condensate.conductivity;
    const Extended rho = condensate.density;
    return {std::pow(mu * cp / lambda, Extended(0.33)),
            std::pow(rho / condensate.vapourDensity, Extended(0.25))};
}

namespace {

float condensation(float dt, float reLiquid, float de, const CondensateProperties& condensate,
                   const CondensateFactors& k)
{
    const Extended cp = condensate.specificHeat;
    const Extended lambda = condensate.conductivity;
    const float ja = Stored(dt * cp / (Extended(0.68) * dt * cp + condensate.latentHeat));
    const Extended base = 2 * Extended(reLiquid) / ja;
    const double power = std::pow(static_cast<double>(base), 0.8);
    return roundedProduct(power, Extended(0.0098) * k.prandtl * Extended(power) * k.density * lambda / de,
                          [&] {
                              return Stored(Extended(0.0098) * k.prandtl
                                            * std::pow(base, Extended(0.8)) * k.density * lambda / de);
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
float lowered(float dt, float s, Extended lm, FilmStep step)
{
    if (step == FilmStep::Coarse || dt > s)
        return Stored(Extended(dt) - s);
    if (dt > 0.001f * lm)
        return Stored(dt - 0.001f * lm);
    return Stored(dt - 0.0001f * lm);
}

// The film search's answer once its steps ended at Δt (the last step's
// coefficient and flux): a coefficient of a search that ran below zero is
// capped at 20000 W/(m²·℃).
FilmSolution solvedFilm(float dt, float hc, float q)
{
    if (dt < 0 && hc > kFilmCoefficientCap)
        hc = kFilmCoefficientCap;
    FilmSolution result;
    result.valid = true;
    result.filmCoefficient = hc;
    result.heatFlux = q;
    result.filmTemperatureDifference = Stored(Extended(q) / hc);
    return result;
}

}  // namespace

FilmSolution SolveFilmTemperatureDifference(float lm, float outerResistance, float reLiquid, float de,
                                            const CondensateProperties& condensate, FilmStep step)
{
    if (!(lm > 0))
        return {};  // no evaluation: h_c has no value
    const Extended lmr = lm;
    const float s = Stored(0.01f * lmr);
    float dt = Stored(lmr - s);
    float q = 0;
    float hc = 0;
    const CondensateFactors factors = CondensateFactorsOf(condensate);
    for (int steps = 0;; ++steps) {
        if (steps >= kMostFilmSteps)
            return {};  // beyond the work any difference takes: no end
        if (dt <= 0)
            break;
        q = Stored((lmr - dt) / outerResistance);
        hc = condensation(dt, reLiquid, de, condensate, factors);
        const float p = Stored(Extended(hc) * dt);
        const float before = dt;
        dt = lowered(dt, s, lmr, step);
        if (!(dt < before))
            return {};  // the step vanished in float: no end by Δt ≤ 0
        if (!(q < p))
            break;
    }
    return solvedFilm(dt, hc, q);
}

CoarseFilmSearches::CoarseFilmSearches(float lm, float de, const CondensateProperties& condensate)
    : m_lm(lm), m_de(de), m_condensate(condensate), m_factors(CondensateFactorsOf(condensate))
{
    if (!(lm > 0))
        return;
    const Extended lmr = lm;
    const float s = Stored(0.01f * lmr);
    float dt = Stored(lmr - s);
    while (dt > 0 && m_steps.size() < static_cast<std::size_t>(kMostFilmSteps)) {
        m_steps.push_back(dt);
        const float before = dt;
        dt = lowered(dt, s, lmr, FilmStep::Coarse);
        if (!(dt < before)) {
            m_stalls = true;
            break;
        }
    }
    m_below = dt;
}

FilmSolution CoarseFilmSearches::solve(float outerResistance, float reLiquid)
{
    if (!(m_lm > 0))
        return {};
    const Extended lmr = m_lm;
    std::uint32_t key = 0;
    std::memcpy(&key, &reLiquid, sizeof key);
    std::vector<float>& hcs = m_coefficients[key];
    float q = 0;
    float hc = 0;
    // The steps as SolveFilmTemperatureDifference takes them: Δt after the
    // step, the flux and the coefficient at the step.
    float dt = m_steps.empty() ? m_below : m_steps.front();
    std::size_t k = 0;
    for (;; ++k) {
        if (k >= static_cast<std::size_t>(kMostFilmSteps))
            return {};
        if (k == m_steps.size()) {
            // Δt no longer above 0 (it ended the search), or the kept steps
            // ran out at the work limit.
            if (dt <= 0)
                break;
            return {};
        }
        dt = m_steps[k];
        q = Stored((lmr - dt) / outerResistance);
        if (k == hcs.size())
            hcs.push_back(condensation(dt, reLiquid, m_de, m_condensate, m_factors));
        hc = hcs[k];
        const float p = Stored(Extended(hc) * dt);
        if (k + 1 == m_steps.size()) {
            if (m_stalls)
                return {};  // the step vanished in float: no end by Δt ≤ 0
            dt = m_below;
        } else {
            dt = m_steps[k + 1];
        }
        if (!(q < p))
            break;
    }
    return solvedFilm(dt, hc, q);
}

}  // namespace kordel
