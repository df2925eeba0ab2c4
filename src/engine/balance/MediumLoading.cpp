/*
 * Fills the record's sample tables for a named medium and derives the temperature and pressure
 * limits that the heat balance checks against. Old limits and tables are cleared before the new
 * rows are fetched, then filled, sorted and measured. Circuit 1 gets liquid and gas data, circuit
 * 2 liquid only.
 */
#include "balance/MediumLoading.h"

namespace kordel {

namespace {

// Returns the matching rows that the table does not hold: 60 matches with 50 held give 10.
int load(const std::vector<MediumSample>& rows, const std::string& name, const char* phase, PropertyTable& table)
{
    const int matched = LoadSamples(rows, name, phase, table);
    SortByTemperature(table);
    return matched - table.count;
}

}  // namespace

int LoadMedium1(HeatBalanceCase& c, const std::string& name, ReferenceData& data)
{
    // Set before the rows are read, so it is true even for a name without rows.
    c.mediumLoaded1 = true;
    c.liquidTempMin1 = c.liquidTempMax1 = 0;
    c.gasTempMin1 = c.gasTempMax1 = 0;
    c.gasPressureMin1 = c.gasPressureMax1 = 0;
    c.liquidSamples1 = PropertyTable{};
    c.gasSamples1 = PropertyTable{};
    c.mediumName1 = name;
    const std::vector<MediumSample> rows = data.mediumSamplesNamed({name}).rows;
    int dropped = load(rows, name, kPhaseLiquid, c.liquidSamples1);
    // Adds to the liquid's count, so the caller gets one total for both phases.
    dropped += load(rows, name, kPhaseGas, c.gasSamples1);
    const SampleRange liquid = UsableRange(c.liquidSamples1);
    const SampleRange gas = UsableRange(c.gasSamples1);
    const SampleRange pressure = UsableRange(c.gasSamples1, &MediumSample::pressure);
    c.liquidTempMin1 = liquid.min;
    c.liquidTempMax1 = liquid.max;
    c.gasTempMin1 = gas.min;
    c.gasTempMax1 = gas.max;
    c.gasPressureMin1 = pressure.min;
    c.gasPressureMax1 = pressure.max;
    return dropped;
}

int LoadMedium2(HeatBalanceCase& c, const std::string& name, ReferenceData& data)
{
    c.mediumLoaded2 = true;
    c.liquidTempMin2 = c.liquidTempMax2 = 0;
    c.liquidSamples2 = PropertyTable{};
    c.mediumName2 = name;
    const int dropped = load(data.mediumSamplesNamed({name}).rows, name, kPhaseLiquid, c.liquidSamples2);
    const SampleRange liquid = UsableRange(c.liquidSamples2);
    c.liquidTempMin2 = liquid.min;
    c.liquidTempMax2 = liquid.max;
    return dropped;
}

// Works on local tables, so ranges can be examined without touching a case.
MediumRanges UsableRanges(const std::vector<MediumSample>& samples, const std::string& name)
{
    PropertyTable liquid;
    PropertyTable gas;
    MediumRanges r;
    r.liquidSamples = LoadSamples(samples, name, kPhaseLiquid, liquid);
    r.gasSamples = LoadSamples(samples, name, kPhaseGas, gas);
    SortByTemperature(liquid);
    SortByTemperature(gas);
    r.liquidTemperature = UsableRange(liquid);
    r.gasTemperature = UsableRange(gas);
    r.gasPressure = UsableRange(gas, &MediumSample::pressure);
    return r;
}

}  // namespace kordel
