/*
 * Gathers the samples of one medium and phase into a fixed table and reads property values off it
 * along straight lines between neighbouring rows. Loading appends in source order, so a table has
 * to be sorted before it is interpolated or asked for its range: both take the key column as
 * rising and do not check it.
 */
#include "thermal/PropertyTable.h"

#include "thermal/Precision.h"

#include <utility>

namespace kordel {

int LoadSamples(const std::vector<MediumSample>& source, const std::string& name,
                const std::string& phase, PropertyTable& table)
{
    int matched = 0;
    for (const MediumSample& row : source) {
        if (row.name != name || row.phase != phase)
            continue;
        ++matched;
        // Matches beyond the capacity are counted but not stored: 35 matches for an empty table
        // leave count at 30 and return 35.
        if (table.count < PropertyTable::kCapacity)
            table.rows[static_cast<std::size_t>(table.count++)] = row;
    }
    return matched;
}

void SortByTemperature(PropertyTable& table)
{
    for (int i = 0; i + 1 < table.count; ++i)
        for (int j = i + 1; j < table.count; ++j)
            if (table.rows[static_cast<std::size_t>(i)].temperature > table.rows[static_cast<std::size_t>(j)].temperature)
                std::swap(table.rows[static_cast<std::size_t>(i)], table.rows[static_cast<std::size_t>(j)]);
}

namespace {

// Value on the line through samples a and b at x, in extended precision.
float lineThrough(const MediumSample& a, const MediumSample& b, float x,
                  float MediumSample::*property, float MediumSample::*key)
{
    const Extended ka = a.*key;
    const Extended kb = b.*key;
    const Extended pa = a.*property;
    const Extended pb = b.*property;
    // Callers rule out equal keys first, because kb - ka is the divisor. With samples 1.0 at 20
    // and 0.6 at 40, x = 30 gives 1.0 - 0.02 * 10 = 0.8.
    return Stored(pa + (pb - pa) / (kb - ka) * (Extended(x) - ka));
}

}  // namespace

Interpolated InterpolateAt(const PropertyTable& table, float x,
                           float MediumSample::*property, float MediumSample::*key)
{
    // The samples end at the first empty row (viscosity 0) or at the count.
    int n = 0;
    while (n < table.count && table.rows[static_cast<std::size_t>(n)].viscosity != 0)
        ++n;
    const auto row = [&table](int k) -> const MediumSample& { return table.rows[static_cast<std::size_t>(k)]; };

    if (n == 0)
        return {0.0f, true};
    if (n == 1)
        return {row(0).*property, x != row(0).*key};

    if (x <= row(0).*key) {
        if (x == row(0).*key)
            return {row(0).*property, false};
        if (row(1).*key == row(0).*key)
            return {row(0).*property, true};
        return {lineThrough(row(0), row(1), x, property, key), true};
    }

    int k = 1;
    // The negated test also sends a NaN x past the last row, so it comes back flagged as out of
    // range.
    while (k < n && !(x <= row(k).*key))
        ++k;
    if (k == n) {
        const MediumSample& a = row(n - 2);
        const MediumSample& b = row(n - 1);
        if (a.*key == b.*key)
            return {b.*property, true};
        return {lineThrough(a, b, x, property, key), true};
    }
    // Here key[k-1] < x <= key[k], so the two keys differ.
    return {lineThrough(row(k - 1), row(k), x, property, key), false};
}

SampleRange UsableRange(const PropertyTable& table, float MediumSample::*key)
{
    // Guards rows[1] and count - 1 below.
    if (table.count < 2)
        return {};
    return {table.rows[1].*key, table.rows[static_cast<std::size_t>(table.count - 1)].*key};
}

}  // namespace kordel
