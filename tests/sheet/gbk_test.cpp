/*
 * Converts one mixed text from UTF-8 to GBK and back, then checks that unconvertible input gives
 * no value.
 */
#include "sheet/Gbk.h"

#include <gtest/gtest.h>

using namespace kordel::sheet;

TEST(Gbk, RoundTripAndRefusals)
{
    const auto bytes = utf8ToGbk("水(液->液)");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, QByteArray("\xCB\xAE(\xD2\xBA->\xD2\xBA)"));
    EXPECT_EQ(gbkToUtf8(*bytes).value_or(""), "水(液->液)");
    EXPECT_FALSE(utf8ToGbk("emoji \xF0\x9F\x98\x80")) << "no GBK code: refused, never '?'";
    // A first byte with nothing after it.
    EXPECT_FALSE(gbkToUtf8(QByteArray("\xCB")));
    EXPECT_FALSE(gbkToUtf8(QByteArray("\x81\x20")));
}
