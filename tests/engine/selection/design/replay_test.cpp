#include "SeedReferenceData.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "selection/design/BlockBound.h"
#include "selection/design/ClassLoops.h"
#include "selection/design/DesignRun.h"
#include "selection/design/LineProofs.h"
#include "selection/design/MixedPackFormulas.h"
#include "selection/design/Reachable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace kordel;
using namespace kordel::design;

namespace {

// Packs whose ratings the test knows in full: the pressure drop of circuit 1
// rises with the share of high plates and falls with the total, so that
// some totals drop every pack, others only the packs of many high plates;
// the packs within the allowed drop fall short of the target margin, some
// by more than half (their lines double the low plates), and the odd-total
// rule adds a plate to a pack that fills its passes. One pack may fail.
struct KnownPacks {
    float plateLimit;
    float allowed;              // kPa, circuit 1
    float highWeight;           // how much a high plate adds to the drop
    std::optional<std::array<float, 3>> failing;  // h, m, l

    float drop(float h, float m, float l, float p) const
    {
        const float n = h + m + l;
        return Stored(Extended(p) * 900 * (1 + Extended(highWeight) * h / n) / n + Extended(m) / 50);
    }
    bool fails(float h, float m, float l) const
    {
        return failing && (*failing)[0] == h && (*failing)[1] == m && (*failing)[2] == l;
    }
    // Dropped for its drop, without failing.
    bool dropped(float h, float m, float l, float p) const
    {
        return !fails(h, m, l) && !(drop(h, m, l, p) < allowed);
    }

    MixRating rate(DesignRun& run, float& h, float& m, float& l, float p) const
    {
        MixRating r;
        const float n = Stored(Extended(h) + Extended(m) + Extended(l));
        if (!(n > 1))
            return r.end(Rating::Dropped);
        r.channelVelocity1 = Stored(10 / Extended(n) + Extended(h) / 1000);
        r.channelVelocity2 = Stored(7 / Extended(n) + Extended(m) / 1000);
        r.reached = MixRating::Reached::Velocities;
        if (fails(h, m, l)) {
            run.fail(msg::kDesignDistributionDiverges);
            return r.end(Rating::Failed);
        }
        r.pressureDrop1 = drop(h, m, l, p);
        r.pressureDrop2 = Stored(Extended(r.pressureDrop1) / 3 + Extended(l) / 100);
        r.reached = MixRating::Reached::PressureDrops;
        if (!(r.pressureDrop1 < allowed))
            return r.end(Rating::Dropped);
        r.kFouled = Stored(1000 + Extended(h) * 3 + Extended(m) * 2 + Extended(l));
        r.kClean = Stored(Extended(r.kFouled) * 1.1L);
        r.portVelocity1 = 1.5f;
        r.portVelocity2 = 1.25f;
        r.deltaTCorrection = Stored(1 - Extended(p) / 100);
        r.exchangeArea = Stored((Extended(n) - 2) / 10);
        r.requiredArea = Stored(Extended(r.exchangeArea) * (2 + Extended(static_cast<int>(n) % 7) / 10) +
                                Extended(h) / 100);
        r.margin = Stored((Extended(r.exchangeArea) / Extended(r.requiredArea) - 1) * 100);
        if (IsWhole(Stored(Extended(n) / (2 * Extended(p))))) {
            if (l > 1)
                l = Stored(Extended(l) + 1);
            else if (m > 1)
                m = Stored(Extended(m) + 1);
            else if (h > 1)
                h = Stored(Extended(h) + 1);
        }
        r.reached = MixRating::Reached::Pack;
        return r.end(Rating::Rated);
    }
};

// Which packs of each pass are dropped, by total and by high count and
// total, as the proofs would show them.
struct Shown {
    std::vector<std::vector<bool>> totals;               // [pass][n]
    std::vector<std::vector<std::vector<bool>>> byHigh;  // [pass][h][n]

    Shown(const KnownPacks& packs, const std::vector<SearchPass>& passes)
    {
        const auto limit = static_cast<std::size_t>(packs.plateLimit);
        for (const SearchPass& q : passes) {
            std::vector<bool> total(limit, false);
            std::vector<std::vector<bool>> high(limit, std::vector<bool>(limit, false));
            for (std::size_t n = 2; n < limit; ++n) {
                bool all = true;
                for (std::size_t h = 0; h <= n; ++h) {
                    bool every = true;
                    for (std::size_t m = 0; h + m <= n; ++m)
                        every = every && packs.dropped(float(h), float(m), float(n - h - m), q.passes);
                    high[h][n] = every;
                    all = all && every;
                }
                total[n] = all;
            }
            totals.push_back(total);
            byHigh.push_back(high);
        }
    }
};

// What a replay leaves: the case's fields, the packs counted and the
// messages; and how many packs it rated.
struct Replayed {
    std::int64_t candidates = 0;
    std::vector<std::string> messages;
    std::vector<float> fields;
    std::int64_t ratings = 0;

    bool operator==(const Replayed& o) const
    {
        return candidates == o.candidates && messages == o.messages &&
               fields.size() == o.fields.size() &&
               std::memcmp(fields.data(), o.fields.data(), fields.size() * sizeof(float)) == 0;
    }
};

// The replay of a search over `passes` that found no pack, with a work
// limit; `byHigh`: the replay passes over the packs of a high count and
// total shown dropped, else only those of totals shown dropped.
Replayed replay(const KnownPacks& packs, const std::vector<SearchPass>& passes, const Shown& shown,
                std::int64_t workLimit, bool byHigh)
{
    static test::SeedReferenceData data;
    RecordingDialogs dialogs;
    SelectionCase s;
    const std::function<void(SelectionCase&)> before;
    DesignLimits limits;
    limits.candidates = workLimit;
    DesignRun run(s, true, data, dialogs, before, limits);
    DesignContext ctx;
    ctx.plateLimit = packs.plateLimit;
    ctx.targetMargin = 10;
    ctx.allowedDrop1 = packs.allowed;
    ctx.allowedDrop2 = 1e6f;
    MixedPackFormulas formulas(s);
    BlockBound bound(s, ctx, formulas, run.result.candidates);
    LineProofs lineProofs(ctx, bound, run.result.candidates);
    Reachable reachable;
    ClassLoops loops(run, ctx, reachable, lineProofs, MixedSearch::Bounded);

    const auto passOf = [&](const SearchPass& q) { return static_cast<std::size_t>(&q - passes.data()); };
    const auto totalDropped = [&](const SearchPass& q, float n) {
        return shown.totals[passOf(q)][static_cast<std::size_t>(n)];
    };
    const auto packsDropped = [&](const SearchPass& q, float h, float n) {
        return byHigh ? shown.byHigh[passOf(q)][static_cast<std::size_t>(h)][static_cast<std::size_t>(n)]
                      : totalDropped(q, n);
    };
    Replayed out;
    loops.replayLastPacks(
        passes,
        [&](const SearchPass& q) {
            return [&, p = q.passes](float& h, float& m, float& l) {
                ++out.ratings;
                return packs.rate(run, h, m, l, p);
            };
        },
        [](const SearchPass&) {}, [](const SearchPass&, Extended) { return false; }, packsDropped, totalDropped);
    out.candidates = run.result.candidates;
    for (const RecordedMessage& m : dialogs.messages)
        out.messages.push_back(m.text);
    out.fields = {s.channelVelocity1, s.channelVelocity2, s.pressureDrop1, s.pressureDrop2, s.kFouled,
                  s.kClean,           s.portVelocity1,    s.portVelocity2, s.deltaTCorrection, s.requiredArea,
                  s.exchangeArea,     s.margin};
    return out;
}

}  // namespace

// A replay that passes over the packs of a high count and total whose every
// pack is dropped ends as the one that passes over only the packs of totals
// so dropped (and, with no total so dropped, as the one that rates every
// pack): the same packs counted, the same fields and messages, whether it
// runs its course, stops at any work limit within it, or stops on a rating
// that fails (at any of a sample of the packs, none of them passed over).
TEST(DesignMixed, TheReplayPassingOverPacksOfAHighCountShowsWhatItShowedPassingOverTotals)
{
    struct Case {
        const char* name;
        KnownPacks packs;
        std::vector<SearchPass> passes;
    } const cases[] = {
        {"one pass", {41, 60, 4, {}}, {{1, 3, 2}}},
        {"one pass, high plates weigh more", {61, 45, 9, {}}, {{1, 5, 2}}},
        {"two passes", {49, 95, 5, {}}, {{1, 3, 2}, {2, 5, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shown shown(c.packs, c.passes);
        const std::int64_t free = DesignLimits{}.candidates;
        const Replayed whole = replay(c.packs, c.passes, shown, free, false);
        ASSERT_TRUE(whole.messages.empty());
        ASSERT_GT(whole.candidates, 100);
        const Replayed passingOver = replay(c.packs, c.passes, shown, free, true);
        EXPECT_EQ(passingOver, whole);
        EXPECT_LT(passingOver.ratings, whole.ratings / 2);
        // With no total shown dropped, against the replay that rates every pack.
        Shown noTotals = shown, none = shown;
        for (std::size_t i = 0; i < c.passes.size(); ++i) {
            noTotals.totals[i].assign(noTotals.totals[i].size(), false);
            none.totals[i].assign(none.totals[i].size(), false);
            for (auto& high : none.byHigh[i])
                high.assign(high.size(), false);
        }
        int differing = 0, differingFromEvery = 0;
        for (std::int64_t limit = 0; limit <= whole.candidates; ++limit) {
            const Replayed cut = replay(c.packs, c.passes, shown, limit, false);
            EXPECT_EQ(cut.candidates, limit);
            if (limit < whole.candidates) {
                EXPECT_EQ(cut.messages, std::vector<std::string>{msg::kDesignTooMuchWork});
            }
            differing += replay(c.packs, c.passes, shown, limit, true) == cut ? 0 : 1;
            differingFromEvery +=
                replay(c.packs, c.passes, noTotals, limit, true) == replay(c.packs, c.passes, none, limit, false) ? 0
                                                                                                              : 1;
        }
        EXPECT_EQ(differing, 0) << "work limits at which the replays differ";
        EXPECT_EQ(differingFromEvery, 0) << "work limits at which passing over packs differs from rating them";
        // A sample of the packs, in turn the one whose rating fails.
        int failures = 0;
        differing = 0;
        for (float h = 0; h < c.packs.plateLimit; ++h)
            for (float m = 0; h + m < c.packs.plateLimit; ++m)
                for (float l = 0; h + m + l < c.packs.plateLimit; ++l) {
                    if (!(h + m + l > 1) || std::fmod(h * 7 + m * 3 + l, 37) != 0)
                        continue;
                    KnownPacks failing = c.packs;
                    failing.failing = std::array<float, 3>{h, m, l};
                    const Shown failingShown(failing, c.passes);
                    const Replayed a = replay(failing, c.passes, failingShown, free, false);
                    failures += a.messages == std::vector<std::string>{msg::kDesignDistributionDiverges} ? 1 : 0;
                    differing += replay(failing, c.passes, failingShown, free, true) == a ? 0 : 1;
                }
        EXPECT_GT(failures, 5);
        EXPECT_EQ(differing, 0) << "failing packs at which the replays differ";
    }
}

namespace {

// What a search over one pass found: its pack, whether it ended, the packs
// it rated and passed over, and its messages.
struct Searched {
    bool ended = false;
    BestMix best;
    std::int64_t candidates = 0, passedOver = 0;
    std::vector<std::string> messages;
};

// The class loops over the known packs of one pass, each rated or, with
// `search` bounded, passed over where every pack of its high count and
// total is shown dropped. No block or line proof settles anything here.
Searched search(const KnownPacks& packs, const SearchPass& q, const Shown& shown, float target, MixedSearch mode)
{
    static test::SeedReferenceData data;
    RecordingDialogs dialogs;
    SelectionCase s;
    const std::function<void(SelectionCase&)> before;
    DesignRun run(s, true, data, dialogs, before, DesignLimits{});
    DesignContext ctx;
    ctx.plateLimit = packs.plateLimit;
    ctx.targetMargin = target;
    ctx.allowedDrop1 = packs.allowed;
    ctx.allowedDrop2 = 1e6f;
    MixedPackFormulas formulas(s);
    BlockBound bound(s, ctx, formulas, run.result.candidates);
    LineProofs lineProofs(ctx, bound, run.result.candidates);
    Reachable reachable;
    reachable.reset(Extended(ctx.plateLimit), [](Extended, Extended) { return false; }, [] { return true; });
    ClassLoops loops(run, ctx, reachable, lineProofs, mode);
    Searched out;
    out.ended = loops.searchClassMixes(
        q.start, q.step, q.passes, out.best,
        [&](float& h, float& m, float& l) { return packs.rate(run, h, m, l, q.passes); },
        [&](float h, float n, std::int64_t& cost) {
            ++cost;
            return shown.byHigh[0][static_cast<std::size_t>(h)][static_cast<std::size_t>(n)];
        });
    out.candidates = run.result.candidates;
    out.passedOver = run.result.packsPassedOver;
    for (const RecordedMessage& m : dialogs.messages)
        out.messages.push_back(m.text);
    return out;
}

}  // namespace

// The packs' drops depend on the medium count too, so a total of a high
// count may drop some packs and keep others: only the totals whose every
// pack is shown dropped are passed over. The search that passes over them
// finds the pack the search that rates every pack finds (odd high counts
// the odd-total rule made included), or fails on the same pack, for
// targets that few or many packs reach; and it counts as many packs, each
// one passed over standing for one that search rates.
TEST(DesignMixed, TheSearchPassingOverTotalsOfAHighCountShownDroppedFindsWhatEveryPackRatedFinds)
{
    struct Case {
        const char* name;
        KnownPacks packs;
        SearchPass pass;
    } const cases[] = {
        {"one pass", {41, 60, 4, {}}, {1, 3, 2}},
        {"one pass, high plates weigh more", {61, 50, 9, {}}, {1, 5, 2}},
        {"two passes", {61, 110, 5, {}}, {2, 5, 4}},
        {"one pass, a pack that fails", {61, 50, 9, std::array<float, 3>{4, 6, 6}}, {1, 5, 2}},
    };
    int passing = 0, found = 0, failed = 0;
    for (const Case& c : cases) {
        const Shown shown(c.packs, {c.pass});
        for (float target : {-50.5f, -53.0f, -55.0f, -60.0f}) {
            SCOPED_TRACE(std::string(c.name) + ", target " + std::to_string(target));
            const Searched every = search(c.packs, c.pass, shown, target, MixedSearch::Exhaustive);
            const Searched passingOver = search(c.packs, c.pass, shown, target, MixedSearch::BoundedFromFirstPack);
            EXPECT_EQ(passingOver.ended, every.ended);
            EXPECT_EQ(passingOver.messages, every.messages);
            EXPECT_EQ(passingOver.best.area, every.best.area);
            EXPECT_EQ(passingOver.best.high, every.best.high);
            EXPECT_EQ(passingOver.best.medium, every.best.medium);
            EXPECT_EQ(passingOver.best.low, every.best.low);
            EXPECT_EQ(every.passedOver, 0);
            EXPECT_EQ(passingOver.candidates, every.candidates);  // the packs passed over among them
            passing += passingOver.passedOver > 0 ? 1 : 0;
            found += every.best.area != 0 ? 1 : 0;
            failed += every.ended ? 0 : 1;
        }
    }
    EXPECT_GE(passing, 8);
    EXPECT_GE(found, 8);
    EXPECT_GE(failed, 1);
    std::printf("passing over packs %d, finding a pack %d, failing %d\n", passing, found, failed);
}
