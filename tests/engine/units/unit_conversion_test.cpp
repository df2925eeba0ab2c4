/*
 * Checks unit conversion from the typed text to the text shown. A quantity is found by name, its
 * units are found within it, and their two factors go to ConvertUnits, whose result
 * FormatConverted turns into text.
 */
#include "units/UnitConversion.h"

#include <gtest/gtest.h>

using namespace kordel;

TEST(UnitConversion, TheConvertersExamples)
{
    struct Case {
        const char* quantity;
        const char* value;
        const char* from;
        const char* to;
        const char* shown;
    };
    // Expected texts: the float factors in double arithmetic, "%.15g".
    const Case cases[] = {
        {"长度", "1", "英尺(ft)", "米(m)", "0.304800003767014"},
        {"压力（压强、应力）", "1", "标准大气压(atm)", "帕斯卡(Pa)", "101325"},
        {"压力（压强、应力）", "760", "mmHg", "atm", "0.999997283310588"},
        {"能量（功、热）", "1", "千瓦.小时(kW.h)", "焦耳(J)", "3600000"},
        {"体积（容积）", "1", "英加仑(UKgal)", "升(L)", "4.54608981325237"},
        {"长度", "12abc", "米(m)", "米(m)", "12"},
        {"长度", "", "米(m)", "英寸(in)", "0"},
        {"长度", "-3e2", "m", "m", "-300"},
        {"体积流率", "1", "in^3/h", "m^3/s", "4.55196014215176e-09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " " + c.value + " " + c.from);
        const QuantityDef* q = FindQuantity(c.quantity);
        ASSERT_NE(q, nullptr);
        const UnitDef* from = FindUnit(*q, c.from);
        const UnitDef* to = FindUnit(*q, c.to);
        ASSERT_TRUE(from && to);
        EXPECT_EQ(FormatConverted(ConvertUnits(c.value, from->factor, to->factor)), c.shown);
    }
}

TEST(UnitConversion, TableShape)
{
    const auto& table = UnitTable();
    ASSERT_EQ(table.size(), 18u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Codes run from 1 without gaps, one above the index.
        EXPECT_EQ(table[i].code, static_cast<int>(i + 1));
        EXPECT_EQ(table[i].units.front().factor, 1.0f) << "the first unit is the base unit";
    }
    EXPECT_EQ(table[5].units.size(), 10u);
    // This symbol has parentheses of its own, which UnitSymbol must keep.
    EXPECT_EQ(UnitSymbol(table[12].units[0]), "J/(kg.K)");
    EXPECT_EQ(FindQuantity("温度"), nullptr);
    EXPECT_EQ(FindUnit(table[0], "yd"), nullptr);
}
