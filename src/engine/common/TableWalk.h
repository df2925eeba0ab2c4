#pragma once
// The two ways every reader walks a table: a distinct list of one text
// column (the first occurrence fixes the position) and a lookup in which the
// last matching row wins. Texts are compared byte for byte.

#include "common/ReferenceData.h"
#include "common/Text.h"

#include <string>
#include <vector>

namespace kordel {

// A set that cannot scroll counts as empty.
template <class Row>
std::vector<std::string> DistinctValues(const TableRows<Row>& table, std::string Row::*column)
{
    std::vector<std::string> values;
    if (!table.canScroll)
        return values;
    for (const Row& row : table.rows)
        addDistinct(values, row.*column);
    return values;
}

// The last row whose column equals the value, or nullptr when none does.
template <class Row>
const Row* LastMatching(const std::vector<Row>& rows, std::string Row::*column, const std::string& value)
{
    const Row* found = nullptr;
    for (const Row& row : rows)
        if (row.*column == value)
            found = &row;
    return found;
}

}  // namespace kordel
