/*
 * Tests the constants of plate rows against fixed tables and reports the first column that fails.
 * Pointers to members tie each column name to its field, so one loop serves a whole table. The row
 * test yields only the column name, and the test over a model's rows wraps that name in the
 * message.
 */
#include "selection/PlateLimits.h"

#include "common/Messages.h"

#include <cmath>

namespace kordel {

namespace {

// One range test. With aboveLowest set both ends are excluded, otherwise both are included: 0 is
// refused for Nu_C but accepted for a plate area.
struct Limit {
    const char* column;
    float PlateModel::*member;
    double lowest;
    double highest;
    bool aboveLowest;  // the lowest value itself is refused
};

// In the table's column order.
const Limit kLimits[] = {
    {"单道流通面积", &PlateModel::channelFlowArea, 0, 1, false},
    {"Nu_C", &PlateModel::nuC, 0, 1e6, true},
    {"Nu_m", &PlateModel::nuM, -3, 3, false},
    {"Eu_C", &PlateModel::euC, 0, 1e6, true},
    {"Eu_m", &PlateModel::euM, -3, 3, false},
    {"当量直径", &PlateModel::equivalentDiameter, 0, 0.1, false},
    {"接管直径1", &PlateModel::nozzleDiameter1, 0, 2000, false},
    {"接管直径2", &PlateModel::nozzleDiameter2, 0, 2000, false},
    {"最多板片数", &PlateModel::maxPlateCount, 0, 10000, false},
    {"单板面积", &PlateModel::plateArea, 0, 10, false},
};

struct Finite {
    const char* column;
    float PlateModel::*member;
};

// Searched after kLimits, so a row with faults in both tables is reported by its kLimits column.
const Finite kOthers[] = {
    {"胶垫线展开长度", &PlateModel::gasketDevelopedLength},
    {"承压面积", &PlateModel::pressureBearingArea},
    {"板片长度", &PlateModel::plateLength},
    {"板片宽度", &PlateModel::plateWidth},
    {"胶垫公称宽度", &PlateModel::gasketNominalWidth},
};

}  // namespace

std::optional<std::string> ImplausiblePlateColumn(const PlateModel& row)
{
    for (const Limit& l : kLimits) {
        const double v = row.*l.member;
        // Both tests negate the accepted condition, because a comparison with NaN is false:
        // written as v < lowest, NaN would pass.
        const bool low = l.aboveLowest ? !(v > l.lowest) : !(v >= l.lowest);
        // Below 10⁶ for the constants, at most the limit for the others.
        const bool high = l.aboveLowest ? !(v < l.highest) : !(v <= l.highest);
        if (!std::isfinite(v) || low || high)
            return l.column;
    }
    for (const Finite& o : kOthers)
        if (!std::isfinite(row.*o.member))
            return o.column;
    return std::nullopt;
}

std::optional<std::string> ImplausiblePlateData(const std::vector<PlateModel>& rows, const std::string& model)
{
    // Stops at the first refused row. An empty list also returns nothing, so that result does not
    // prove the model has rows.
    for (const PlateModel& row : rows)
        if (const auto column = ImplausiblePlateColumn(row))
            return std::string(msg::kImplausiblePlateDataBegin) + model + msg::kImplausiblePlateDataMiddle + *column +
                   msg::kImplausiblePlateDataEnd;
    return std::nullopt;
}

}  // namespace kordel
