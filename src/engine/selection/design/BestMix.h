#pragma once
// The best pack of a mixed search.

#include "thermal/Precision.h"

namespace kordel::design {

// The mixed pack with the smallest exchange area found so far.
struct BestMix {
    float area = 0;  // 0: none yet
    float low = 0, medium = 0, high = 0;
    float passes = 0;
    Extended total() const { return Extended(low) + Extended(medium) + Extended(high); }
    // A best pack exists whose total is not greater than this one.
    bool covers(Extended plates) const { return area != 0 && total() <= plates; }
};

}  // namespace kordel::design
