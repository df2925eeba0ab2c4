// The plate selection dialog's steps as its session runs them: 计算 from a
// balance session, the exchange of the bound fields (shown with 6 digits and
// read back, in the order of the exchange), and where a refusal stops a step.
#include "SeedDuties.h"
#include "SeedReferenceData.h"
#include "TextControls.h"

#include "common/Messages.h"
#include "selection/SelectionFields.h"
#include "selection/SelectionOpening.h"
#include "selection/SelectionSession.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

using namespace kordel;

namespace {

// A heat balance dialog balanced on the seed's default duty, and the
// selection dialog its 计算 opened.
struct Selection {
    test::SeedReferenceData data;
    RecordingDialogs dialogs;
    test::TextControls balanceControls;
    BalanceSession balance{balanceControls, dialogs};
    test::TextControls controls;
    std::optional<SelectionSession> session;

    Selection()
    {
        balance.open(data);
        if (!balance.heatBalance().value().done)
            throw std::runtime_error("the default duty does not balance");
        controls.items["frameType"] = {kFrameTypes.begin(), kFrameTypes.end()};  // the list's fixed entries
        session.emplace(Calculate(balance, 1'797'000'000).value(), controls, dialogs);
        session->open(data);
    }
};

// Every float of the bound fields of two cases, bit for bit.
void expectSameNumbers(SelectionCase a, SelectionCase b)
{
    std::vector<float> x, y;
    const auto collect = [](std::vector<float>& out) {
        return [&out](const char*, auto* field, FieldKind) {
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(field)>, float>)
                out.push_back(*field);
        };
    };
    VisitBoundFields(a, collect(x));
    VisitBoundFields(b, collect(y));
    ASSERT_EQ(x.size(), y.size());
    EXPECT_EQ(std::memcmp(x.data(), y.data(), x.size() * sizeof(float)), 0);
}

}  // namespace

// 计算 is refused before a balance, before the controls are committed (a
// text that is no number is not even looked at); after the balance, values
// typed since are taken as they stand.
TEST(SelectionSession, CalculateAsksForTheBalanceFirstThenCommits)
{
    test::SeedReferenceData data;
    RecordingDialogs dialogs;
    test::TextControls controls;
    BalanceSession balance(controls, dialogs);
    balance.open(data);
    controls.texts["flow1"] = "x";
    controls.log.clear();
    EXPECT_FALSE(Calculate(balance, 0));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().text, msg::kBalanceFirst);
    EXPECT_TRUE(controls.fields("read ").empty());

    controls.texts["flow1"] = "50000";
    ASSERT_TRUE(balance.heatBalance().value().done);
    controls.texts["unitsInParallel"] = "0";
    EXPECT_FALSE(Calculate(balance, 0));
    EXPECT_EQ(dialogs.messages.back().text, msg::kUnitCountsPositive);
    controls.texts["unitsInParallel"] = "2";
    const auto handed = Calculate(balance, 1'797'000'000);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->date, 1'797'000'000);
    EXPECT_EQ(handed->massFlowPerUnit1, 25000.0f);
}

// What the ranking does to a designed pack before its check (ShowAndReadBack)
// is the dialog's show and commit: every number rounds to its 6 digits, texts
// stay, and the commit reads the fields in the order they were shown.
TEST(SelectionSession, ShowAndReadBackIsTheDialogsExchange)
{
    Selection s;
    SelectionCase& c = s.session->selection();
    c.exchangeArea = 1.0f / 3;
    c.kClean = 6543.21875f;
    c.pressureDrop1 = 12.3456789f;
    c.plateCountMedium = 1234567;
    c.customer = "东区 1.234567891";
    c.providedArea = 2147483647;
    SelectionCase alone = c;
    ShowAndReadBack(alone);

    s.controls.log.clear();
    s.session->show();
    ASSERT_TRUE(s.session->commit());
    expectSameNumbers(c, alone);
    EXPECT_NE(c.exchangeArea, 1.0f / 3) << "rounded to 6 digits";
    EXPECT_EQ(c.exchangeArea, 0.333333f);
    EXPECT_EQ(c.plateCountMedium, 1234570.0f);
    EXPECT_EQ(c.customer, "东区 1.234567891");
    EXPECT_EQ(c.providedArea, 2147483647);
    EXPECT_EQ(s.controls.fields("read "), s.controls.fields("show "));
}

// 校验 commits first: a text that is not a number stops the commit at its
// field, the check does not run and no pack counts as checked.
TEST(SelectionSession, ARefusedFieldStopsTheCheckAtTheCommit)
{
    Selection s;
    s.controls.texts["plateCountLow"] = "7";              // before the refused field
    s.controls.texts["passes1"] = "one";                  // refused
    s.controls.texts["gasketAllowedTemperature"] = "99";  // after it
    const std::size_t before = s.dialogs.messages.size();
    EXPECT_FALSE(s.session->check(s.data));
    EXPECT_EQ(s.controls.fields("refuse "), std::vector<std::string>{"passes1"});
    EXPECT_EQ(s.session->selection().plateCountLow, 7.0f);
    EXPECT_NE(s.session->selection().gasketAllowedTemperature, 99.0f);
    EXPECT_EQ(s.dialogs.messages.size(), before) << "the check did not run";
    EXPECT_FALSE(s.session->checked());
}

// 设计 of a mixed pack shows the pack and commits the controls before its
// check: the same as the design with the ranking's read-back, to the bit;
// the checked pack is kept. 生成计算单 without a selected model commits and
// makes no sheet.
TEST(SelectionSession, AMixedDesignIsShownAndReadBackBeforeItsCheck)
{
    Selection s;
    s.controls.texts["modelName"] = "BR0.5";
    s.controls.texts["plateThickness"] = "0.61234567";  // 0.612346 once shown
    s.session->selectModel("BR0.5", s.data);
    ASSERT_TRUE(s.session->commit());
    SelectionCase alone = s.session->selection();
    RecordingDialogs quiet;
    const DesignResult expected =
        RunDesign(alone, true, s.data, quiet, [](SelectionCase& c) { ShowAndReadBack(c); });
    ASSERT_TRUE(expected.checkRun) << "a mixed pack ends with its check";

    const auto r = s.session->design(s.data);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->done, expected.done);
    expectSameNumbers(s.session->selection(), alone);
    ASSERT_EQ(s.session->checked().has_value(), expected.check.done);

    s.controls.texts["customer"] = "东区";
    SheetData view;
    EXPECT_FALSE(s.session->generateSheet("", 0, s.data, &view));
    EXPECT_EQ(s.session->selection().customer, "东区") << "committed";
    EXPECT_EQ(view.hasSheet, 0);
    EXPECT_TRUE(s.session->generateSheet("BR0.5", 0, s.data, &view));
    EXPECT_EQ(view.hasSheet, 1);
}
