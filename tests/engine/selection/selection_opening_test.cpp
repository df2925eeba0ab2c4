/*
 * Opens a selection twice on the seed data, once for a known manufacturer with a 120 degree inlet
 * and once for no company with a 160 degree inlet, and checks the lists, the preselected gasket
 * and the messages. Both openings share one RecordingDialogs, so the message count is a running
 * total.
 */
#include "SeedReferenceData.h"

#include "common/Dialogs.h"
#include "common/Text.h"
#include "selection/SelectionOpening.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kordel;

TEST(SelectionOpening, ListsPreselectionsAndTheGasketWarning)
{
    test::SeedReferenceData data;
    SelectionCase s;
    s.heatBalance.companyName = data.plates.rows.front().manufacturer;
    s.heatBalance.inletTemp1 = 120;
    RecordingDialogs dialogs;
    SelectionLists lists = OpenSelection(s, data, dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    // A fatal check, because the next line indexes entry 6.
    ASSERT_GE(lists.plateMaterials.size(), 7u);
    EXPECT_EQ(lists.plateMaterials[6], "316L");
    EXPECT_EQ(lists.gaskets[1], "EPDM");
    EXPECT_EQ(lists.gasketAllowedText, "150");
    EXPECT_EQ(s.materials.gasketCode, "E");
    EXPECT_GT(s.materials.plateConductivity, 10);
    EXPECT_TRUE(std::is_sorted(lists.models.begin(), lists.models.end(), ListTextLess{}));

    SelectionCase hot;
    hot.heatBalance.inletTemp1 = 160;
    SelectionLists none = OpenSelection(hot, data, dialogs);
    EXPECT_TRUE(none.models.empty()) << "a company that matches no manufacturer";
    // The first opening left no message, so this one comes from 160 exceeding the gasket's 150.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "胶垫耐热上限为150度,不能满足该工况");
}
