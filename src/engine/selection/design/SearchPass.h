#pragma once
// One pass count's search of mixed packs.

namespace kordel::design {

// One pass count's search: its passes, its smallest pack and the step
// of its class counts.
struct SearchPass {
    float passes, start, step;
};

}  // namespace kordel::design
