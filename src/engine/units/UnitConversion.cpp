/*
 * Converts a typed number between two units of one quantity by way of that quantity's base unit.
 * The quantity is looked up first, then its units, whose factors go into the conversion, and the
 * result is formatted last. The lookups return pointers into the definitions they search, and the
 * shared table is constant and stays in place until the program ends.
 */
#include "units/UnitConversion.h"

#include "common/Display.h"

#include <charconv>
#include <cmath>

namespace kordel {

const std::vector<QuantityDef>& UnitTable()
{
    // Built on the first call and shared afterwards. A factor is a pure ratio to the first unit of
    // its row, so only scales with a common zero fit here; Celsius against Fahrenheit, which needs
    // an offset, cannot be expressed.
    static const std::vector<QuantityDef> table = {
        {1, "长度", {{"米(m)", 1}, {"英尺(ft)", 0.3048f}, {"英寸(in)", 0.0254f}}},
        {2, "面积", {{"平方米(m^2)", 1}, {"平方英尺(ft^2)", 0.092903f}, {"平方英寸(in^2)", 0.00064516f}}},
        {3, "体积（容积）",
         {{"立方米(m^3)", 1}, {"立方英尺(ft^3)", 0.0283168f}, {"立方英寸(in^3)", 0.0000163871f}, {"升(L)", 0.001f},
          {"英加仑(UKgal)", 0.00454609f}, {"美加仑(USgal)", 0.0037854f}}},
        {4, "质量", {{"千克(kg)", 1}, {"吨(t)", 1000}, {"磅(lb)", 0.45359236f}, {"英吨(ton)", 1016.05f}}},
        {5, "力（重力）", {{"牛顿(N)", 1}, {"千克力(kgf)", 9.80665f}, {"磅力(lbf)", 4.44822f}}},
        {6, "压力（压强、应力）",
         {{"帕斯卡(Pa)", 1}, {"巴(bar)", 100000}, {"千克力每平方厘米(kgf/cm^2)", 98066.5f}, {"毫米汞柱(mmHg)", 133.322f},
          {"毫米水柱(mmH2O)", 9.80665f}, {"托(Torr)", 133.322f}, {"工程大气压(at)", 98066.5f},
          {"标准大气压(atm)", 101325}, {"磅力每平方英尺(lbf/ft^2)", 47.8803f}, {"磅力每平方英寸(lbf/in^2)", 6894.76f}}},
        {7, "能量（功、热）",
         {{"焦耳(J)", 1}, {"千瓦.小时(kW.h)", 3600000}, {"千克力米(kgf.m)", 9.80665f}, {"卡(cal)", 4.1868f},
          {"英马力小时(hp.h)", 2684520}, {"英热单位(Btu)", 1055.06f}}},
        {8, "功率",
         {{"瓦(W)", 1}, {"千克力米每秒(kgf.m/s)", 9.80665f}, {"马力(ch)", 735.499f}, {"英马力(hp)", 745.7f},
          {"卡每秒(cal/s)", 4.1868f}, {"千卡每小时(kcal/h)", 1.163f}, {"英热单位每小时(Btu/h)", 0.293071f}}},
        {9, "速度", {{"米每秒(m/s)", 1}, {"米每分(m/min)", 0.0166667f}, {"英尺每秒(ft/s)", 0.3048f}, {"英寸每秒(in/s)", 0.0254f}}},
        {10, "密度", {{"千克每立方米(kg/m^3)", 1}, {"磅每立方英尺(lb/ft^3)", 16.0185f}, {"磅每立方英寸(lb/in^3)", 27679.9f}}},
        {11, "质量流率", {{"千克每秒(kg/s)", 1}, {"磅每秒(lb/s)", 0.453592f}, {"磅每小时(lb/h)", 0.000125998f}}},
        {12, "体积流率",
         {{"立方米每秒(m^3/s)", 1}, {"升每秒(L/s)", 0.001f}, {"立方英尺每秒(ft^3/s)", 0.0283168f},
          {"立方英寸每小时(in^3/h)", 4.55196e-9f}}},
        {13, "比热容（比熵）",
         {{"焦耳每千克开尔文(J/(kg.K))", 1}, {"千卡每千克开尔文(kcal/(kg.K))", 4186.8f},
          {"英热单位每磅华氏度(Btu/(lb.F))", 4186.8f}}},
        {14, "动力粘度",
         {{"帕斯卡秒(Pa.s)", 1}, {"泊(P)", 0.1f}, {"厘泊(cP)", 0.001f}, {"千克力秒每平方米(kgf.s/m^2)", 9.80665f},
          {"磅力秒每平方英尺(lbf.s/ft^2)", 47.8803f}, {"磅力秒每平方英寸(lbf.s/in^2)", 6894.76f}}},
        {15, "运动粘度（热扩散率）",
         {{"平方米每秒(m^2/s)", 1}, {"斯托克斯(St)", 0.0001f}, {"厘斯托克斯(cSt)", 0.000001f},
          {"平方英尺每秒(ft^2/s)", 0.092903f}, {"平方英寸每秒(in^2/s)", 0.00064516f}}},
        {16, "比能", {{"焦耳每千克(J/kg)", 1}, {"千卡每千克(kcal/kg)", 4186.8f}, {"英热单位每磅(Btu/lb)", 2326}}},
        {17, "传热系数",
         {{"瓦特每平方米开尔文(W/(m^2.K))", 1}, {"卡每平方厘米秒开尔文(cal/(cm^2.s.K))", 41868},
          {"千卡每平方米小时开尔文(kcal/(m^2.h.K))", 1.163f}, {"英热单位每平方英尺小时华氏度(Btu/(ft^2.h.F))", 5.67826f}}},
        {18, "热导率",
         {{"瓦特每米开尔文(W/(m.K))", 1}, {"卡每厘米秒开尔文(cal/(cm.s.K))", 418.68f},
          {"千卡每米小时开尔文(kcal/(m.h.K))", 1.163f}, {"英热单位每英尺小时华氏度(Btu/(ft.h.F))", 1.73073f}}},
    };
    return table;
}

std::string UnitSymbol(const UnitDef& unit)
{
    const std::string name = unit.name;
    const auto open = name.find('(');
    // An empty name has no bracket, so it returns here before back() is evaluated.
    if (open == std::string::npos || name.back() != ')')
        return name;
    // Cutting from the first opening bracket to the final closing one keeps inner brackets, as in
    // W/(m.K). For 米(m) in UTF-8, open is 3 and the size 6, so one byte is taken from position 4.
    return name.substr(open + 1, name.size() - open - 2);
}

const QuantityDef* FindQuantity(std::string_view name)
{
    for (const QuantityDef& q : UnitTable())
        if (name == q.name)
            return &q;
    return nullptr;
}

const UnitDef* FindUnit(const QuantityDef& quantity, std::string_view nameOrSymbol)
{
    for (const UnitDef& u : quantity.units)
        if (nameOrSymbol == u.name)
            return &u;
    // Symbols are tried only after no full name has matched. The comparison is exact, including
    // case, so "KG" does not find kg.
    for (const UnitDef& u : quantity.units)
        if (nameOrSymbol == UnitSymbol(u))
            return &u;
    return nullptr;
}

double ConvertUnits(std::string_view value1, float factor1, float factor2)
{
    // Multiplying by factor1 gives base units, dividing by factor2 gives the target unit: 2 feet
    // to inches is 2 * 0.3048 / 0.0254, about 24. A zero factor2 produces infinity or NaN, which
    // FormatConverted treats separately.
    return leadingNumber(value1) * static_cast<double>(factor1) / static_cast<double>(factor2);
}

std::string FormatConverted(double value)
{
    if (!std::isfinite(value))
        return formatNumber(value);
    // A sign, 15 digits, a point and an exponent stay far below 64 characters, so the error code
    // of to_chars needs no test. It ignores the locale, so the decimal mark is a point.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

}  // namespace kordel
