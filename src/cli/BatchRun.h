#pragma once
// A duty run through the dialogs as an engineer would run it, without
// windows: the heat balance dialog's opening and inputs, its steps, and each
// plate selection dialog that 计算 opens.

#include "cli/Duty.h"
#include "common/Dialogs.h"
#include "common/ReferenceData.h"
#include "selection/SheetData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kordel::cli {

struct RunOutcome {
    std::vector<RecordedMessage> messages;
    std::optional<std::string> stoppedBy;  // the step that ended with a refusal
    HeatBalanceCase balance;
    std::optional<SelectionCase> selection;  // the last selection dialog opened
    SheetData sheet;                         // the view's sheet data
};

// The steps this build of the batch tool carries out.
bool stepSupported(const std::string& step);

// Runs the duty; `now` is the time the dialogs take as the current time.
// Database failures reach the caller as ReferenceDataError.
RunOutcome runDuty(const Duty& duty, ReferenceData& data, std::int64_t now);

}  // namespace kordel::cli
