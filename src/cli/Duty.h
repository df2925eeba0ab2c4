#pragma once
// The duty file of the batch tool: what an engineer would enter in the
// dialogs, as JSON. Every key is optional; a missing key keeps the record's
// default. Numbers keep their decimal text, which is typed into the edits.

#include "balance/HeatBalance.h"
#include "cli/Json.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kordel::cli {

// A duty that cannot be used: the message names the key and the problem.
struct DutyError {
    std::string message;
};

struct Duty {
    struct Typed {
        std::string field;  // the record field whose edit receives the text
        std::string text;
    };

    // Heat balance dialog.
    std::optional<std::string> companyName;
    std::optional<std::string> mediumName1;
    std::optional<std::string> mediumName2;
    std::optional<int> flowUnit1;
    std::optional<int> flowUnit2;
    std::optional<int> inletPhase1;
    std::optional<bool> coCurrent;
    std::vector<Typed> balanceTyped;  // numbers typed into the edits, in duty order
    std::optional<std::vector<Quantity>> conditions;
    std::optional<std::string> buildingType;

    // Each selection dialog.
    std::optional<std::string> modelName;
    std::optional<std::string> plateMaterial;
    std::optional<std::string> gasketMaterial;
    bool frameTypeGiven = false;
    std::optional<int> frameType;  // given as null: no selection
    std::optional<bool> wideOnCircuit1;
    std::vector<Typed> selectionTyped;  // numbers and texts typed, in duty order
    std::optional<std::string> date;    // ISO date of the date picker
    std::optional<std::string> margin;  // typed into the margin edit after the last calculation

    std::vector<std::string> steps;
    std::vector<std::optional<std::string>> correctionAnswers;

    bool hasSelectionKeys() const;
};

// Reads a duty file's JSON. Throws DutyError.
Duty readDuty(const Json& document);

// The condition names of a duty ("flow1", ..., "heatLoad").
std::optional<Quantity> quantityByName(const std::string& name);

}  // namespace kordel::cli
