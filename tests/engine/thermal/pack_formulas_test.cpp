/*
 * Checks the logarithmic mean and the channel velocity with exact float comparisons, including the
 * inputs where the plain formulas would divide by zero or take the logarithm of a negative number.
 */
#include "thermal/PackFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kordel;

TEST(PackFormulas, LogMeanOfTwoEndDifferences)
{
    struct Case {
        const char* what;
        float a, b, mean;
    };
    const Case cases[] = {
        {"10/ln 2", 20, 10, 14.4269504f},
        {"either order", 10, 20, 14.4269504f},
        {"equal ends: that difference, not 0/0", 7.25f, 7.25f, 7.25f},
        {"both ends zero", 0, 0, 0},
        {"one end zero: the mean vanishes", 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogMean(c.a, c.b), c.mean) << c.what;
    EXPECT_TRUE(std::isnan(LogMean(std::numeric_limits<float>::quiet_NaN(), 1)));
    // The ratio of the ends is negative, so its logarithm is NaN.
    EXPECT_TRUE(std::isnan(LogMean(-10, 20))) << "ends of opposite sign have no log-mean";
}

TEST(PackFormulas, Velocities)
{
    // 2·2·11,250,000 kg/h through 50 channels of 0.5 ㎡ at 1,000 kg/m³.
    EXPECT_EQ(ChannelVelocity(2, 11250000, 51, 0.5f, 1000), 0.5f);
    // The channel count is plates minus one, so 51 plates give 50 channels and one plate divides
    // by zero.
    EXPECT_TRUE(std::isinf(ChannelVelocity(1, 36000, 1, 0.0025f, 1000))) << "one plate has no channel";
}
