#pragma once
// What the design's and the ranking's tests start from: a selection opened
// on the seed data, and seed rows renamed for artificial models.

#include "SeedDuties.h"
#include "SeedReferenceData.h"

#include "common/Dialogs.h"
#include "selection/Design.h"
#include "selection/SelectionHandlers.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kordel::test {

// Changes the seed rows a case needs changed.
using Rows = std::function<void(SeedReferenceData&)>;

// A seed row of the company, renamed (and relabelled) for an artificial model.
inline PlateModel seedRow(const SeedReferenceData& data, const std::string& model, const std::string& channel,
                   const std::string& resistance, const std::string& name)
{
    for (PlateModel row : data.plates.rows)
        if (row.model == model && row.channelKind == channel && row.resistanceClass == resistance &&
            row.manufacturer == kSeedCompany) {
            row.model = name;
            return row;
        }
    throw std::runtime_error("no seed row " + model);
}

// A selection dialog opened from a balanced duty on the seed data (with
// artificial rows where a case needs them), the FKM gasket committed so that
// no gasket warning comes in the way, and one model chosen.
struct Designed {
    test::SeedReferenceData data;
    RecordingDialogs dialogs;
    SelectionCase s;
    // The pack as the design wrote it just before the check of a mixed pack.
    std::optional<SelectionCase> beforeCheck;

    explicit Designed(const Duty& duty = {}, const Rows& rows = {})
    {
        if (rows)
            rows(data);
        s = OpenedSelection(BalancedDuty(duty, data, dialogs), data, dialogs);
        s.gasketMaterial = "FKM";
        GasketSelect(s, s.gasketMaterial, data, dialogs);
        dialogs.messages.clear();
    }

    DesignResult design(const std::string& model, bool wideOnCircuit1 = true)
    {
        ModelSelect(s, model, data);
        s.modelName = model;
        return RunDesign(s, wideOnCircuit1, data, dialogs, [this](SelectionCase& c) { beforeCheck = c; });
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const RecordedMessage& m : dialogs.messages)
            t.push_back(m.text);
        return t;
    }
    std::string lastMessage() const { return dialogs.messages.empty() ? "" : dialogs.messages.back().text; }
};

// A selection opened from the duty, or none when the duty does not balance
// (a random duty may not).
inline std::unique_ptr<Designed> DesignedIfBalanced(const Duty& duty, const Rows& rows = {})
{
    try {
        return std::make_unique<Designed>(duty, rows);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

// The names the design tests use unqualified: `using namespace
// kordel::test::design_cases;` at the top of a test file.
namespace design_cases {
using test::Designed;
using test::Duty;
using test::Rows;
using test::seedRow;
inline constexpr auto& steam = test::SteamDuty;
}  // namespace design_cases

}  // namespace kordel::test
