#pragma once
// One run of the design: the case it works on and fills, what it asks the
// reference data and the dialogs, and the result it hands back.

#include "common/Dialogs.h"
#include "common/ReferenceData.h"
#include "selection/DesignResult.h"
#include "selection/SelectionCase.h"
#include "thermal/MixedPack.h"

#include <functional>

namespace kordel::design {

class DesignRun {
public:
    DesignRun(SelectionCase& c, bool wide1, ReferenceData& rd, Dialogs& d,
              const std::function<void(SelectionCase&)>& before, const DesignLimits& workLimits = {})
        : s(c), wideOnCircuit1(wide1), data(rd), dialogs(d), beforeCheck(before), limits(workLimits)
    {
    }

    // The refusal's warning; the dialog keeps what it showed.
    DesignResult refuse(const char* text);
    // The warning of a search that cannot go on; false, for the caller to return.
    bool fail(const char* text);

    // The fields the dialog shows hold numbers.
    bool shownFieldsFinite() const;
    // The results stand in the case: done, and the dialog shows them.
    DesignResult shown();

    // A flow division of a mixed pack went through (its steps counted for
    // the soak's bounds); false after the warning when it did not.
    bool distributed(const Distribution& d);

    // Another candidate may be rated within the work limit; false after
    // the warning when the limit is reached. Counts the candidate.
    bool mayRateAnother();

    SelectionCase& s;  // the selection case: its inputs, and the fields the design fills
    const bool wideOnCircuit1;  // the radio button "宽流道在回路一"
    ReferenceData& data;
    Dialogs& dialogs;
    const std::function<void(SelectionCase&)>& beforeCheck;
    const DesignLimits limits;
    DesignResult result;
};

}  // namespace kordel::design
