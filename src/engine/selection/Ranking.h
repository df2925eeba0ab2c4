#pragma once
// Every model of a company designed for one duty, and each designed pack
// checked as 校验 would check it after 设计: the engineer compares the packs
// one could order before choosing one. Each model is designed in a selection
// case of its own, opened from the same balance, so each design is exactly
// what the design of that model alone would give.

#include "common/Dialogs.h"
#include "common/ReferenceData.h"
#include "selection/SelectionCase.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kordel {

// What a new selection dialog holds for one model just before its design:
// opened from the balance, the duty's selection inputs made, the model
// chosen and the controls committed.
struct DesignStart {
    SelectionCase selection;
    bool wideOnCircuit1 = true;  // the radio button "宽流道在回路一"
    // Called where the design of a mixed pack shows its pack and the check
    // takes the controls back (see RunDesign); may be empty.
    std::function<void(SelectionCase&)> beforeCheck;
};

// Makes the start of one model's design. The dialog's own messages on the
// way (the gasket warning of its opening, say) go to `dialogs`, which also
// answers the correction dialog as the caller scripts it.
using DesignStartFactory = std::function<DesignStart(const std::string& model, RecordingDialogs& dialogs)>;

// Called after each model's design with the number of models designed so
// far and the number to design; returning false cancels the rest.
using RankingProgress = std::function<bool(std::size_t designed, std::size_t total)>;

// The check of a designed pack: what 校验 shows after 设计.
struct PackCheck {
    float exchangeArea = 0;   // ㎡
    float requiredArea = 0;   // ㎡
    float margin = 0;         // %
    float pressureDrop1 = 0;  // kPa
    float pressureDrop2 = 0;
    float portVelocity1 = 0;  // m/s
    float portVelocity2 = 0;
    float kFouled = 0;        // W/(㎡·℃)
};

struct RankedDesign {
    std::string modelName;
    std::int32_t arrangementType = 0;
    float plateCountHigh = 0;
    float plateCountMedium = 0;
    float plateCountLow = 0;
    float passes1 = 0;
    float passes2 = 0;
    std::optional<float> exchangeArea;  // ㎡; none when the design was refused
    float margin = 0;                   // %
    float pressureDrop1 = 0;            // kPa
    float pressureDrop2 = 0;
    std::vector<RecordedMessage> messages;  // of the dialog and its design, in order
    bool refused = false;                   // the design ended without a pack
    SelectionCase selection;                // the case as the design left it

    // The designed pack checked: its controls shown and read back, then
    // 校验 with the wall-viscosity correction; none when there is no pack
    // or the check refused it.
    std::optional<PackCheck> checked;
    SelectionCase checkedSelection;  // the case as that check left it
    // A pack one could order: it exists, its check succeeded and no port
    // velocity is above its limit (the design's warning). reasons holds the
    // texts that make a design unusable: the design's or the check's
    // refusal, that warning.
    bool usable = false;
    std::vector<std::string> reasons;
};

// Designs one model as the dialog that `start` makes would, then checks the
// designed pack as 校验 would. The factory's messages, the design's and the
// check's go to one dialog record (the correction dialog takes its scripted
// answers in turn); `messages` keeps those before the check. Errors of the
// reference data and of the factory propagate.
RankedDesign DesignAndCheck(const std::string& model, const DesignStartFactory& start, ReferenceData& data);

// The ranking rule: usable packs by checked exchange area, smallest first;
// then the unusable packs, by checked exchange area (the design's where the
// check refused); then the models without a pack. Equal keys keep their order.
void OrderDesigns(std::vector<RankedDesign>& designs);

struct Ranking {
    // In the order of OrderDesigns.
    std::vector<RankedDesign> designs;
    bool cancelled = false;  // the progress callback stopped it; designs holds those done
};

// Designs each model of the list, in its order, and ranks the designs.
// Errors of the reference data and of the factory propagate.
Ranking RankDesigns(const std::vector<std::string>& models, const DesignStartFactory& start, ReferenceData& data,
                    const RankingProgress& progress = {});

// The same over the models of the company, as the selection dialog lists
// them (sorted, each once).
Ranking RankCompanyDesigns(const std::string& company, const DesignStartFactory& start, ReferenceData& data,
                           const RankingProgress& progress = {});

}  // namespace kordel
