/*
 * Runs DeltaTCorrection on small selection cases and checks both the factor it leaves in the case
 * and what it showed the user on the way. Equal passes on the two circuits give a fixed factor
 * with no dialog. Unequal ones compute or default a factor, which the user confirms, overtypes or
 * cancels. RecordingDialogs plays the user: answers are queued before the call, and the showings
 * and messages it recorded are compared afterwards.
 */
#include "selection/DeltaTCorrection.h"

#include "common/Messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kordel;

namespace {

struct Temperatures {
    float inlet1, outlet1, inlet2, outlet2;
};

// The default temperatures give R = (90 − 60)/(60 − 30) = 1 and P = (60 − 30)/(90 − 30) = 0.5, the
// point the two constants below are computed for.
SelectionCase pack(float passes1, float passes2, Temperatures t = {90, 60, 30, 60})
{
    SelectionCase c;
    c.arrangementType = MediumOnly;
    c.plateCountMedium = 21;
    c.passes1 = passes1;
    c.passes2 = passes2;
    c.heatBalance.inletTemp1 = t.inlet1;
    c.heatBalance.outletTemp1 = t.outlet1;
    c.heatBalance.inletTemp2 = t.inlet2;
    c.heatBalance.outletTemp2 = t.outlet2;
    return c;
}

// The classical factors at R = 1.01, P = 0.5 (90 → 60 against 30 → 60, R = 1 replaced).
constexpr double kOneShellPass = 0.797352;
constexpr double kTwoShellPasses = 0.955941;

}  // namespace

TEST(DeltaTCorrection, EqualPassesTakeAFixedFactor)
{
    struct Case {
        const char* name;
        std::int32_t type;
        float high, medium, low, passes;
        float factor;
    };
    // The expected factor follows (N − 1)/(2·passes), with N the total over the three plate
    // classes: 20/2 = 10 and 24/4 = 6 go with 0.967, 22/2 = 11 and 20/4 = 5 with 0.942.
    const Case cases[] = {
        {"1/1, 21 plates", MediumOnly, 0, 21, 0, 1, 0.967f},
        {"1/1, 23 plates", MediumOnly, 0, 23, 0, 1, 0.942f},
        {"2/2, 25 plates", WideNarrow, 0, 25, 0, 2, 0.967f},
        {"2/2, 21 plates", MediumOnly, 0, 21, 0, 2, 0.942f},
        {"2.5 passes truncated to 2", MediumOnly, 0, 25, 0, 2.5f, 0.967f},
        {"mixed 10 + 11 high and low", HighLow, 10, 0, 11, 1, 0.967f},
        {"mixed 10 + 2 + 11", HighLow, 10, 2, 11, 1, 0.942f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SelectionCase c = pack(k.passes, k.passes);
        c.arrangementType = k.type;
        c.plateCountHigh = k.high;
        c.plateCountMedium = k.medium;
        c.plateCountLow = k.low;
        RecordingDialogs dialogs;
        DeltaTCorrection(c, dialogs);
        EXPECT_EQ(c.deltaTCorrection, k.factor);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(dialogs.corrections.empty());
    }
}

TEST(DeltaTCorrection, UnequalPassesAskTheUserToConfirm)
{
    struct Case {
        const char* name;
        float passes1, passes2;
        Temperatures t;
        std::vector<std::optional<std::string>> answers;  // typed η, or nullopt for cancel
        std::vector<double> shownEta;                      // η in each showing of the dialog
        std::size_t messages;                              // "该类型自行修正"
        double factor;
    };
    // With an empty answer list the shown factor is confirmed as it stands. In the NaN case R =
    // 50/50 is taken as 1.01 and P = 50/80 = 0.625, so the formula's 2 − P·(R + 1 + √(R² + 1)) is
    // about −0.14 and has no logarithm. For 3 and 4 passes the second showing starts from the
    // first answer, unless that was out of range: 1.2 brings a second message and 1.0 again.
    const Case cases[] = {
        {"1-2, R = 1 taken as 1.01", 1, 2, {90, 60, 30, 60}, {}, {kOneShellPass}, 0, kOneShellPass},
        {"1 and 3: the one-shell-pass formula", 1, 3, {90, 60, 30, 60}, {}, {kOneShellPass}, 0, kOneShellPass},
        {"3 and 1", 3, 1, {90, 60, 30, 60}, {}, {kOneShellPass}, 0, kOneShellPass},
        {"2 and 3: the two-shell-pass formula", 2, 3, {90, 60, 30, 60}, {}, {kTwoShellPasses}, 0, kTwoShellPasses},
        {"1-2, 120 → 90 against 60 → 80", 2, 1, {120, 90, 60, 80}, {}, {0.910481}, 0, 0.910481},
        {"the user's own factor", 1, 2, {90, 60, 30, 60}, {"0.85"}, {kOneShellPass}, 0, 0.85},
        {"3 and 4: asked twice", 3, 4, {90, 60, 30, 60}, {}, {1.0, 1.0}, 1, 1.0},
        {"3 and 4, 0.9 typed first", 3, 4, {90, 60, 30, 60}, {"0.9"}, {1.0, 0.9}, 1, 0.9},
        {"3 and 4, 1.2 typed first fails the range", 3, 4, {90, 60, 30, 60}, {"1.2"}, {1.0, 1.0}, 2, 1.0},
        {"computed 0.314 replaced by 1.0", 1, 2, {100, 50, 20, 63.5f}, {}, {1.0}, 1, 1.0},
        {"NaN replaced by 1.0", 1, 2, {100, 50, 20, 70}, {}, {1.0}, 1, 1.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SelectionCase c = pack(k.passes1, k.passes2, k.t);
        RecordingDialogs dialogs;
        dialogs.correctionAnswers.assign(k.answers.begin(), k.answers.end());
        DeltaTCorrection(c, dialogs);

        // Must stop the test on a mismatch, since the loop below indexes the recorded showings by
        // the expected count.
        ASSERT_EQ(dialogs.corrections.size(), k.shownEta.size());
        for (std::size_t i = 0; i < k.shownEta.size(); ++i)
            EXPECT_NEAR(dialogs.corrections[i].eta, k.shownEta[i], 2e-6) << i;
        ASSERT_EQ(dialogs.messages.size(), k.messages);
        for (const RecordedMessage& m : dialogs.messages) {
            EXPECT_EQ(m.caption, "警告");
            EXPECT_EQ(m.text, msg::kCorrectionByUser);
        }
        // The expected values carry six decimals and the result is a float, hence a tolerance
        // rather than equality.
        EXPECT_NEAR(c.deltaTCorrection, k.factor, 2e-6);
    }
}

TEST(DeltaTCorrection, ShowsRAndPWithRFromOneTo101)
{
    SelectionCase c = pack(1, 2);
    RecordingDialogs dialogs;
    DeltaTCorrection(c, dialogs);
    ASSERT_EQ(dialogs.corrections.size(), 1u);
    EXPECT_EQ(dialogs.corrections[0].r, 1.01f);
    EXPECT_EQ(dialogs.corrections[0].p, 0.5f);

    // R = 30/20 = 1.5 is far from 1 and stays as it is. The recorder is reused, so this run's
    // showing is at index 1.
    SelectionCase other = pack(2, 1, {120, 90, 60, 80});
    DeltaTCorrection(other, dialogs);
    EXPECT_EQ(dialogs.corrections[1].r, 1.5f);
    EXPECT_EQ(dialogs.corrections[1].p, static_cast<float>(20.0L / 60.0L));
}

TEST(DeltaTCorrection, ACancelledDialogKeepsThePreviousFactor)
{
    struct Case {
        const char* name;
        float passes1, passes2;
        std::vector<std::optional<std::string>> answers;
        float factor;
    };
    // Here nullopt cancels a showing, unlike an empty list. A cancel writes nothing, so whichever
    // value was last confirmed survives, or the earlier one if none was.
    const Case cases[] = {
        {"computed factor cancelled", 1, 2, {std::nullopt}, 0.942f},
        {"both showings cancelled", 3, 4, {std::nullopt, std::nullopt}, 0.942f},
        {"first cancelled, second confirmed", 3, 4, {std::nullopt, std::string("0.8")}, 0.8f},
        {"first confirmed, second cancelled", 3, 4, {std::string("0.8"), std::nullopt}, 0.8f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SelectionCase c = pack(k.passes1, k.passes2);
        // Differs from both 0.797352 and 1.0, the factors these cases would show, so a cancel that
        // still stored one would be noticed.
        c.deltaTCorrection = 0.942f;  // from the previous check
        RecordingDialogs dialogs;
        dialogs.correctionAnswers.assign(k.answers.begin(), k.answers.end());
        DeltaTCorrection(c, dialogs);
        EXPECT_EQ(c.deltaTCorrection, k.factor);
    }
}
