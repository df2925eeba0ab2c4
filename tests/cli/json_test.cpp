/*
 * Checks the Json class in both directions: floats written as text that reads back to the same
 * value, and parsed text that keeps its digits and key order. The last test feeds the parser
 * malformed or too deeply nested input and expects JsonError.
 */
#include "cli/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kordel::cli::Json;
using kordel::cli::JsonError;

TEST(Json, FloatsReadBackExactlyAndSpecialValuesAreStrings)
{
    for (float v : {0.6f, 16.3f, 50000.0f, 1.0f / 3.0f, 1e-7f, 3.4e38f, -0.0098f}) {
        // The text must be exact yet short: 0.6f gives "0.6", not the digits of its widened
        // double.
        const std::string text = Json(v).text();
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    }
    EXPECT_EQ(Json(0.6f).text(), "0.6");
    EXPECT_EQ(Json(std::numeric_limits<float>::quiet_NaN()).dump(0), "\"nan\"\n");
    EXPECT_EQ(Json(-std::numeric_limits<float>::infinity()).dump(0), "\"-inf\"\n");
}

TEST(Json, ParsesKeepingNumberTextAndKeyOrder)
{
    const Json j = Json::parse(R"({"b": 0.1000000000000000055511151231257827, "a": [true, null, "水\u00e9"]})");
    ASSERT_EQ(j.members().size(), 2u);
    EXPECT_EQ(j.members()[0].first, "b");
    EXPECT_EQ(j.find("b")->text(), "0.1000000000000000055511151231257827");
    EXPECT_EQ(j.find("a")->items()[2].text(), "水é");
    EXPECT_EQ(Json::parse(j.dump()).dump(), j.dump());
}

TEST(Json, RefusesWhatIsNotJson)
{
    for (const char* bad : {"", "{", "{\"a\":1,}", "[1 2]", "01", "1.", "\"\\x\"", "{\"a\":1,\"a\":2}",
                            "\"\xC3\"", "\"\\ud800\"", "nul", "[1] x"})
        EXPECT_THROW(Json::parse(bad), JsonError) << bad;
    // The brackets balance, so only their depth of 100 can be the reason for refusal.
    EXPECT_THROW(Json::parse(std::string(100, '[') + std::string(100, ']')), JsonError) << "nesting limit";
}
