#include "common/Text.h"

#include <gtest/gtest.h>

using namespace kordel;

TEST(Text, GbkBytes)
{
    EXPECT_EQ(toGbk("水"), "\xCB\xAE");
    EXPECT_EQ(toGbk("316L"), "316L");
    EXPECT_EQ(gbkLength("板式换热器"), 10u);
    bool ok = true;
    EXPECT_EQ(toGbk("a\xF0\x9F\x98\x80", &ok), "a?");
    EXPECT_FALSE(ok);
    EXPECT_EQ(toGbk("\xFF", &ok), "?") << "a broken UTF-8 byte";
}

TEST(Text, ListOrderIsGbkWithAsciiCaseFolded)
{
    // 乙 comes before 甲 in Unicode but after it in GBK (D2D2 > BCD7).
    EXPECT_LT(compareListText("甲", "乙"), 0);
    EXPECT_LT(compareListText("abc", "ABD"), 0);
    EXPECT_EQ(compareListText("epdm", "EPDM"), 0);
    EXPECT_LT(compareListText("316", "316L"), 0);
    EXPECT_LT(compareListText("ZZZ", "钛"), 0) << "ASCII before double-byte text";
    // 丄 is GBK 81 41 and 乤 81 61: trail bytes that look like 'A' and 'a'
    // are part of a character and never folded.
    EXPECT_LT(compareListText("丄", "乤"), 0);

    std::vector<std::string> list;
    for (const char* s : {"钛", "316L", "254SMO", "304", "乙", "甲", "c-276", "C-275"})
        insertSorted(list, s);
    const std::vector<std::string> expected = {"254SMO", "304", "316L", "C-275", "c-276", "甲", "乙", "钛"};
    EXPECT_EQ(list, expected);
}

TEST(Text, DistinctListKeepsTheFirstOccurrence)
{
    std::vector<std::string> list;
    EXPECT_TRUE(addDistinct(list, "B"));
    EXPECT_TRUE(addDistinct(list, "A"));
    EXPECT_FALSE(addDistinct(list, "B"));
    EXPECT_TRUE(addDistinct(list, "b")) << "exact comparison";
    EXPECT_EQ(list, (std::vector<std::string>{"B", "A", "b"}));
}
