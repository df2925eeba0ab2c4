#include "SeedDuties.h"
#include "SeedReferenceData.h"
#include "selection/DesignFixture.h"

#include "common/Messages.h"
#include "selection/Design.h"
#include "selection/SelectionHandlers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kordel;

namespace {

using Duty = std::function<void(HeatBalanceCase&)>;

constexpr auto& steam = test::SteamDuty;
using test::Designed;

}  // namespace

// Each search loop ends at its work limit with the design's message, and
// runs as before with a limit it does not reach: the plate counts of the
// searches over passes and of the condensing one, the packs of both mixed
// searches, and the minimum-count velocity search.
TEST(Design, EveryLoopStopsAtItsWorkLimit)
{
    struct Case {
        const char* name;
        const char* model;
        bool vapour;
        bool velocity;  // the velocity steps' limit, else the candidates'
    } const cases[] = {
        {"single-phase over passes", "BKB0.6", false, false},
        {"condensing, one pass", "BKB0.6", true, false},
        {"single-phase mixed packs", "BR0.5", false, false},
        {"condensing mixed packs", "BR0.5", true, false},
        {"single-phase minimum count", "BR0.5", false, true},
        {"condensing minimum count", "BR0.5", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Duty duty = [&](HeatBalanceCase& b) {
            if (c.vapour)
                steam(b);
        };
        const auto designed = [&](const DesignLimits& limits, Designed& d) {
            ModelSelect(d.s, c.model, d.data);
            d.s.modelName = c.model;
            return RunDesign(d.s, true, d.data, d.dialogs, {}, MixedSearch::Bounded, limits);
        };
        Designed free(duty);
        const DesignResult unlimited = designed({}, free);
        ASSERT_TRUE(unlimited.done) << free.lastMessage();
        const std::int64_t used = c.velocity ? unlimited.velocitySteps : unlimited.candidates;
        ASSERT_GT(used, 1);
        DesignLimits within, short_;
        (c.velocity ? within.velocitySteps : within.candidates) = used;
        (c.velocity ? short_.velocitySteps : short_.candidates) = used / 2;
        Designed enough(duty), stopped(duty);
        const DesignResult atLimit = designed(within, enough);
        EXPECT_TRUE(atLimit.done) << enough.lastMessage();
        EXPECT_EQ(enough.s.exchangeArea, free.s.exchangeArea);
        EXPECT_EQ(enough.texts(), free.texts());
        const DesignResult cut = designed(short_, stopped);
        EXPECT_FALSE(cut.done);
        EXPECT_EQ(stopped.lastMessage(), msg::kDesignTooMuchWork);
        EXPECT_LE(c.velocity ? cut.velocitySteps : cut.candidates, used / 2);
    }
}
