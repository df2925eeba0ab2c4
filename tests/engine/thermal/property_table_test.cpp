/*
 * Checks how samples of a medium are loaded into a fixed-size table, sorted and read back by
 * interpolation. The helpers build samples in memory and run them through LoadSamples and
 * SortByTemperature. Loading keeps the source's order, so the tests sort before they look anything
 * up with InterpolateAt or UsableRange.
 */
#include "thermal/PropertyTable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kordel;

namespace {

MediumSample sample(const std::string& name, const std::string& phase, float t, float mu, float p = 0)
{
    MediumSample s;
    s.name = name;
    s.phase = phase;
    s.temperature = t;
    s.viscosity = mu;
    s.pressure = p;
    // Density follows from temperature, so a test can tell whether a row kept its fields together.
    s.density = 1000 - t;
    return s;
}

PropertyTable table(std::initializer_list<std::pair<float, float>> rows)
{
    std::vector<MediumSample> source;
    for (auto [t, mu] : rows)
        source.push_back(sample("水", kPhaseLiquid, t, mu));
    PropertyTable tab;
    LoadSamples(source, "水", kPhaseLiquid, tab);
    SortByTemperature(tab);
    return tab;
}

}  // namespace

TEST(PropertyTable, InterpolatesAndExtrapolates)
{
    struct Case {
        const char* name;
        PropertyTable tab;
        float x;
        float value;
        bool outOfRange;
    };
    // Outside the samples the two end rows are extended: 0.65 at 40 and 0.47 at 60 fall by 0.009 a
    // degree, so 70 gives 0.38, flagged out of range. If those two rows share a key there is no
    // slope, and the end row's value is returned. Above a repeated first key the later row counts:
    // at 30 the line from 0.9 to 0.5 gives 0.7.
    const Case cases[] = {
        {"halfway", table({{20, 0.8f}, {40, 0.6f}}), 30, 0.7f, false},
        {"at the second sample", table({{20, 1.0f}, {40, 0.65f}, {60, 0.47f}}), 40, 0.65f, false},
        {"at the last sample", table({{20, 1.0f}, {40, 0.65f}, {60, 0.47f}}), 60, 0.47f, false},
        {"above the last", table({{20, 1.0f}, {40, 0.65f}, {60, 0.47f}}), 70, 0.38f, true},
        {"at the first sample", table({{20, 1.0f}, {40, 0.65f}}), 20, 1.0f, false},
        {"below the first", table({{20, 1.0f}, {40, 0.6f}}), 10, 1.2f, true},
        {"one sample", table({{20, 1.0f}}), 35, 1.0f, true},
        {"empty", table({}), 35, 0.0f, true},
        {"equal last keys", table({{20, 1.0f}, {40, 0.6f}, {40, 0.5f}}), 50, 0.5f, true},
        {"equal first keys", table({{20, 1.0f}, {20, 0.9f}, {40, 0.5f}}), 10, 1.0f, true},
        {"equal first keys, above them", table({{20, 1.0f}, {20, 0.9f}, {40, 0.5f}}), 30, 0.7f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Interpolated r = InterpolateAt(c.tab, c.x);
        EXPECT_NEAR(r.value, c.value, 1e-6f);
        EXPECT_FALSE(std::isnan(r.value));
        EXPECT_EQ(r.outOfRange, c.outOfRange);
    }
}

TEST(PropertyTable, ExactAtEverySampleOfARealisticTable)
{
    const PropertyTable tab = table({{0, 1.792f}, {5, 1.519f}, {10, 1.307f}, {20, 1.002f}, {30, 0.7977f}, {90, 0.3145f}});
    // Starts at the second row and allows no tolerance: a sample's own value must come back to the
    // last bit.
    for (int k = 1; k < tab.count; ++k) {
        const auto& s = tab.rows[static_cast<std::size_t>(k)];
        EXPECT_EQ(InterpolateAt(tab, s.temperature).value, s.viscosity) << s.temperature;
        EXPECT_EQ(InterpolateAt(tab, s.temperature, &MediumSample::density).value, s.density);
    }
}

TEST(PropertyTable, ExtendedPrecisionRoundedOnceToFloat)
{
    const PropertyTable tab = table({{20, 1.0f}, {40, 0.65f}, {60, 0.47f}});
    const long double p0 = 0.65f, p1 = 0.47f;
    const float x = 47.3f;
    // 47.3 lies between the rows at 40 and 60; rounding an earlier step to float could change the
    // last bit.
    EXPECT_EQ(InterpolateAt(tab, x).value, static_cast<float>(p0 + (p1 - p0) / 20.0L * (static_cast<long double>(x) - 40.0L)));
}

TEST(PropertyTable, SearchesByPressure)
{
    std::vector<MediumSample> source = {sample("水", kPhaseGas, 151.8f, 0.0142f, 0.5f),
                                        sample("水", kPhaseGas, 99.6f, 0.0123f, 0.1f),
                                        sample("水", kPhaseGas, 133.5f, 0.0135f, 0.3f)};
    PropertyTable tab;
    LoadSamples(source, "水", kPhaseGas, tab);
    SortByTemperature(tab);
    // Returns the third argument's field, searching by the fourth's: 0.4 is midway between 0.3 and
    // 0.5, hence the mean of their temperatures.
    const Interpolated t = InterpolateAt(tab, 0.4f, &MediumSample::temperature, &MediumSample::pressure);
    EXPECT_NEAR(t.value, (133.5f + 151.8f) / 2, 1e-4f);
    EXPECT_FALSE(t.outOfRange);
}

TEST(PropertyTable, LoadsOnlyTheMediumAndPhaseAndSorts)
{
    const std::vector<MediumSample> source = {
        sample("水", kPhaseLiquid, 60, 0.47f), sample("乙二醇", kPhaseLiquid, 30, 2.0f),
        sample("水", kPhaseGas, 100, 0.012f),  sample("水", kPhaseLiquid, 20, 1.0f),
        sample("水 ", kPhaseLiquid, 25, 0.9f), sample("水", "液", 30, 0.8f),
        sample("水", kPhaseLiquid, 40, 0.65f)};
    PropertyTable tab;
    // Name and phase must match exactly: the name with a trailing space and the shortened phase
    // are left out.
    EXPECT_EQ(LoadSamples(source, "水", kPhaseLiquid, tab), 3);
    ASSERT_EQ(tab.count, 3);
    SortByTemperature(tab);
    EXPECT_EQ(tab.rows[0].temperature, 20);
    EXPECT_EQ(tab.rows[1].temperature, 40);
    EXPECT_EQ(tab.rows[2].temperature, 60);
    EXPECT_EQ(tab.rows[1].density, 960) << "every field moves with its sample";
    EXPECT_EQ(tab.rows[3].viscosity, 0) << "the row after the last sample is the end mark";
}

TEST(PropertyTable, NeverFillsBeyondThirtyRows)
{
    std::vector<MediumSample> source;
    for (int i = 0; i < 40; ++i)
        source.push_back(sample("水", kPhaseLiquid, static_cast<float>(200 - 5 * i), 0.1f + 0.01f * static_cast<float>(i)));
    PropertyTable tab;
    // The return value counts the matching samples, not the rows stored, which stop at the
    // capacity. The source descends from 200 in steps of 5, so the thirtieth sample is 200 − 145 =
    // 55.
    EXPECT_EQ(LoadSamples(source, "水", kPhaseLiquid, tab), 40);
    EXPECT_EQ(tab.count, PropertyTable::kCapacity);
    SortByTemperature(tab);
    EXPECT_EQ(tab.rows[0].temperature, 55) << "the first 30 rows in table order are kept";
    EXPECT_EQ(tab.rows[29].temperature, 200);
    const Interpolated above = InterpolateAt(tab, 210);
    EXPECT_TRUE(above.outOfRange);
    // The last rows are 0.11 at 195 and 0.10 at 200, so ten degrees more take off 0.02.
    EXPECT_NEAR(above.value, 0.08f, 1e-5f);
}

TEST(PropertyTable, UsableRangeStartsAtTheSecondSample)
{
    // Sorted, the keys are 0, 10, 20, 30, so the range is 10 to 30; a single row has no second
    // sample and gives 0 to 0.
    const PropertyTable tab = table({{10, 1.3f}, {20, 1.0f}, {30, 0.8f}, {0, 1.8f}});
    const SampleRange r = UsableRange(tab);
    EXPECT_EQ(r.min, 10);
    EXPECT_EQ(r.max, 30);
    const SampleRange single = UsableRange(table({{20, 1.0f}}));
    EXPECT_EQ(single.min, 0);
    EXPECT_EQ(single.max, 0);
}
