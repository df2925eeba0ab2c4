#pragma once
// A duty run through the dialogs as an engineer would run it, without
// windows: the heat balance dialog's opening and inputs, its steps, and each
// plate selection dialog that 计算 opens.

#include "cli/Duty.h"
#include "common/Dialogs.h"
#include "common/ReferenceData.h"
#include "selection/Check.h"
#include "selection/Ranking.h"
#include "selection/SelectionSession.h"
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
    // The last selection dialog's pack after its last 校验, or after a
    // 设计 that ended with a check; nothing when its last one did not.
    std::optional<CheckedPack> checked;

    // The largest loop counts of every check and design run, for the soak.
    struct LoopCounts {
        std::int64_t wallIterations = 0;
        std::int64_t distributionSteps = 0;
        std::int64_t candidates = 0;
        std::int64_t velocitySteps = 0;
    } loops;
};

// The steps this build of the batch tool carries out.
bool stepSupported(const std::string& step);

// Runs the duty; `now` is the time the dialogs take as the current time.
// Database failures reach the caller as ReferenceDataError.
RunOutcome runDuty(const Duty& duty, ReferenceData& data, std::int64_t now);

// The heat balance dialog's part of a duty: opened, the duty's balance keys,
// 热平衡 and 计算. Returns the case that 计算 hands over to a new selection
// dialog, or nothing when the balance or the hand-over was refused (the
// messages are in dialogs).
std::optional<SelectionCase> handOverForDuty(const Duty& duty, ReferenceData& data, std::int64_t now,
                                             Dialogs& dialogs);

struct RankingOutcome {
    bool balanced = false;                         // the balance and the hand-over were done
    std::vector<RecordedMessage> balanceMessages;  // the refusal of the balance or of 计算
    Ranking ranking;
};

// The balance of the duty, then every model of its company designed, each
// in a new selection dialog opened from that balance with the duty's
// selection keys, ranked by exchange area.
RankingOutcome rankDuty(const Duty& duty, ReferenceData& data, std::int64_t now);

}  // namespace kordel::cli
