#pragma once
// The unit converter: 18 physical quantities, each with its units and the
// size of one unit in the quantity's base unit (the first unit). Factors are
// single-precision, the conversion is done in double precision, so a result
// carries the factors' float rounding (one foot is 0.304800003767014 m).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kordel {

struct UnitDef {
    const char* name;  // as the lists show it, e.g. "英尺(ft)"
    float factor;      // one unit in base units
};

struct QuantityDef {
    int code;          // 1..18, the position in the quantity list
    const char* name;  // e.g. "长度"
    std::vector<UnitDef> units;
};

// The quantities in the order of the list.
const std::vector<QuantityDef>& UnitTable();

// The symbol of a unit: the text in its brackets ("ft" of "英尺(ft)").
std::string UnitSymbol(const UnitDef& unit);

// A quantity by its name; a unit by its name or by its symbol alone.
const QuantityDef* FindQuantity(std::string_view name);
const UnitDef* FindUnit(const QuantityDef& quantity, std::string_view nameOrSymbol);

// value 1 × factor 1 / factor 2, value 1 read as the number at the start of
// the typed text (0 when none).
double ConvertUnits(std::string_view value1, float factor1, float factor2);

// The result as the converter shows it: 15 significant digits, "%g" style.
std::string FormatConverted(double value);

}  // namespace kordel
