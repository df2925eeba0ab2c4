#include "selection/design/KeyedValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

using namespace kordel::design;

namespace {

struct Coefficients {
    float uc = 0, us = 0;
    std::uint8_t taken = 0;
};

}  // namespace

// The table keeps what std::unordered_map keeps: every value made once,
// value-initialised, and found again by its key after the table has grown
// many times over; keys never asked for are not found. The keys include
// zero, the largest one and keys that differ in their high bits only (the
// condensing ratings' keys hold the total in their top bits).
TEST(DesignKeyedValues, KeepWhatAMapKeeps)
{
    KeyedValues<Coefficients> table;
    std::unordered_map<std::uint64_t, Coefficients> map;
    EXPECT_EQ(table.find(7), nullptr);
    std::mt19937_64 random(3);
    std::vector<std::uint64_t> keys{0, ~std::uint64_t(0), std::uint64_t(1) << 40, std::uint64_t(2) << 40};
    for (int i = 0; i < 5000; ++i)
        keys.push_back(i % 2 ? random() : (std::uint64_t(i) << 40) | (std::uint64_t(i % 7) << 20));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Coefficients& made = table[keys[i]];
        Coefficients& expected = map[keys[i]];
        EXPECT_EQ(made.taken, expected.taken) << i;
        made.uc = expected.uc = static_cast<float>(i);
        made.taken = expected.taken = static_cast<std::uint8_t>(made.taken + 1);
        // A key asked again, now and then, finds its value.
        const std::uint64_t again = keys[i / 2];
        Coefficients& kept = table[again];
        EXPECT_EQ(kept.uc, map[again].uc) << i;
    }
    for (const auto& [key, value] : map) {
        const Coefficients* found = table.find(key);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->uc, value.uc);
        EXPECT_EQ(found->taken, value.taken);
    }
    for (std::uint64_t key : {std::uint64_t(5), std::uint64_t(3) << 40})
        EXPECT_EQ(table.find(key) == nullptr, map.count(key) == 0) << key;
}
