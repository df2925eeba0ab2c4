// The heat balance dialog's steps as its session runs them: where the
// controls are committed and shown, and where a refusal stops a step.
#include "SeedReferenceData.h"
#include "TextControls.h"

#include "balance/BalanceFields.h"
#include "balance/BalanceSession.h"
#include "common/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kordel;

namespace {

// A heat balance dialog just opened on the seed data.
struct Opened {
    test::SeedReferenceData data;
    RecordingDialogs dialogs;
    test::TextControls controls;
    BalanceSession session{controls, dialogs};
    Opened() { session.open(data); }
};

std::vector<std::string> exchangeOrder(HeatBalanceCase& c)
{
    std::vector<std::string> names;
    VisitBoundFields(c, [&](const char* name, auto*, FieldKind) { names.emplace_back(name); });
    return names;
}

}  // namespace

TEST(BalanceSession, OpeningShowsTheCaseThenItsListsAndLoadsBothMedia)
{
    Opened o;
    // The whole case is shown before anything else, in the order of the
    // exchange; then the units, the company list and its first entry.
    const std::vector<std::string> order = exchangeOrder(o.session.balance());
    ASSERT_GT(o.controls.log.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(o.controls.log[i], "show " + order[i]);
    EXPECT_EQ(o.controls.log[order.size()], "shown");
    const auto items = std::find(o.controls.log.begin(), o.controls.log.end(), "items companyName");
    ASSERT_NE(items, o.controls.log.end());
    EXPECT_EQ(*(items + 1), "select companyName 0");
    EXPECT_EQ(o.controls.texts["companyName"], o.controls.items["companyName"].front());
    EXPECT_EQ(o.controls.texts["flowUnit1"], "0");
    EXPECT_EQ(o.session.balance().conditionCount, 5);
    EXPECT_FALSE(o.session.conditions()[Quantity::Flow2]);
    EXPECT_FALSE(o.session.coCurrent());
    EXPECT_GT(o.session.balance().liquidSamples1.count, 1);
    EXPECT_GT(o.session.balance().liquidSamples2.count, 1);
    EXPECT_TRUE(o.dialogs.messages.empty());
}

// 热平衡 commits first: a text that is not a number stops the commit at its
// field (the fields before it taken, those after it kept) and the balance
// does not run.
TEST(BalanceSession, ARefusedFieldStopsTheBalanceAtTheCommit)
{
    Opened o;
    o.controls.texts["flow1"] = "42000";                 // before the refused field
    o.controls.texts["allowedPressureDrop1"] = "fifty";  // refused
    o.controls.texts["foulingFactor1"] = "0.0001";       // after it
    o.controls.log.clear();
    EXPECT_FALSE(o.session.heatBalance());
    const std::vector<std::string> read = o.controls.fields("read ");
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back(), "allowedPressureDrop1") << "nothing read after the refused field";
    EXPECT_EQ(o.controls.fields("refuse "), std::vector<std::string>{"allowedPressureDrop1"});
    EXPECT_EQ(o.session.balance().flow1, 42000.0f);
    EXPECT_EQ(o.session.balance().allowedPressureDrop1, 50.0f);
    EXPECT_EQ(o.session.balance().foulingFactor1, 0.0f);
    EXPECT_FALSE(o.session.balance().balanceDone);
    EXPECT_TRUE(o.dialogs.messages.empty()) << "the balance did not run";
}

// A balance that succeeds shows its results, which the next commit reads
// back from their 6 digits; one that refuses shows nothing, so the controls
// keep what was typed.
TEST(BalanceSession, ResultsAreShownOnlyAfterASuccessAndReadBackFromSixDigits)
{
    Opened o;
    ASSERT_TRUE(o.session.heatBalance().value().done);
    const float flow2 = o.session.balance().flow2;
    EXPECT_EQ(o.controls.texts["flow2"], formatNumber(flow2));
    EXPECT_EQ(o.controls.texts["lmtd"], formatNumber(o.session.balance().lmtd));
    ASSERT_TRUE(o.session.commit());
    EXPECT_EQ(o.session.balance().flow2, displayRoundTrip(flow2));

    o.controls.texts["inletTemp1"] = "80";  // below the outlet
    o.controls.log.clear();
    const auto refused = o.session.heatBalance();
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->done);
    ASSERT_FALSE(o.dialogs.messages.empty());
    EXPECT_EQ(o.dialogs.messages.back().text, msg::kHotInletBelowOutlet);
    EXPECT_TRUE(o.controls.fields("show ").empty());
    EXPECT_EQ(o.controls.texts["inletTemp1"], "80");
}

// Unticking a box commits the controls, zeroes its quantity and shows the
// case; when the commit is refused the box is ticked again and nothing is
// shown. The estimate's 《 commits, estimates and shows.
TEST(BalanceSession, ConditionAndEstimateStepsCommitBeforeTheyChangeTheCase)
{
    Opened o;
    o.controls.texts["inletTemp2"] = "55";
    EXPECT_EQ(o.session.clickCondition(Quantity::OutletTemp2), ConditionOutcome::Unticked);
    EXPECT_EQ(o.session.balance().inletTemp2, 55.0f) << "committed first";
    EXPECT_EQ(o.session.balance().outletTemp2, 0.0f);
    EXPECT_EQ(o.controls.texts["outletTemp2"], "0");
    EXPECT_EQ(o.session.balance().conditionCount, 4);

    o.controls.texts["flow1"] = "x";
    o.controls.log.clear();
    EXPECT_EQ(o.session.clickCondition(Quantity::OutletTemp1), ConditionOutcome::Kept);
    EXPECT_TRUE(o.session.conditions()[Quantity::OutletTemp1]);
    EXPECT_EQ(o.session.balance().outletTemp1, 90.0f);
    EXPECT_EQ(o.session.balance().conditionCount, 4);
    EXPECT_TRUE(o.controls.fields("show ").empty());

    o.controls.texts["flow1"] = "50000";
    o.controls.texts["heatingArea"] = "1000";
    o.controls.texts["buildingType"] = "商店";
    ASSERT_TRUE(o.session.closeEstimate());
    EXPECT_FLOAT_EQ(o.session.balance().heatLoad, 75.0f);
    EXPECT_EQ(o.controls.texts["heatLoad"], "75");
}
