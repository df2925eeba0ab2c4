#include "thermal/Precision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace kordel;

namespace {

bool sameBits(Extended a, Extended b)
{
    // The 80-bit value, without the padding bytes.
    return std::memcmp(&a, &b, 10) == 0;
}

}  // namespace

// The whole-number floor and ceil give the library's values to the bit:
// whole values, values just beside them, fractions below one, the edges of
// the shifted range, signed zeros, negatives, infinities and NaN.
TEST(ExtendedWholeNumbers, FloorAndCeilAreTheLibrarys)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    std::vector<Extended> values{0.0L, -0.0L, 0.5L, 1.0L, 1.5L, 2.0L, -0.5L, -1.0L, -2.5L, 0x1p-70L,
                                 std::numeric_limits<Extended>::denorm_min(), 0x1p62L, 0x1p63L, 0x1p64L,
                                 0x1p62L - 1, 0x1p62L - 0.5L, 0x1p61L + 0.5L, 1e30L, -1e30L, inf, -inf,
                                 std::numeric_limits<Extended>::quiet_NaN()};
    for (Extended w : {1.0L, 3.0L, 17.0L, 255.0L, 700.0L, 16777216.0L, 0x1p40L, 0x1p61L}) {
        values.push_back(w);
        values.push_back(std::nextafter(w, 0.0L));
        values.push_back(std::nextafter(w, inf));
    }
    // Plate counts over twice the passes, as the channel counts take them.
    for (int count = 0; count <= 900; ++count)
        for (int passes = 1; passes <= 9; ++passes)
            values.push_back(Extended(float(count)) / (2 * Extended(float(passes))));
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-40, 70);
    for (int i = 0; i < 20000; ++i)
        values.push_back(std::pow(2.0L, Extended(exponent(rng))) * (i % 7 == 0 ? -1 : 1));
    for (Extended x : values) {
        SCOPED_TRACE(static_cast<double>(x));
        EXPECT_TRUE(sameBits(FloorOf(x), std::floor(x)) || (std::isnan(x) && std::isnan(FloorOf(x))));
        EXPECT_TRUE(sameBits(CeilOf(x), std::ceil(x)) || (std::isnan(x) && std::isnan(CeilOf(x))));
    }
}
