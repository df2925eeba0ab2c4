#include "SeedDuties.h"
#include "SeedReferenceData.h"
#include "selection/DesignFixture.h"

#include "balance/HeatBalance.h"
#include "balance/MediumLoading.h"
#include "common/Messages.h"
#include "selection/HandOver.h"
#include "selection/Ranking.h"
#include "selection/SelectionHandlers.h"
#include "selection/SelectionOpening.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kordel;
using namespace kordel::test::design_cases;

namespace {

constexpr const char* kCompany = test::kSeedCompany;

// The start of one model's design as the selection dialog would have it.
struct Starts {
    test::SeedReferenceData data;
    HeatBalanceCase balance;
    int made = 0;

    explicit Starts(const Duty& duty = {}, const Rows& rows = {})
    {
        if (rows)
            rows(data);
        balance.conditionCount = 5;
        balance.companyName = kCompany;
        if (duty)
            duty(balance);
        RecordingDialogs dialogs;
        LoadMedium1(balance, balance.mediumName1, data);
        LoadMedium2(balance, balance.mediumName2, data);
        if (!RunHeatBalance(balance, DefaultConditions(), false, dialogs).done)
            throw std::runtime_error("the duty does not balance");
    }

    DesignStartFactory factory()
    {
        return [this](const std::string& model, RecordingDialogs& dialogs) {
            ++made;
            DesignStart start;
            start.selection = *HandOver(balance, 0, dialogs);
            SelectionCase& s = start.selection;
            const SelectionLists lists = OpenSelection(s, data, dialogs);
            s.plateMaterial = lists.plateMaterials[static_cast<std::size_t>(lists.plateMaterialIndex)];
            s.gasketMaterial = lists.gaskets[static_cast<std::size_t>(lists.gasketIndex)];
            ModelSelect(s, model, data);
            s.modelName = model;
            return start;
        };
    }
};

}  // namespace

TEST(Ranking, UsablePacksByCheckedAreaThenUnusableThenRefused)
{
    // Two copies of BR0.12 (equal areas; its ports are too small for the
    // default duty) and a model that finds nothing.
    const Rows rows = [](test::SeedReferenceData& data) {
        for (const char* name : {"BR0.12B", "BR0.12A"})
            data.plates.rows.push_back(seedRow(data, "BR0.12", kEqualChannel, kMediumResistance, name));
        PlateModel none = seedRow(data, "BR0.12", kEqualChannel, kMediumResistance, "A1");
        none.maxPlateCount = 1;
        data.plates.rows.push_back(none);
    };
    Starts starts({}, rows);
    const Ranking ranking = RankCompanyDesigns(kCompany, starts.factory(), starts.data);
    EXPECT_FALSE(ranking.cancelled);
    const std::vector<std::string> models = ModelList(starts.data, kCompany);
    ASSERT_EQ(ranking.designs.size(), models.size());
    // Each design is that of the model alone, and its check is 校验 after 设计.
    for (const RankedDesign& d : ranking.designs) {
        SCOPED_TRACE(d.modelName);
        Designed alone({}, rows);
        const DesignResult r = alone.design(d.modelName);
        EXPECT_EQ(d.refused, !r.done);
        EXPECT_EQ(d.exchangeArea.has_value(), r.done);
        EXPECT_EQ(d.plateCountMedium, alone.s.plateCountMedium);
        EXPECT_EQ(d.passes1, alone.s.passes1);
        EXPECT_EQ(d.margin, alone.s.margin);
        EXPECT_EQ(d.arrangementType, alone.s.arrangementType);
        const std::vector<std::string> texts = alone.texts();
        const bool portTooHigh = std::count(texts.begin(), texts.end(), msg::kPortVelocityTooHigh) > 0;
        if (!r.done) {
            EXPECT_FALSE(d.checked);
            EXPECT_FALSE(d.usable);
            continue;
        }
        EXPECT_EQ(*d.exchangeArea, alone.s.exchangeArea);
        ShowAndReadBack(alone.s);
        ASSERT_TRUE(RunCheck(alone.s, true, alone.data, alone.dialogs).done);
        ASSERT_TRUE(d.checked);
        const SelectionCase& c = alone.s;
        EXPECT_EQ(d.checked->exchangeArea, c.exchangeArea);
        EXPECT_EQ(d.checked->requiredArea, c.requiredArea);
        EXPECT_EQ(d.checked->margin, c.margin);
        EXPECT_EQ(d.checked->pressureDrop1, c.pressureDrop1);
        EXPECT_EQ(d.checked->pressureDrop2, c.pressureDrop2);
        EXPECT_EQ(d.checked->portVelocity1, c.portVelocity1);
        EXPECT_EQ(d.checked->portVelocity2, c.portVelocity2);
        EXPECT_EQ(d.checked->kFouled, c.kFouled);
        EXPECT_EQ(d.usable, !portTooHigh);
        EXPECT_EQ(d.reasons, portTooHigh ? std::vector<std::string>{msg::kPortVelocityTooHigh} : std::vector<std::string>{});
    }
    // Usable packs by checked area, then the unusable ones, then the refused.
    const auto group = [](const RankedDesign& d) { return d.usable ? 0 : d.refused ? 2 : 1; };
    for (std::size_t i = 1; i < ranking.designs.size(); ++i) {
        const RankedDesign& a = ranking.designs[i - 1];
        const RankedDesign& b = ranking.designs[i];
        SCOPED_TRACE(a.modelName + " before " + b.modelName);
        ASSERT_LE(group(a), group(b));
        if (group(a) == group(b) && group(a) < 2) {
            EXPECT_LE(a.checked->exchangeArea, b.checked->exchangeArea);
        }
    }
    EXPECT_TRUE(ranking.designs.front().usable);
    EXPECT_EQ(ranking.designs.back().modelName, "A1");
    EXPECT_EQ(ranking.designs.back().messages.back().text, msg::kCannotCompleteDuty);
    EXPECT_EQ(ranking.designs.back().reasons,
              (std::vector<std::string>{msg::kCannotCompleteDuty, msg::kPortVelocityTooHigh}));
    // The three BR0.12: unusable, equal areas, in the order of the model list.
    const auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < ranking.designs.size(); ++i)
            if (ranking.designs[i].modelName == name)
                return i;
        return ranking.designs.size();
    };
    EXPECT_FALSE(ranking.designs[at("BR0.12")].usable);
    EXPECT_EQ(at("BR0.12") + 1, at("BR0.12A"));
    EXPECT_EQ(at("BR0.12A") + 1, at("BR0.12B"));
    EXPECT_EQ(at("BR0.12B") + 1, at("A1"));
}

// The rule alone: a pack whose check refused counts as unusable at its
// design's area; equal keys keep their order, areas that are not numbers go last.
TEST(Ranking, OrderOfUsableUnusableAndRefusedDesigns)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Entry {
        const char* name;
        std::optional<float> designed;  // none: refused
        std::optional<float> checked;   // none: no check results
        bool usable;
    };
    const std::vector<Entry> entries = {
        {"refused", std::nullopt, std::nullopt, false}, {"ports", 3, 3, false},   {"big", 9, 9.5f, true},
        {"checkRefused", 2, std::nullopt, false},       {"small", 4, 4.5f, true}, {"nan", 1, nan, true},
        {"small2", 5, 4.5f, true},
    };
    std::vector<RankedDesign> designs;
    for (const Entry& e : entries) {
        RankedDesign d;
        d.modelName = e.name;
        d.exchangeArea = e.designed;
        d.refused = !e.designed;
        if (e.checked)
            d.checked = PackCheck{*e.checked};
        d.usable = e.usable;
        designs.push_back(d);
    }
    OrderDesigns(designs);
    std::vector<std::string> order;
    for (const RankedDesign& d : designs)
        order.push_back(d.modelName);
    EXPECT_EQ(order, (std::vector<std::string>{"small", "small2", "big", "nan", "checkRefused", "ports", "refused"}));
}

TEST(Ranking, CancelStopsEarly)
{
    Starts starts;
    std::vector<std::size_t> seen;
    const Ranking ranking = RankCompanyDesigns(kCompany, starts.factory(), starts.data,
                                               [&](std::size_t designed, std::size_t total) {
                                                   seen.push_back(designed);
                                                   EXPECT_EQ(total, 6u);
                                                   return designed < 2;
                                               });
    EXPECT_TRUE(ranking.cancelled);
    EXPECT_EQ(ranking.designs.size(), 2u);
    EXPECT_EQ(starts.made, 2);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
}

// ---- The proof that ends a mixed search ----------------------------------------------

// Random duties on mixed models with small plate limits, designed with the
// proof from the first pack on and without it: the same packs, the same
// messages and the same figures on the dialog to the bit, whether a pack was
// chosen and checked or none was found (the figures of the last pack the
// whole search rates). The proof must have ended searches early, some of
// them searches that found a pack.
