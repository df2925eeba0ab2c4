/*
 * Calls the dialog handlers ModelSelect and MarginEdit directly and checks what they write into
 * the SelectionCase and what they hand back for the view. The model test works on a case opened
 * from a balanced seed duty, together with the reference data that ModelSelect takes. The margin
 * test needs no opening: it fills the four fields it checks on a bare case.
 */
#include "SeedDuties.h"
#include "SeedReferenceData.h"

#include "common/Dialogs.h"
#include "selection/SelectionHandlers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kordel;
using LD = long double;

namespace {

// A selection dialog opened from the seed's default duty.
struct Opened {
    // The initialiser of s reads data and dialogs, so both must stay declared above it: members
    // are built in declaration order.
    test::SeedReferenceData data;
    RecordingDialogs dialogs;
    SelectionCase s{test::OpenedSelection(test::BalancedDuty({}, data, dialogs), data, dialogs)};
};

}  // namespace

TEST(SelectionHandlers, ModelSelectZeroesCountsOfOneClassModels)
{
    Opened o;
    o.s.plateCountHigh = 5;
    o.s.plateCountLow = 7;
    const ModelSelectView mixed = ModelSelect(o.s, "BR0.5", o.data);
    EXPECT_EQ(o.s.plateCountHigh, 5) << "a mixed model keeps the counts";
    // The fallback is the opposite of the expected value, so a field left unset fails too.
    EXPECT_TRUE(mixed.highLowShown.value_or(false));
    EXPECT_TRUE(mixed.pictureShown.value_or(false));
    const ModelSelectView wide = ModelSelect(o.s, "BKB0.6", o.data);
    EXPECT_EQ(o.s.plateCountHigh, 0);
    EXPECT_EQ(o.s.plateCountLow, 0);
    EXPECT_FALSE(wide.highLowShown.value_or(true));
    EXPECT_TRUE(wide.radiosShown.value_or(false));
    EXPECT_EQ(o.s.arrangementType, WideNarrow);
}

TEST(SelectionHandlers, MarginEditRescales)
{
    SelectionCase s;
    s.margin = 10;
    s.kFouled = 5500;
    s.kClean = 6600;
    s.requiredArea = 12;
    MarginEdit(s, "20");
    EXPECT_EQ(s.margin, 20);
    // The factor is (100 + 20)/(100 + 10), about 1.0909: 5500 becomes 6000, 6600 becomes 7200, and
    // the area falls from 12 to 11.
    const float r = static_cast<float>(LD(120) / LD(110));
    EXPECT_EQ(s.kFouled, static_cast<float>(LD(r) * 5500));
    EXPECT_EQ(s.kClean, static_cast<float>(LD(r) * 6600));
    EXPECT_EQ(s.requiredArea, static_cast<float>(12 / LD(r)));
    // A margin of -100 makes 100 + margin zero, yet the area must still be finite after the next
    // edit.
    MarginEdit(s, "-100");
    MarginEdit(s, "15abc");
    EXPECT_EQ(s.margin, 15) << "the number at the start of the text";
    EXPECT_TRUE(std::isfinite(s.requiredArea));
    MarginEdit(s, "x");
    EXPECT_EQ(s.margin, 0);
}
