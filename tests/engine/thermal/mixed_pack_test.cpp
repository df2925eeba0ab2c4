#include "thermal/MixedPack.h"

#include <gtest/gtest.h>

#include <array>

using namespace kordel;

TEST(DistributeFlow, EndsOnEveryPack)
{
    const auto dp = [](float w, PlateClass x) { return (x == PlateClass::High ? 3.0f : 1.0f) * w * w; };
    const std::array<PlateClass, 2> order{PlateClass::Medium, PlateClass::High};
    // Low plates only: the low velocity alone carries the flow.
    const Distribution low = DistributeFlow(3600.0f, 0.05f, PerClass{10, 0, 0}, 0.001f, 1000.0f, dp, order);
    EXPECT_EQ(low.status, DistributeStatus::Done);
    EXPECT_GE(low.velocity.low * 10 * 0.001 * 1000 * 3600, 3600 * 0.99999);
    EXPECT_LT(low.velocity.low, 0.1 + 0.0051);
    // Hard plates take less flow at the same pressure drop.
    const Distribution mixed = DistributeFlow(3600.0f, 0.05f, PerClass{5, 0, 5}, 0.001f, 1000.0f, dp, order);
    EXPECT_EQ(mixed.status, DistributeStatus::Done);
    EXPECT_LT(mixed.velocity.high, mixed.velocity.low);
    // No channel at all: the flow cannot be carried, the search does not start.
    EXPECT_EQ(DistributeFlow(3600.0f, 0.05f, PerClass{0, 0, 0}, 0.001f, 1000.0f, dp, order).status,
              DistributeStatus::NoChannels);
    // A class whose pressure drop never reaches the low one's is bounded.
    const auto flat = [](float w, PlateClass x) { return x == PlateClass::Low ? w : 0.0f; };
    const Distribution bounded = DistributeFlow(3600.0f, 0.05f, PerClass{1, 1, 0}, 0.001f, 1000.0f, flat, order, 100000);
    EXPECT_EQ(bounded.status, DistributeStatus::Diverges);
    EXPECT_LE(bounded.steps, 100001);
}
