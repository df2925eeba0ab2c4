#pragma once
// The channel correlations of a plate pack: the liquid film coefficient (the
// Nusselt number of the power-law chevron-plate correlation), the
// single-phase pressure drops (the Euler-number pressure drop), and for a
// condensing circuit 1 the two-phase pressure drop (the Chisholm two-phase
// multiplier), the condensation film coefficient and the search for the
// condensate film temperature difference.
//
// Units: velocity m/s, equivalent diameter m, density kg/m³, viscosity cP,
// specific heat kJ/(kg·℃), conductivity W/(m·℃), latent heat kJ/kg, film
// coefficients W/(㎡·℃). Every value is a float; each named quantity is
// evaluated in extended precision from the stored floats and rounded to float once.
//
// The correlations are plain formulas without guards or loops: a zero
// velocity, property or pressure drop gives what IEEE arithmetic gives
// (0, an infinity or NaN, as noted at each function), never a hang.
// The callers refuse such inputs with a message before they use them.

#include "thermal/CircuitState.h"
#include "thermal/PlateModel.h"
#include "thermal/Precision.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kordel {

// The condensate of circuit 1 at its saturation temperature and the vapour
// above it: the inputs of the condensation film coefficient.
struct CondensateProperties {
    float specificHeat = 0;   // cp_c, kJ/(kg·℃)
    float density = 0;        // ρ_c, kg/m³
    float viscosity = 0;      // μ_c, cP
    float conductivity = 0;   // λ_c, W/(m·℃)
    float latentHeat = 0;     // r, kJ/kg
    float vapourDensity = 0;  // ρ_v, kg/m³ (circuit 1's vapour)
};

// Re = ρl·w·de·1000/μl, with the circuit's liquid properties (de in m, μ in cP).
float LiquidReynoldsNumber(float w, const PlateModel& plate, const CircuitState& circuit);

// Re = ρg·w·de·1000/μg, with the circuit's vapour properties.
float GasReynoldsNumber(float w, const PlateModel& plate, const CircuitState& circuit);

// The liquid film coefficient by the power-law chevron-plate correlation:
// Nu = Nu_C·Re^Nu_m·Pr^n, n = 0.3 when the fluid is cooled (inlet above
// outlet), 0.4 when it is heated; h = Nu·λl/de, W/(㎡·℃). Re is the liquid
// Reynolds number, Pr = cpl·μl/λl (cp in kJ/(kg·℃) times μ in cP: the
// factors 1000 cancel), λl in W/(m·℃), de in m. The wall-viscosity factor
// (μ/μw)^0.14 is not part of it: the check applies it to h as a step of its own.
// Zero velocity gives 0 (for Nu_m > 0); zero viscosity or conductivity no finite value.
float FilmCoefficient(float w, const PlateModel& plate, const CircuitState& circuit);

// The single-phase pressure drop of a channel as an Euler-number pressure
// drop: Eu = Eu_C·Re^Eu_m, Δp = Eu·ρl·w², Pa; Re with the liquid properties,
// ρ in kg/m³, w in m/s. Not multiplied by passes.
// Zero velocity gives NaN (0^Eu_m is infinite for Eu_m < 0, times w² = 0).
float LiquidPressureDrop(float w, const PlateModel& plate, const CircuitState& circuit);

// Whether LiquidPressureDrop(·, plate, circuit) is shown not to fall from a
// velocity w to any w' ≥ w·(1 + gap), both in [least, most]: from the
// constants alone (Eu_C > 0, −2 < Eu_m, every value a normal float), when
// the velocity's power rises by more than the roundings of the Reynolds
// number, the power and the products can take back. False when not shown.
bool LiquidDropRises(const PlateModel& plate, const CircuitState& circuit, float least, float most, long double gap);

// The Euler-number pressure drop of the vapour: Δp = Eu_C·Re^Eu_m·ρg·w², Pa,
// Re with the vapour properties. Zero velocity gives NaN, as for the liquid.
float GasPressureDrop(float w, const PlateModel& plate, const CircuitState& circuit);

// The Chisholm constant C of the two-phase multiplier: 20 both turbulent, 5 both laminar,
// 10 laminar vapour and turbulent liquid, 12 turbulent vapour and laminar liquid;
// turbulent is Re > 1000. A NaN Reynolds number counts as laminar.
float ChisholmConstant(float reGas, float reLiquid);

// The two-phase pressure drop by the Chisholm two-phase multiplier:
// Δp = φ²·Δp_l, φ² = 1 + C/X + 1/X², X = √(Δp_l/Δp_g) the Lockhart–Martinelli
// parameter, kPa; Δp_l and Δp_g the Euler-number drops of the whole flow as
// liquid (velocity wLiquid) and as vapour (wGas) in kPa; circuit 1's
// properties. Not multiplied by passes.
// Δp_g = 0 gives Δp_l (X infinite); Δp_l = 0 gives NaN.
float TwoPhasePressureDrop(float wLiquid, float wGas, const PlateModel& plate, const CircuitState& circuit1);

// The condensation film coefficient of the condensate on the plate, a
// Nusselt-number correlation in the condensate's Prandtl number and the
// Jakob number: h_c = 0.0098·Pr_c^0.33·(2·Re_l/Ja)^0.8·(ρc/ρv)^0.25·λc/de,
// W/(㎡·℃), Pr_c = μc·cpc/λc, Ja = Δt·cpc/(0.68·Δt·cpc + r); Δt the film
// temperature difference in ℃, r in kJ/kg, λc in W/(m·℃), de in m.
// Δt = 0 gives an infinite coefficient; zero properties give no finite value.
float CondensationCoefficient(float dt, float reLiquid, float de, const CondensateProperties& condensate);

// The factors of h_c that depend on the condensate alone, Pr_c^0.33 and
// (ρc/ρv)^0.25 in extended precision: taken once for the many coefficients
// of one condensate, they give the same h_c as the call above.
struct CondensateFactors {
    Extended prandtl = 0;
    Extended density = 0;
};
CondensateFactors CondensateFactorsOf(const CondensateProperties& condensate);
float CondensationCoefficient(float dt, float reLiquid, float de, const CondensateProperties& condensate,
                              const CondensateFactors& factors);

// How the film search lowers Δt: Fine by 0.01·LM, then 0.001·LM, then
// 0.0001·LM as Δt gets small; Coarse always by 0.01·LM.
enum class FilmStep { Fine, Coarse };

struct FilmSolution {
    // False when nothing was evaluated (LM ≤ 0 or NaN), when a step could
    // not lower Δt (LM so small that its hundredth vanishes in float) or
    // after kMostFilmSteps steps; the three numbers are then 0 and must not
    // be used.
    bool valid = false;
    float filmCoefficient = 0;            // h_c, W/(㎡·℃)
    float filmTemperatureDifference = 0;  // Δt = q/h_c, ℃
    float heatFlux = 0;                   // q = (LM − Δt)/R_o, W/㎡
};

// Lowers Δt from 0.99·LM until the flux through the outer resistance, q = (LM − Δt)/R_o,
// reaches the flux through the condensate film, h_c(Δt)·Δt, or Δt reaches 0; h_c is held
// to 20000 when Δt ended below 0; the result's Δt is q/h_c.
// lm: log-mean temperature difference of the condensing zone, ℃; outerResistance: R_o =
// 1/h₂ + fouling + wall, ㎡·℃/W. At most about 100 coarse steps, plus 10 and 10 finer ones.
// The search also ends, invalid, after kMostFilmSteps steps, far more than the
// steps down from 0.99·LM can take before Δt reaches 0.
inline constexpr int kMostFilmSteps = 10'000;
// W/(㎡·℃): the film coefficient of a search whose Δt ended below 0 is held to this.
inline constexpr float kFilmCoefficientCap = 20000;
FilmSolution SolveFilmTemperatureDifference(float lm, float outerResistance, float reLiquid, float de,
                                            const CondensateProperties& condensate, FilmStep step);

// The coarse film searches of one condensing zone (its LM, the plate's
// equivalent diameter and the condensate fixed), for many outer resistances
// and condensate Reynolds numbers: each gives what
// SolveFilmTemperatureDifference(lm, R_o, Re_l, de, condensate, Coarse)
// gives, bit for bit. The film temperature differences of the steps are
// the same for every search, and the film coefficient at a step depends on
// the Reynolds number alone, not on the outer resistance: both are taken
// once and kept.
class CoarseFilmSearches {
public:
    CoarseFilmSearches(float lm, float de, const CondensateProperties& condensate);
    FilmSolution solve(float outerResistance, float reLiquid);

private:
    float m_lm, m_de;
    CondensateProperties m_condensate;
    CondensateFactors m_factors;
    std::vector<float> m_steps;  // Δt of the steps from 0.99·LM, while above 0
    bool m_stalls = false;       // the step after the last one cannot lower Δt
    float m_below = 0;           // Δt after the last step, when it does not stall
    std::unordered_map<std::uint32_t, std::vector<float>> m_coefficients;  // h_c at the steps, by Re_l's bits
};

}  // namespace kordel
