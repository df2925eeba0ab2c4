#include "SeedDuties.h"
#include "SeedReferenceData.h"
#include "selection/DesignFixture.h"

#include "selection/Arrangement.h"
#include "selection/design/BlockBound.h"
#include "selection/design/CondensingMixRating.h"
#include "selection/design/DesignContext.h"
#include "selection/design/DesignRun.h"
#include "selection/design/MixedPackFormulas.h"
#include "selection/design/SinglePhaseMixRating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

using namespace kordel;
using namespace kordel::design;

namespace {

using Duty = std::function<void(HeatBalanceCase&)>;
using test::Designed;

// A mixed model of the seed rows of `base`, each class limited to `limit` plates.
test::Rows mixedModel(const std::string& base, float limit)
{
    return [=](test::SeedReferenceData& data) {
        for (const char* cls : {kHighResistance, kMediumResistance, kLowResistance}) {
            PlateModel row = test::seedRow(data, base, kEqualChannel, cls, "TMIX");
            row.maxPlateCount = limit;
            data.plates.rows.push_back(row);
        }
    };
}

// How the bound answered on blocks of packs rated beforehand.
struct Tally {
    int blocks = 0;    // blocks with a pack rated
    int refused = 0;   // of which the bound left unsettled under a target just below their best margin
    int settled = 0;   // of which it settled under a target 20 per cent above it
};

}  // namespace

// The line bound settles a block of a run of lines (h high plates, m0 to
// m1 medium plates, totals na to nb) only when no pack of it reaches the
// target and none fails its rating. Random blocks of random lines on the
// seed models, for single-phase searches of one to three passes and
// condensing ones (some with a negative subcooling load): every pack of a block is rated as the search rates it,
// and the bound must not settle the block under targets a little below
// its best margin (by 0.1 to 3 per cent of the margin plus 100), nor at
// all when a rating fails. Under a target 20 per cent (of the margin plus
// 100) above the best margin it settles a good part of them, whole (the
// searches' proofs halve the blocks it does not settle).
TEST(LineBound, SettledLinesHoldNoPackThatReachesTheTarget)
{
    struct Case {
        const char* base;
        bool vapour;
        float limit;
        double flowLow, flowHigh;  // kg/h, drawn log-uniformly
        bool superheated = false;  // steam let in at its outlet temperature: a negative subcooling load
    } const cases[] = {
        {"BR0.3", false, 101, 3000, 60000}, {"BR0.5", false, 141, 10000, 200000},
        {"BR1.0", false, 121, 30000, 600000}, {"BR0.5", true, 81, 1000, 20000},
        {"BR1.0", true, 101, 3000, 60000}, {"BR0.5", true, 61, 300, 8000, true},
        {"BR1.0", true, 101, 2000, 20000, true},
    };
    std::mt19937_64 rng(20270102);
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const auto integer = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    Tally tally;
    int designs = 0;
    for (const Case& c : cases) {
        for (int k = 0; k < 4; ++k) {
            const float flow = static_cast<float>(std::exp(uniform(std::log(c.flowLow), std::log(c.flowHigh))));
            const float drop = static_cast<float>(uniform(20, 100));
            const float fouling = k % 2 == 0 ? 0 : 2e-4f;
            const Duty duty = [&](HeatBalanceCase& b) {
                if (c.vapour)
                    test::SteamDuty(b);
                if (c.superheated) {
                    b.workingPressure1 = 0.1f;
                    b.inletTemp1 = b.outletTemp1 = 104.6f;
                }
                b.flow1 = flow;
                b.foulingFactor2 = fouling;
                b.allowedPressureDrop1 = b.allowedPressureDrop2 = drop;
            };
            const std::unique_ptr<Designed> d = DesignedIfBalanced(duty, mixedModel(c.base, c.limit));
            if (!d)
                continue;  // the duty does not balance
            SCOPED_TRACE(std::string(c.base) + (c.superheated ? " superheated" : c.vapour ? " condensing" : " single-phase") + ", flow " +
                         std::to_string(flow) + ", allowed drops " + std::to_string(drop));
            SelectionCase& s = d->s;
            ModelSelect(s, "TMIX", d->data);
            s.modelName = "TMIX";
            LoadPlateModel(s, ModelRows(d->data, s.modelName, s.heatBalance.companyName));
            const std::function<void(SelectionCase&)> none;
            DesignRun run(s, true, d->data, d->dialogs, none);
            DesignContext ctx;
            ASSERT_TRUE(PrepareDesign(run, c.vapour, ctx));
            MixedPackFormulas formulas(s);
            const std::int64_t rated = 0;
            BlockBound bound(s, ctx, formulas, rated);
            if (c.vapour ? !bound.condensingBoundUsable() : !bound.filmsRise())
                continue;  // the searches ask no line proof
            ++designs;
            const Extended limit = c.limit;
            // Random blocks: a line (or a run of up to four lines) and totals from na to nb.
            const auto blocks = [&](float p, auto&& cannot, auto&& rate) {
                const int step = static_cast<int>(2 * p);
                for (int j = 0; j < 100; ++j) {
                    const Extended h = step * integer(0, static_cast<int>(limit) / (3 * step));
                    const Extended m0 = step * integer(0, static_cast<int>(limit) / (3 * step));
                    const Extended m1 = m0 + step * (j % 3 == 0 ? integer(1, 3) : 0);
                    const Extended first = std::max(h + m1, Extended(2));
                    if (!(first < limit - 1))
                        continue;
                    const Extended na = first + integer(0, static_cast<int>(limit - 1 - first) / 2);
                    const Extended nb = std::min(limit - 1, na + integer(0, 48));
                    const BlockBound::Line line{h, m0, m1};
                    // The block's packs, every medium count of the run and every total.
                    bool failed = false, any = false;
                    float best = 0;
                    for (Extended n = na; n <= nb; ++n)
                        for (Extended m = m0; m <= m1 && m <= n - h; ++m) {
                            float hf = Stored(h), mf = Stored(m), lf = Stored(n - h - m);
                            const MixRating r = rate(hf, mf, lf, p);
                            failed = failed || r.outcome == Rating::Failed;
                            if (r.outcome == Rating::Rated && r.margin == r.margin) {
                                best = any ? std::max(best, r.margin) : r.margin;
                                any = true;
                            }
                        }
                    const std::string block = "h " + std::to_string(double(h)) + ", m " + std::to_string(double(m0)) +
                                              " to " + std::to_string(double(m1)) + ", totals " +
                                              std::to_string(double(na)) + " to " + std::to_string(double(nb)) +
                                              ", passes " + std::to_string(p);
                    if (failed) {
                        ctx.targetMargin = 1e9f;
                        EXPECT_FALSE(cannot(line, na, nb, p)) << block << ": a rating fails";
                        continue;
                    }
                    if (!any)
                        continue;
                    ++tally.blocks;
                    const float scale = std::abs(best) + 100;
                    bool refused = true;
                    for (float below : {0.001f, 0.01f, 0.03f}) {
                        ctx.targetMargin = Stored(Extended(best) - Extended(below) * scale);
                        const bool settled = cannot(line, na, nb, p);
                        EXPECT_FALSE(settled) << block << ": best margin " << best << ", target " << ctx.targetMargin;
                        refused = refused && !settled;
                    }
                    tally.refused += refused ? 1 : 0;
                    ctx.targetMargin = Stored(Extended(best) + 0.2L * scale);
                    tally.settled += cannot(line, na, nb, p) ? 1 : 0;
                }
            };
            if (c.vapour) {
                CondensingMixRating rating(run, ctx, formulas);
                blocks(
                    1,
                    [&](const BlockBound::Line& line, Extended na, Extended nb, float) {
                        return bound.condensingLineCannot(line, na, nb, BlockBound::largestFactor(na, nb, 1));
                    },
                    [&](float& h, float& m, float& l, float) { return rating.rate(h, m, l); });
            } else {
                SinglePhaseMixRating rating(run, ctx, formulas);
                for (float p : {1.0f, 2.0f, 3.0f}) {
                    rating.startPass();
                    bound.forgetCurves();
                    blocks(
                        p,
                        [&](const BlockBound::Line& line, Extended na, Extended nb, float q) {
                            return bound.singlePhaseLineCannot(line, na, nb, q, BlockBound::largestFactor(na, nb, q));
                        },
                        [&](float& h, float& m, float& l, float q) { return rating.rate(h, m, l, q); });
                }
            }
        }
    }
    EXPECT_GE(designs, 12);
    EXPECT_GE(tally.blocks, 1000);
    EXPECT_EQ(tally.refused, tally.blocks);
    EXPECT_GE(tally.settled, tally.blocks / 5);
    std::printf("designs %d, blocks %d, settled under a target 20 per cent above their best margin %d\n", designs, tally.blocks,
                tally.settled);
}
