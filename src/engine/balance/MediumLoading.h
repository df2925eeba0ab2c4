#pragma once
// Loading the property samples of a circuit's medium into the heat balance
// case and deriving the usable ranges the balance checks against.

#include "balance/HeatBalanceCase.h"
#include "common/ReferenceData.h"

namespace kordel {

// Circuit 1: the liquid and the vapour samples of the medium; circuit 2 the
// liquid samples only. The name becomes the circuit's medium. The tables and
// ranges are cleared first, so a database failure (ReferenceDataError,
// passed on) leaves them empty. Returns the number of sample rows that did
// not fit the 30 rows of a table (0 normally).
int LoadMedium1(HeatBalanceCase& c, const std::string& name, ReferenceData& data);
int LoadMedium2(HeatBalanceCase& c, const std::string& name, ReferenceData& data);

// What the heat balance would accept of one medium: its sample counts and
// the usable ranges of its liquid and vapour tables, as loading it derives
// them (all 0 for a phase with fewer than two samples).
struct MediumRanges {
    int liquidSamples = 0;  // matching rows, also those beyond a table's capacity
    int gasSamples = 0;
    SampleRange liquidTemperature;
    SampleRange gasTemperature;
    SampleRange gasPressure;
};
MediumRanges UsableRanges(const std::vector<MediumSample>& samples, const std::string& name);

}  // namespace kordel
