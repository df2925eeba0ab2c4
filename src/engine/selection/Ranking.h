#pragma once
// Every model of a company designed for one duty, ranked by exchange area:
// the engineer compares the alternatives before choosing one. Each model is
// designed in a selection case of its own, opened from the same balance, so
// each design is exactly what the design of that model alone would give.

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
};

struct Ranking {
    // Smallest exchange area first; refused designs last; equal areas in
    // the order of the model list.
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
