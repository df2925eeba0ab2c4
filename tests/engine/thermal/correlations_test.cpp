/*
 * Tests the film coefficient, pressure drop and condensation formulas and the search for the film
 * temperature difference. Three fixtures supply a plate, a liquid circuit and a condensate, and
 * tests change copies of them, so a new fixture value shifts the worked figures below. Worked
 * figures and power laws are compared within a relative tolerance, while rounding behaviour is
 * compared exactly against the same formula written out in long double. The film search is held
 * against an independent bisection first, and the searches that keep their steps are then held
 * against the single search.
 */
#include "thermal/Correlations.h"
#include "thermal/PackFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace kordel;

namespace {

PlateModel plate()
{
    PlateModel p;
    p.equivalentDiameter = 0.004f;
    p.nuC = 0.2f;
    p.nuM = 0.7f;
    p.euC = 1500;
    p.euM = -0.25f;
    return p;
}

// Water at about 70 ℃, heated from 60 to 80 ℃.
CircuitState water()
{
    // Viscosity is in mPa·s and specific heat in kJ, so the two factors of 1000 cancel in Pr,
    // while Re needs an explicit 1000. The gas properties are not set here; tests of gas or
    // two-phase flow set them on their own copy.
    CircuitState c;
    c.inletTemperature = 60;
    c.outletTemperature = 80;
    c.liquidDensity = 977.8f;
    c.liquidCp = 4.19f;
    c.liquidConductivity = 0.668f;
    c.liquidViscosity = 0.404f;
    return c;
}

// Saturated steam condensing near 100 ℃.
CondensateProperties condensate()
{
    // Specific heat and latent heat are both in kJ, which keeps Ja free of units.
    CondensateProperties p;
    p.specificHeat = 4.22f;
    p.density = 958;
    p.viscosity = 0.282f;
    p.conductivity = 0.683f;
    p.latentHeat = 2257;
    p.vapourDensity = 0.598f;
    return p;
}

::testing::AssertionResult relativelyNear(double actual, double expected, double tolerance)
{
    // The tolerance scales with the expected value, so an expected 0 would demand an exact match.
    // A NaN makes the comparison false and therefore fails.
    if (std::fabs(actual - expected) <= tolerance * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

}  // namespace

TEST(Correlations, FilmCoefficientOfWater)
{
    // Re = 4840.59, Pr = 2.53407; h = 0.2·Re^0.7·Pr^0.4·0.668/0.004.
    EXPECT_TRUE(relativelyNear(FilmCoefficient(0.5f, plate(), water()), 18395.1378, 1e-6));
    // Re = 977.8·0.5·0.004·1000/0.404 = 4840.59, where 1000 turns mPa·s into Pa·s.
    EXPECT_TRUE(relativelyNear(LiquidReynoldsNumber(0.5f, plate(), water()), 4840.59406, 1e-7));
}

TEST(Correlations, FilmCoefficientCoolsWithPrandtlToThePowerPointThree)
{
    // The medium properties stay the same in each case, so the ratio to the heated coefficient
    // cancels everything but the power of Pr. Cooling gives 2.53407^(0.3 − 0.4), about 0.911.
    const double pr = 4.19 * 0.404 / 0.668;
    struct Case {
        const char* name;
        float inlet, outlet;
        double ratioToHeated;
    };
    // Equal temperatures take the heating exponent 0.4, because only an inlet strictly above the
    // outlet counts as cooling.
    const Case cases[] = {
        {"cooled 90 → 60", 90, 60, std::pow(pr, 0.3 - 0.4)},
        {"heated 20 → 50", 20, 50, 1.0},
        {"equal temperatures", 40, 40, 1.0},
    };
    const float heated = FilmCoefficient(0.5f, plate(), water());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CircuitState c = water();
        c.inletTemperature = k.inlet;
        c.outletTemperature = k.outlet;
        EXPECT_TRUE(relativelyNear(FilmCoefficient(0.5f, plate(), c) / heated, k.ratioToHeated, 1e-6));
    }
}

TEST(Correlations, LiquidPressureDropGrowsWithVelocityToTheTwoPlusEuM)
{
    // Eu = 1500·4840.59^−0.25 is about 179.8, and Δp = Eu·ρ·w² = 179.8·977.8·0.25 gives about
    // 43960 Pa.
    EXPECT_TRUE(relativelyNear(LiquidPressureDrop(0.5f, plate(), water()), 43959.8933, 1e-6));
    for (const float euM : {-0.25f, -0.1f, 0.0f}) {
        PlateModel p = plate();
        p.euM = euM;
        // Doubling the velocity leaves only the powers of w: w² from the drop itself and w^euM
        // through Eu. With euM = −0.25 the ratio is 2^1.75, about 3.36; with 0 it is 4.
        const double ratio = LiquidPressureDrop(0.8f, p, water()) / LiquidPressureDrop(0.4f, p, water());
        EXPECT_TRUE(relativelyNear(ratio, std::pow(2.0, 2 + euM), 1e-6)) << euM;
    }
}

TEST(Correlations, GasPressureDropUsesTheVapourProperties)
{
    // Putting the vapour values in the liquid fields must give the identical float, which shows
    // that both phases share one formula and differ only in the properties read.
    CircuitState steam = water();
    steam.gasDensity = 0.598f;
    steam.gasViscosity = 0.012f;
    CircuitState asLiquid = water();
    asLiquid.liquidDensity = steam.gasDensity;
    asLiquid.liquidViscosity = steam.gasViscosity;
    EXPECT_EQ(GasPressureDrop(20, plate(), steam), LiquidPressureDrop(20, plate(), asLiquid));
    EXPECT_EQ(GasReynoldsNumber(20, plate(), steam), LiquidReynoldsNumber(20, plate(), asLiquid));
}

TEST(Correlations, ChisholmConstantByFlowRegimes)
{
    // The smallest float above 1000 pins the limit: exactly 1000 still counts as laminar and the
    // next float is turbulent.
    const float justAbove = std::nextafter(1000.0f, 2000.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float reGas, reLiquid, c;
    };
    // The order is gas, then liquid. Only the gas turbulent gives 12 and only the liquid turbulent
    // gives 10, so swapped arguments would be caught. NaN is not above the limit and ends as
    // laminar on both sides, 5.
    const Case cases[] = {
        {5000, 5000, 20}, {1000, 1000, 5},   {200, 50, 5},        {1000, 8000, 10},
        {justAbove, 1000, 12}, {1000, justAbove, 10}, {justAbove, justAbove, 20}, {nan, nan, 5},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ChisholmConstant(k.reGas, k.reLiquid), k.c) << k.reGas << " " << k.reLiquid;
}

TEST(Correlations, TwoPhasePressureDropWithEqualPhaseDropsIsTwoPlusCTimesTheLiquidDrop)
{
    // Vapour properties equal to the liquid ones at equal velocities: Δp_g = Δp_l, X = 1.
    CircuitState c = water();
    // With X = 1 the multiplier 1 + C/X + 1/X² becomes 2 + C, which isolates the Chisholm
    // constant.
    c.gasDensity = c.liquidDensity;
    c.gasViscosity = c.liquidViscosity;
    struct Case {
        const char* name;
        float w;
        float chisholm;
    };
    // Re is about 4841 at 0.5 m/s and 484 at 0.05 m/s, on either side of the limit of 1000.
    const Case cases[] = {{"turbulent", 0.5f, 20}, {"laminar", 0.05f, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The liquid drop is rounded to a float in kPa before it is multiplied. Leaving out this
        // intermediate rounding could break the exact comparison.
        const float liquidKPa = static_cast<float>(static_cast<long double>(LiquidPressureDrop(k.w, plate(), c)) * 0.001);
        EXPECT_EQ(TwoPhasePressureDrop(k.w, k.w, plate(), c),
                  static_cast<float>((2 + k.chisholm) * static_cast<long double>(liquidKPa)));
    }
}

// "· 0.001" (mm → m, Pa → kPa) is a double constant: held as a float it moves
// results by a float unit, and the dialog's six digits then by a last digit.
TEST(Correlations, UnitConversionsAreDoubleConstants)
{
    // 118,800 kg/h of water at 984.125 kg/m³ through a 65 mm port: 10.1052504 m/s,
    // shown as 10.1053 (10.105249 with a float 0.001).
    EXPECT_EQ(PortVelocity(118800, 65, 984.125f), 10.1052504f);

    CircuitState c = water();
    c.gasDensity = 0.598f;
    c.gasViscosity = 0.012f;
    using LD = long double;
    int differ = 0;
    // Steps through some 140 velocities with the gas 20 times faster than the liquid, because a
    // single velocity could round alike with either constant.
    for (float w = 0.05f; w < 2; w += 0.0137f) {
        const LD dpl = LD(LiquidPressureDrop(w, plate(), c));
        const LD dpg = LD(GasPressureDrop(w * 20, plate(), c));
        const float l = static_cast<float>(dpl * LD(0.001));
        const float g = static_cast<float>(dpg * LD(0.001));
        // Counts the velocities where a float 0.001 would give another kPa value. Without at least
        // one, the exact comparisons below could not tell the two constants apart.
        differ += l != static_cast<float>(dpl * LD(0.001f)) || g != static_cast<float>(dpg * LD(0.001f));
        // X is itself rounded to a float before it enters the multiplier, so the expected value
        // has to round it here too.
        const LD x = static_cast<float>(std::sqrt(LD(l) / g));
        const float chisholm = ChisholmConstant(GasReynoldsNumber(w * 20, plate(), c), LiquidReynoldsNumber(w, plate(), c));
        ASSERT_EQ(TwoPhasePressureDrop(w, w * 20, plate(), c),
                  static_cast<float>((1 + chisholm / x + 1 / (x * x)) * l)) << w;
    }
    EXPECT_GT(differ, 0) << "the velocities include drops that a float 0.001 rounds otherwise";
}

TEST(Correlations, ZeroInputsGiveTheirDocumentedValues)
{
    CircuitState c = water();
    c.gasDensity = 0.598f;
    c.gasViscosity = 0.012f;
    // At rest Re is 0, and 0 to the positive power nuM makes the coefficient 0.
    EXPECT_EQ(FilmCoefficient(0, plate(), c), 0);
    // The negative euM makes Re^euM infinite at Re = 0, and infinity times w² = 0 is NaN. The gas
    // drop does the same, and the two-phase drop carries the NaN on.
    EXPECT_TRUE(std::isnan(LiquidPressureDrop(0, plate(), c)));
    EXPECT_TRUE(std::isnan(GasPressureDrop(0, plate(), c)));
    EXPECT_TRUE(std::isnan(TwoPhasePressureDrop(0, 0, plate(), c)));
    CircuitState noViscosity = c;
    noViscosity.liquidViscosity = 0;
    // Zero viscosity makes Re infinite and Pr zero, so the product has no finite value.
    EXPECT_FALSE(std::isfinite(FilmCoefficient(0.5f, plate(), noViscosity)));
    // A zero film difference gives Ja = 0, and the division by Ja runs to infinity. The film
    // search therefore has to bound the coefficient near zero.
    EXPECT_TRUE(std::isinf(CondensationCoefficient(0, 50, 0.004f, condensate())));
}

TEST(Correlations, CondensationCoefficientOfSteam)
{
    // Ja = 10·4.22/(0.68·10·4.22 + 2257); h_c = 0.0098·Pr_c^0.33·(2·50/Ja)^0.8·(958/0.598)^0.25·0.683/0.004.
    EXPECT_TRUE(relativelyNear(CondensationCoefficient(10, 50, 0.004f, condensate()), 12339.4037, 1e-6));
}

// The correlations are the extended-precision formulas rounded once, bit for
// bit, over the range of velocities, media and plate constants the searches
// meet (and well beyond): the powers taken faster must not move a float.
TEST(Correlations, EveryValueIsTheExtendedFormulaRoundedOnce)
{
    using LD = long double;
    std::mt19937 random(20261218);
    // Spreads the draws evenly over orders of magnitude, so small values are met as often as large
    // ones: for 1e-4 to 1e3 each decade gets about a seventh. Both bounds must be above 0.
    const auto logUniform = [&](double lo, double hi) {
        return static_cast<float>(std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(random)));
    };
    const auto uniform = [&](double lo, double hi) {
        return static_cast<float>(std::uniform_real_distribution<double>(lo, hi)(random));
    };
    int differing = 0;
    for (int i = 0; i < 300'000; ++i) {
        PlateModel p;
        p.equivalentDiameter = logUniform(1e-3, 2e-2);
        p.nuC = logUniform(0.01, 2);
        p.nuM = uniform(0, 1);
        p.euC = logUniform(0.1, 1e5);
        p.euM = uniform(-1.5, 0.5);
        CircuitState c = water();
        // The outlet stays at 80 ℃, so about 60% of the draws cool and the rest heat, and both
        // Prandtl exponents are exercised.
        c.inletTemperature = uniform(0, 200);
        c.liquidDensity = logUniform(1, 2000);
        c.liquidCp = logUniform(0.5, 10);
        c.liquidConductivity = logUniform(0.05, 1);
        c.liquidViscosity = logUniform(0.01, 100);
        const float w = logUniform(1e-4, 1e3);

        // Re, Eu, Pr and Ja are each rounded to a float before further use, and the products
        // between them stay in long double. Moving or dropping one of these casts changes the last
        // bit of some results.
        const float re = static_cast<float>(LD(c.liquidDensity) * w * p.equivalentDiameter * 1000 / c.liquidViscosity);
        const float eu = static_cast<float>(p.euC * std::pow(LD(re), LD(p.euM)));
        const float dp = static_cast<float>(LD(eu) * c.liquidDensity * w * w);
        const float pr = static_cast<float>(LD(c.liquidCp) * c.liquidViscosity / c.liquidConductivity);
        const float n = c.inletTemperature > c.outletTemperature ? 0.3f : 0.4f;
        const float h = static_cast<float>(p.nuC * std::pow(LD(re), LD(p.nuM)) * std::pow(LD(pr), LD(n)) *
                                           c.liquidConductivity / p.equivalentDiameter);
        CondensateProperties k = condensate();
        k.specificHeat = logUniform(1, 10);
        k.density = logUniform(100, 2000);
        k.viscosity = logUniform(0.05, 5);
        k.conductivity = logUniform(0.05, 1);
        k.latentHeat = logUniform(100, 3000);
        k.vapourDensity = logUniform(0.01, 100);
        const float dt = logUniform(1e-3, 100), rel = logUniform(1e-2, 1e5);
        const float ja = static_cast<float>(dt * LD(k.specificHeat) / (LD(0.68) * dt * k.specificHeat + k.latentHeat));
        const float hc = static_cast<float>(
            LD(0.0098) * std::pow(LD(k.viscosity) * k.specificHeat / k.conductivity, LD(0.33)) *
            std::pow(2 * LD(rel) / ja, LD(0.8)) * std::pow(LD(k.density) / k.vapourDensity, LD(0.25)) *
            k.conductivity / p.equivalentDiameter);

        // Comparing bytes lets identical NaNs match and tells 0 from −0, which == would not.
        const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
        if (!same(LiquidPressureDrop(w, p, c), dp) || !same(FilmCoefficient(w, p, c), h) ||
            !same(CondensationCoefficient(dt, rel, p.equivalentDiameter, k), hc))
            ++differing;
    }
    // Mismatches are counted in the loop and reported once, not as up to 300,000 separate
    // failures.
    EXPECT_EQ(differing, 0);
}

namespace {

// The film temperature difference at which the flux through the outer
// resistance equals the flux through the film, by bisection.
double crossing(double lm, double ro)
{
    // The outer flux falls as dt grows, while the film flux h_c·dt rises, roughly with dt^0.2.
    // There is thus a single crossing for the bisection to find.
    const auto excess = [&](double dt) {
        return (lm - dt) / ro - CondensationCoefficient(static_cast<float>(dt), 50, 0.004f, condensate()) * dt;
    };
    double below = 1e-6 * lm, above = lm;  // excess > 0 below, < 0 above
    // 200 halvings are far more than a double can resolve, so the bracket has closed long before
    // the loop ends.
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (below + above);
        (excess(mid) > 0 ? below : above) = mid;
    }
    return below;
}

}  // namespace

TEST(FilmSearch, StopsAtTheFirstStepBelowTheCrossing)
{
    struct Case {
        const char* name;
        float ro;
        FilmStep step;
        double resolution;  // ℃, the step that brackets the crossing
    };
    const float lm = 20;
    // With lm = 20 the first step is 0.2 ℃. The crossing lies near 6.1 ℃ for 1.25e-4 and near 0.11
    // ℃ for 4e-4, so only the last case makes the fine search go on in steps of 0.1% of lm, 0.02
    // ℃.
    const Case cases[] = {
        {"coarse", 1.25e-4f, FilmStep::Coarse, 0.01 * lm},
        {"fine, above the first step", 1.25e-4f, FilmStep::Fine, 0.01 * lm},
        {"fine, below the first step", 4e-4f, FilmStep::Fine, 0.001 * lm},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const FilmSolution r = SolveFilmTemperatureDifference(lm, k.ro, 50, 0.004f, condensate(), k.step);
        ASSERT_TRUE(r.valid);
        // The last evaluated film difference, from q = (LM − Δt)/R_o.
        const double evaluated = lm - static_cast<double>(r.heatFlux) * k.ro;
        const double target = crossing(lm, k.ro);
        // The search comes down from lm and stops at the first step not above the crossing, so the
        // result lies at most one step below it. The extra 1e-4 covers recovering the difference
        // from a flux rounded to a float.
        EXPECT_LE(evaluated, target + 1e-4);
        EXPECT_GT(evaluated, target - k.resolution - 1e-4);
        // h_c is the coefficient there (to the precision the difference is recovered with).
        EXPECT_TRUE(relativelyNear(r.filmCoefficient,
                                   CondensationCoefficient(static_cast<float>(evaluated), 50, 0.004f, condensate()), 1e-3));
        // The returned difference is q/h_c, not the difference last tried; the two agree only at
        // the crossing itself.
        EXPECT_EQ(r.filmTemperatureDifference, static_cast<float>(static_cast<long double>(r.heatFlux) / r.filmCoefficient));
    }
}

TEST(FilmSearch, StopsAfterOneEvaluationWhenTheFirstFluxAlreadyReachesTheFilm)
{
    const float lm = 20;
    // At 19.8 ℃ the outer flux is about 2e6 and the film flux only about 1.4e5, so the stop
    // condition holds at once.
    const float ro = 1e-7f;  // q = 0.2/1e-7 far above h_c·Δt
    const FilmSolution r = SolveFilmTemperatureDifference(lm, ro, 50, 0.004f, condensate(), FilmStep::Fine);
    // The step and the lowered difference are each rounded to a float, as the exact comparisons
    // below require.
    const float s = static_cast<float>(0.01f * static_cast<long double>(lm));
    const float first = static_cast<float>(lm - static_cast<long double>(s));  // LM lowered once by s
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.filmCoefficient, CondensationCoefficient(first, 50, 0.004f, condensate()));
    EXPECT_EQ(r.heatFlux, static_cast<float>((static_cast<long double>(lm) - first) / ro));
    EXPECT_EQ(r.filmTemperatureDifference, static_cast<float>(static_cast<long double>(r.heatFlux) / r.filmCoefficient));
}

TEST(FilmSearch, RunsToZeroAndHoldsTheCoefficientAt20000)
{
    for (const FilmStep step : {FilmStep::Fine, FilmStep::Coarse}) {
        // With so large a resistance the outer flux, about 2e-29 at most, never reaches the film
        // flux on the way down. The difference runs to zero, where the formula would be infinite,
        // and the coefficient is held at 20000 for both step sizes.
        const FilmSolution r = SolveFilmTemperatureDifference(20, 1e30f, 50, 0.004f, condensate(), step);
        ASSERT_TRUE(r.valid);
        EXPECT_EQ(r.filmCoefficient, 20000);
        EXPECT_EQ(r.filmTemperatureDifference, static_cast<float>(static_cast<long double>(r.heatFlux) / 20000));
    }
}

TEST(FilmSearch, ANonPositiveOrUnusableDifferenceGivesAnInvalidResult)
{
    // The last value is positive but too small to step: 1% of eight denormal units rounds to 0, so
    // lowering by it would never advance.
    const float cases[] = {0, -5, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::denorm_min() * 8};
    for (const float lm : cases) {
        for (const FilmStep step : {FilmStep::Fine, FilmStep::Coarse}) {
            const FilmSolution r = SolveFilmTemperatureDifference(lm, 1e-4f, 50, 0.004f, condensate(), step);
            // An invalid result also has its three figures at zero, so no partial value is left in
            // them.
            EXPECT_FALSE(r.valid) << lm;
            EXPECT_EQ(r.filmCoefficient, 0) << lm;
            EXPECT_EQ(r.filmTemperatureDifference, 0) << lm;
            EXPECT_EQ(r.heatFlux, 0) << lm;
        }
    }
}

// The coarse searches of one zone, which keep the steps and the film
// coefficients per Reynolds number, give what each search alone gives, bit
// for bit: valid or not, the coefficient, the difference and the flux, over
// resistances that stop the search at the first step, inside it and never,
// Reynolds numbers asked again in another order, and differences too small
// to step, zero, negative or not a number.
TEST(FilmSearch, KeptCoarseSearchesGiveTheSearchesAlone)
{
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::mt19937 rng(11);
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float lm : {25.0f, 3.7f, 61.2f, 0.0f, -4.0f, nan, std::numeric_limits<float>::denorm_min() * 8}) {
        SCOPED_TRACE(lm);
        // One object serves the 300 searches of this lm, so steps and coefficients kept from
        // earlier calls are in play when later ones are compared.
        CoarseFilmSearches kept(lm, 0.004f, condensate());
        std::vector<float> reynolds;
        // Six Reynolds numbers between 5 and 5000 serve 300 searches, so each comes back about 50
        // times, in random order.
        for (int i = 0; i < 6; ++i)
            reynolds.push_back(static_cast<float>(std::exp(uniform(std::log(5.0), std::log(5000.0)))));
        for (int i = 0; i < 300; ++i) {
            const float re = reynolds[static_cast<std::size_t>(rng() % reynolds.size())];
            // Every 50th search gets a resistance that never lets it stop early and every 37th one
            // that stops it at the first step; i = 0 falls to the former. The others lie between
            // about 1.7e-5 and 1.8e-2.
            const float ro = i % 50 == 0 ? 1e30f : i % 37 == 0 ? 1e-9f : static_cast<float>(std::exp(uniform(-11, -4)));
            const FilmSolution alone = SolveFilmTemperatureDifference(lm, ro, re, 0.004f, condensate(), FilmStep::Coarse);
            const FilmSolution k = kept.solve(ro, re);
            // Validity is asserted first, so a mismatch ends the test before the figures are
            // compared.
            ASSERT_EQ(k.valid, alone.valid) << i;
            EXPECT_TRUE(same(k.filmCoefficient, alone.filmCoefficient)) << i;
            EXPECT_TRUE(same(k.filmTemperatureDifference, alone.filmTemperatureDifference)) << i;
            EXPECT_TRUE(same(k.heatFlux, alone.heatFlux)) << i;
        }
    }
}
