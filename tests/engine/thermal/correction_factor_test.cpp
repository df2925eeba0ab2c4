#include "thermal/CorrectionFactor.h"

#include <gtest/gtest.h>

using namespace kordel;

// Circuit 1 from 90 to 60 ℃, circuit 2 from 30 to 60 ℃: R = 1 (taken as
// 1.01, the formulas divide 0 by 0 at 1) and P = 0.5.
TEST(CorrectionFactor, ShellPassFactors)
{
    EXPECT_EQ(RootOfRatioSquaredPlusOne(0.75f), 1.25f) << "√(0.75² + 1)";

    const float s = RootOfRatioSquaredPlusOne(1.01f);
    const float one = OneShellPassFactor(1.01f, 0.5f, s);
    EXPECT_NEAR(one, 0.797352, 2e-6);
    // Two shell passes come nearer to counterflow than one.
    const float two = TwoShellPassFactor(1.01f, 0.5f, s);
    EXPECT_GT(two, one);
    EXPECT_LT(two, 1);

    // A small change of circuit 2 needs almost no correction.
    const float r = 0.5f;
    EXPECT_GT(OneShellPassFactor(r, 0.01f, RootOfRatioSquaredPlusOne(r)), 0.999f);
    EXPECT_GT(TwoShellPassFactor(r, 0.01f, RootOfRatioSquaredPlusOne(r)), 0.999f);
}
