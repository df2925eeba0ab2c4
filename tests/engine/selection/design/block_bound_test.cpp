#include "SeedDuties.h"
#include "SeedReferenceData.h"
#include "selection/DesignFixture.h"

#include "selection/Design.h"
#include "selection/SelectionHandlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace kordel;

using namespace kordel::test::design_cases;

namespace {

// Designs the case's mixed model "TMIX" with every pack rated and with the
// proof from the first pack on, and compares what the dialog would show:
// the same outcome, messages, pack and (when shown) every field, bit for bit.
std::pair<DesignResult, DesignResult> bothSearches(Designed& d)
{
    ModelSelect(d.s, "TMIX", d.data);
    d.s.modelName = "TMIX";
    SelectionCase full = d.s, bounded = d.s;
    RecordingDialogs fullDialogs, boundedDialogs;
    const DesignResult a = RunDesign(full, true, d.data, fullDialogs, {}, MixedSearch::Exhaustive);
    const DesignResult b = RunDesign(bounded, true, d.data, boundedDialogs, {}, MixedSearch::BoundedFromFirstPack);
    EXPECT_EQ(a.done, b.done);
    EXPECT_EQ(a.refresh, b.refresh);
    EXPECT_EQ(a.checkRun, b.checkRun);
    EXPECT_EQ(fullDialogs.messages.size(), boundedDialogs.messages.size());
    for (std::size_t m = 0; m < std::min(fullDialogs.messages.size(), boundedDialogs.messages.size()); ++m)
        EXPECT_EQ(fullDialogs.messages[m].text, boundedDialogs.messages[m].text);
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (const auto& [x, y] : {std::pair{full.plateCountHigh, bounded.plateCountHigh},
                               {full.plateCountMedium, bounded.plateCountMedium},
                               {full.plateCountLow, bounded.plateCountLow},
                               {full.passes1, bounded.passes1},
                               {full.exchangeArea, bounded.exchangeArea}})
        EXPECT_TRUE(same(x, y)) << x << " vs " << y;
    // The dialog shows the fields after the check of a chosen pack, and
    // after a search that found none (those of the last pack rated).
    if (a.refresh) {
        for (const auto& [x, y] :
             {std::pair{full.channelVelocity1, bounded.channelVelocity1},
              {full.channelVelocity2, bounded.channelVelocity2}, {full.pressureDrop1, bounded.pressureDrop1},
              {full.pressureDrop2, bounded.pressureDrop2}, {full.kFouled, bounded.kFouled},
              {full.kClean, bounded.kClean}, {full.requiredArea, bounded.requiredArea},
              {full.margin, bounded.margin}, {full.lmtd, bounded.lmtd},
              {full.deltaTCorrection, bounded.deltaTCorrection}, {full.portVelocity1, bounded.portVelocity1},
              {full.portVelocity2, bounded.portVelocity2}})
            EXPECT_TRUE(same(x, y)) << x << " vs " << y;
    }
    EXPECT_FALSE(a.endedByProof);
    return {a, b};
}

// A mixed model of the seed rows of `base`, each class limited to `limit` plates.
Rows mixedModel(const std::string& base, float limit)
{
    return [=](test::SeedReferenceData& data) {
        for (const char* cls : {kHighResistance, kMediumResistance, kLowResistance}) {
            PlateModel row = seedRow(data, base, kEqualChannel, cls, "TMIX");
            row.maxPlateCount = limit;
            data.plates.rows.push_back(row);
        }
    };
}

}  // namespace

TEST(DesignMixed, TheProofEndsSearchesWithoutChangingTheirPack)
{
    std::mt19937_64 rng(20261218);
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const auto pick = [&](std::initializer_list<float> v) {
        return *(v.begin() + std::uniform_int_distribution<int>(0, static_cast<int>(v.size()) - 1)(rng));
    };
    const char* const models[] = {"BR0.3", "BR0.5", "BR1.0"};
    int compared = 0, ended = 0, endedWithPack = 0;
    for (int i = 0; i < 150; ++i) {
        const bool vapour = i % 3 == 0;
        const std::string base = models[i % 3];
        const float limit = vapour ? pick({15, 21, 31}) : pick({21, 41, 61, 81});
        const Rows rows = mixedModel(base, limit);
        const float flow = static_cast<float>(std::exp(uniform(std::log(vapour ? 300.0 : 3000.0),
                                                               std::log(vapour ? 30000.0 : 600000.0))));
        const float margin = pick({0, 10, 30, 60, 150});
        const float fouling = pick({0, 5e-5f, 2e-4f, 1e-3f});
        const float drop1 = pick({10, 30, 50, 100}), drop2 = pick({10, 30, 50, 100});
        const Duty duty = [&](HeatBalanceCase& b) {
            if (vapour)
                steam(b);
            b.flow1 = flow;
            b.marginPercent = margin;
            b.foulingFactor2 = fouling;
            b.allowedPressureDrop1 = drop1;
            b.allowedPressureDrop2 = drop2;
        };
        const std::unique_ptr<Designed> d = DesignedIfBalanced(duty, rows);
        if (!d)
            continue;  // the duty does not balance
        SCOPED_TRACE("duty " + std::to_string(i) + (vapour ? " condensing" : " single-phase") + " on " + base +
                     " limited to " + std::to_string(limit));
        ++compared;
        const auto [a, b] = bothSearches(*d);
        if (b.endedByProof) {
            ++ended;
            endedWithPack += a.checkRun ? 1 : 0;
        }
    }
    EXPECT_GT(compared, 80);
    EXPECT_GT(ended, 10);
    EXPECT_GT(endedWithPack, 0);
    std::printf("compared %d, ended early %d, of which with a pack %d\n", compared, ended, endedWithPack);
}

// A pack of high plates alone that fills its passes takes one high plate
// more when rated, and the rest of the search runs on the odd high count.
// Here the middle loop's first line at such a count cannot reach the
// target, and the pack found later holds the odd count: a proof that
// skipped that first pack with its line would find another pack.
TEST(DesignMixed, TheLineProofsKeepAFirstPackThatRaisesTheHighCount)
{
    const Duty duty = [](HeatBalanceCase& b) {
        b.flow1 = 239520;
        b.inletTemp1 = 71.9f;
        b.outletTemp1 = 16.1f;
        b.inletTemp2 = 8.8f;
        b.outletTemp2 = 25.6f;
        b.allowedPressureDrop1 = 20;
        b.allowedPressureDrop2 = 1e5f;
        b.foulingFactor1 = 1e-4f;
    };
    Designed d(duty, mixedModel("BR1.6", 250));
    const auto [a, b] = bothSearches(d);
    EXPECT_TRUE(a.checkRun);
    EXPECT_TRUE(b.endedByProof);
    d.design("TMIX");
    EXPECT_EQ(std::fmod(d.s.plateCountHigh, 2.0f), 1.0f) << d.s.plateCountHigh;
}

// Steam let in at its outlet temperature, above saturation: the condensing
// load the balance takes exceeds the duty, so the bound cannot weigh
// margins and weighs the pressure drops alone. With no pressure drop
// allowed on the steam side every pack is dropped, and the proof ends the
// search; with a fouling factor of 1 nothing is proved, and the search
// runs its course. Either way the result is that of the whole search.
// Searches under allowed pressure drops of zero or less (no pack drop lies
// below them) or tight ones, which every pack of many totals exceeds, by a
// little for the largest: the proofs end them, and the last packs are rated
// as the whole search would rate them, so they show the same outcome and
// fields as the search that rates every pack.
TEST(DesignMixed, SearchesWithEveryPackBeyondALimitShowWhatEveryPackRatedShows)
{
    struct Case {
        const char* name;
        bool vapour;
        float drop1, drop2;
        bool nothingAllowed;  // no pack drop lies below one of the limits
    } const cases[] = {
        {"water, nothing allowed on circuit 1", false, 0, 50, true},
        {"water, nothing allowed on circuit 2", false, 50, 0, true},
        {"water, a negative allowance on circuit 2", false, 100, -5, true},
        {"water, nothing allowed on either", false, 0, 0, true},
        {"steam, nothing allowed on circuit 1", true, 0, 50, true},
        {"water, half a kilopascal", false, 0.5f, 0.5f, false},
        {"water, one kilopascal on circuit 1", false, 1, 100, false},
        {"steam, one kilopascal on circuit 1", true, 1, 100, false},
        {"steam, two kilopascals on circuit 1", true, 2, 100, false},
        {"steam, five kilopascals on circuit 1", true, 5, 100, false},
    };
    int searched = 0, ended = 0;
    for (const Case& c : cases) {
        for (float flow : {300.0f, 1000.0f, 3000.0f, 8000.0f}) {
            SCOPED_TRACE(std::string(c.name) + ", flow " + std::to_string(flow));
            const Duty duty = [&](HeatBalanceCase& b) {
                if (c.vapour)
                    steam(b);
                b.flow1 = flow;
                b.allowedPressureDrop1 = c.drop1;
                b.allowedPressureDrop2 = c.drop2;
            };
            Designed d(duty, mixedModel(c.vapour ? "BR0.5" : "BR0.3", 61));
            const auto [a, b] = bothSearches(d);
            if (a.candidates == 0)
                continue;  // the smallest pack is beyond the plate limit
            ++searched;
            if (c.nothingAllowed) {
                EXPECT_TRUE(b.endedByProof);
            }
            if (b.endedByProof) {
                ++ended;
                EXPECT_LE(b.candidates, a.candidates);
            }
        }
    }
    EXPECT_GE(searched, 30);
    EXPECT_GE(ended, 20);
}

// Fouling so large that no film could make up for it: the coefficient of
// every pack lies below 1/(fouling + wall), and the searches end on that
// alone, showing what the search that rates every pack shows.
TEST(DesignMixed, FoulingNoFilmOutweighsEndsTheSearch)
{
    struct Case {
        const char* name;
        bool vapour;
        float fouling1, fouling2, margin;
        bool ends;
    } const cases[] = {
        {"water, fouling 1 on circuit 2", false, 0, 1, 0, true},
        {"water, fouling 1 on circuit 1", false, 1, 0, 10, true},
        {"water, fouling 0.01", false, 0, 0.01f, 0, true},
        {"water, fouling 0.001 and a large target", false, 0.001f, 0, 150, false},
        {"steam, fouling 1 on circuit 2", true, 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        for (float flow : {2000.0f, 8000.0f}) {
            SCOPED_TRACE(std::string(c.name) + ", flow " + std::to_string(flow));
            const Duty duty = [&](HeatBalanceCase& b) {
                if (c.vapour)
                    steam(b);
                b.flow1 = flow;
                b.foulingFactor1 = c.fouling1;
                b.foulingFactor2 = c.fouling2;
                b.marginPercent = c.margin;
            };
            Designed d(duty, mixedModel(c.vapour ? "BR0.5" : "BR0.3", 61));
            const auto [a, b] = bothSearches(d);
            if (a.candidates == 0)
                continue;  // the smallest pack is beyond the plate limit
            if (c.ends) {
                EXPECT_FALSE(a.checkRun);
                EXPECT_TRUE(b.endedByProof);
                EXPECT_LE(b.candidates, a.candidates);
            }
        }
    }
}

// Steam let in at its outlet temperature, above saturation: the condensing
// load the balance takes exceeds the duty, and the subcooling zone's load
// and area are negative. The bound then takes the subcooling coefficients
// from below (the least velocities), and the proofs weigh margins too:
// with no pressure drop allowed on the steam side or a fouling factor of
// 1 they end the search, and where packs reach the target the search finds
// the same one. Either way the result is that of the whole search. On the
// full-size model with a tight drop on circuit 2 (at 50 t/h) the last pack
// within the drops lies hundreds of thousands of packs behind where the
// proofs end the search, and the replay goes back to it.
TEST(DesignMixed, ACondensingLoadAboveTheDutyBoundsTheSubcoolingAreaFromBelow)
{
    struct Case {
        const char* name;
        float allowed1, allowed2, fouling1, fouling2, margin;
        const char* model;
        float limit;
        bool ends;  // no pack reaches the target, and the proof ends the search
        std::array<float, 3> flows = {300, 2000, 8000};
    } const cases[] = {
        {"nothing allowed on the steam side", 0, 50, 0, 0, 0, "BR0.5", 61, true},
        {"fouling 1 on circuit 2", 50, 50, 0, 1, 0, "BR0.5", 61, true},
        {"fouling 0.01 on circuit 2", 50, 50, 0, 0.01f, 0, "BR0.5", 61, true},
        {"clean", 50, 50, 0, 0, 0, "BR0.5", 61, false},
        {"fouling 2e-4, margin 30", 50, 50, 0, 2e-4f, 30, "BR0.5", 61, false},
        {"fouling 1e-3, margin 150", 30, 50, 0, 1e-3f, 150, "BR0.5", 61, false},
        {"fouling 1 on circuit 1, 20 kPa on circuit 2, full size", 100, 20, 1, 0, 0, "BR1.0", 450, false,
         {20000, 50000, 100000}},
    };
    int ended = 0, found = 0;
    for (const Case& c : cases) {
        for (float flow : c.flows) {
            SCOPED_TRACE(std::string(c.name) + ", flow " + std::to_string(flow));
            const Duty duty = [&](HeatBalanceCase& b) {
                steam(b);
                b.workingPressure1 = 0.1f;
                b.inletTemp1 = b.outletTemp1 = 104.6f;
                b.flow1 = flow;
                b.allowedPressureDrop1 = c.allowed1;
                b.allowedPressureDrop2 = c.allowed2;
                b.foulingFactor1 = c.fouling1;
                b.foulingFactor2 = c.fouling2;
                b.marginPercent = c.margin;
            };
            Designed d(duty, mixedModel(c.model, c.limit));
            ASSERT_GT(d.s.heatBalance.condensingLoad1, d.s.heatBalance.heatLoad);
            const auto [a, b] = bothSearches(d);
            if (a.candidates == 0)
                continue;  // the smallest pack is beyond the plate limit
            ended += b.endedByProof ? 1 : 0;
            found += a.checkRun ? 1 : 0;
            if (c.ends) {
                EXPECT_FALSE(a.done);
                EXPECT_TRUE(b.endedByProof);
                EXPECT_LT(b.candidates, a.candidates / 10);
            }
        }
    }
    EXPECT_GT(found, 0);
    EXPECT_GT(ended, found);
}

// Steam at 0.4 MPa on a clean duty with large allowed drops: the outer
// resistance is small and the condensate's Reynolds number large, so the
// coarse film search of every pack runs through its steps and takes the
// held coefficient. The bound holds the films to it too, and the proofs
// settle the lines that fall short (without it they settle none here): the
// search finds the same pack as the one that rates every pack.
TEST(DesignMixed, CondensingFilmsHeldAtTheLastStepLetTheProofsSettleLines)
{
    int compared = 0, ended = 0;
    for (const char* base : {"BR0.5", "BR1.0"}) {
        for (float flow : {20000.0f, 60000.0f, 150000.0f}) {
            for (float margin : {0.0f, 10.0f}) {
                SCOPED_TRACE(std::string(base) + ", flow " + std::to_string(flow) + ", margin " +
                             std::to_string(margin));
                const Duty duty = [&](HeatBalanceCase& b) {
                    steam(b);
                    b.workingPressure1 = 0.4f;
                    b.inletTemp1 = 144.61f;
                    b.outletTemp1 = 131.24f;
                    b.inletTemp2 = 8;
                    b.outletTemp2 = 59.8f;
                    b.flow1 = flow;
                    b.allowedPressureDrop1 = b.allowedPressureDrop2 = 1e5f;
                    b.marginPercent = margin;
                };
                Designed d(duty, mixedModel(base, 450));
                const auto [a, b] = bothSearches(d);
                if (a.candidates == 0)
                    continue;  // the smallest pack is beyond the plate limit
                ++compared;
                EXPECT_TRUE(a.checkRun);
                if (b.endedByProof) {
                    ++ended;
                    EXPECT_LT(b.candidates, a.candidates);
                }
            }
        }
    }
    EXPECT_GE(compared, 10);
    EXPECT_GE(ended, 6);
}

// Long lines: models of many plates per class and targets few packs
// reach, so the inner loops run long lines of rising low counts and the
// proofs of those lines (their own channels, weights and areas, in blocks
// of totals) settle most of them; lines of no high or no medium plate,
// runs of several lines and searches of more passes among them. Each
// search shows what the search that rates every pack shows.
TEST(DesignMixed, ProofsOfLongLinesLeaveThePackAsEveryPackRatedFinds)
{
    struct Case {
        const char* base;
        bool vapour;
        float limit;
        double flowLow, flowHigh;  // kg/h, drawn log-uniformly
    } const cases[] = {
        {"BR0.3", false, 101, 3000, 60000},   {"BR0.5", false, 141, 10000, 200000},
        {"BR1.0", false, 121, 30000, 600000}, {"BR0.5", false, 201, 3000, 30000},
        {"BR0.5", true, 81, 1000, 20000},     {"BR1.0", true, 101, 3000, 60000},
    };
    std::mt19937_64 rng(20270102);
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    int compared = 0, ended = 0;
    for (const Case& c : cases) {
        for (float margin : {100.0f, 300.0f, 1000.0f}) {
            const float flow = static_cast<float>(std::exp(uniform(std::log(c.flowLow), std::log(c.flowHigh))));
            const float drop = static_cast<float>(uniform(20, 100));
            const Duty duty = [&](HeatBalanceCase& b) {
                if (c.vapour)
                    steam(b);
                b.flow1 = flow;
                b.marginPercent = margin;
                b.allowedPressureDrop1 = b.allowedPressureDrop2 = drop;
            };
            const std::unique_ptr<Designed> d = DesignedIfBalanced(duty, mixedModel(c.base, c.limit));
            if (!d)
                continue;  // the duty does not balance
            SCOPED_TRACE(std::string(c.base) + (c.vapour ? " condensing" : " single-phase") + " limited to " +
                         std::to_string(c.limit) + ", flow " + std::to_string(flow) + ", margin " +
                         std::to_string(margin));
            const auto [a, b] = bothSearches(*d);
            ++compared;
            if (b.endedByProof) {
                ++ended;
                EXPECT_LE(b.candidates, a.candidates);
            }
        }
    }
    EXPECT_GE(compared, 12);
    EXPECT_GE(ended, 10);
    std::printf("compared %d, ended early %d\n", compared, ended);
}

// Searches whose packs are nearly all dropped for a pressure drop: steam
// at 0.35 MPa on 100 kPa, whose packs are within it only from about 400
// plates on, and water on a close approach. The totals of a high count
// whose every pack is shown dropped are passed over unrated, in the
// searches that find a pack and in those that find none (whose last packs
// the replay rates); each shows what the search that rates every pack
// shows, and rates and passes over no more packs than that one rates.
TEST(DesignMixed, PacksOfTotalsShownDroppedArePassedOverAndTheSearchFindsTheSamePack)
{
    struct Case {
        const char* name;
        bool vapour;
        const char* base;
        float limit;
        float drop1, drop2;
        std::vector<float> flows;
        bool mostPassedOver;  // far more packs are passed over than rated
    } const cases[] = {
        {"steam, 100 kPa on circuit 1", true, "BR1.0", 300, 100, 1e5f, {36000, 40000}, true},
        {"water, 100 kPa", false, "BR1.6", 201, 100, 100, {100000, 200000}, false},
        {"water, 100 kPa", false, "BR1.0", 201, 100, 100, {50000, 200000}, false},
        {"water, 30 kPa", false, "BR0.5", 201, 30, 30, {40000, 80000}, false},
    };
    int passing = 0, passingWithoutPack = 0;
    for (const Case& c : cases) {
        for (float flow : c.flows) {
            SCOPED_TRACE(std::string(c.name) + " on " + c.base + ", flow " + std::to_string(flow));
            const Duty duty = [&](HeatBalanceCase& b) {
                if (c.vapour) {
                    steam(b);
                    b.workingPressure1 = 0.35f;
                    b.inletTemp1 = 138.86f;
                    b.outletTemp1 = 123.94f;
                    b.inletTemp2 = 107;
                    b.outletTemp2 = 126.7f;
                } else {
                    b.inletTemp1 = 49.3f;
                    b.outletTemp1 = 12.4f;
                    b.inletTemp2 = 8.2f;
                    b.outletTemp2 = 27.7f;
                }
                b.flow1 = flow;
                b.marginPercent = 0;
                b.foulingFactor1 = b.foulingFactor2 = 0;
                b.allowedPressureDrop1 = c.drop1;
                b.allowedPressureDrop2 = c.drop2;
            };
            Designed d(duty, mixedModel(c.base, c.limit));
            const auto [a, b] = bothSearches(d);
            EXPECT_EQ(a.packsPassedOver, 0);
            EXPECT_LE(b.candidates, a.candidates);  // the packs passed over among them
            if (b.packsPassedOver > 0) {
                ++passing;
                passingWithoutPack += a.checkRun ? 0 : 1;
                EXPECT_TRUE(b.endedByProof);
            }
            if (c.mostPassedOver) {
                EXPECT_TRUE(a.checkRun);
                EXPECT_GT(b.packsPassedOver, 10 * (b.candidates - b.packsPassedOver));
            }
        }
    }
    EXPECT_GE(passing, 7);
    EXPECT_GE(passingWithoutPack, 1);
    std::printf("passing over packs %d, of which finding none %d\n", passing, passingWithoutPack);
}

// A small flow shared by many units in parallel runs the packs' channels
// at 10⁻⁵ to 10⁻⁴ m/s, the divisions' base velocities (a tenth of that)
// lower still, and a fouling factor of 1 on circuit 1 keeps the packs'
// margins close below the target over long lines. The bound's curves
// start below each search's least base velocity, so its proofs weigh
// those packs as closely as packs at ordinary velocities: the searches
// find the same pack as every pack rated after rating under a fifth of
// the packs. (With curves that began at 10⁻⁴ m/s, every class velocity
// below it was taken up to it, and the same searches rated 27 to 76 %.)
TEST(DesignMixed, ProofsAtVelocitiesBelowAMillimetreASecondKeepThePack)
{
    struct Case {
        const char* base;
        float limit;
        float flow, units;  // kg/h over all units
    } const cases[] = {
        {"BR0.5", 161, 500, 50},
        {"BR0.5", 161, 700, 100},
        {"BR1.0", 101, 700, 50},
        {"BR1.0", 161, 2500, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " limited to " + std::to_string(c.limit) + ", " +
                     std::to_string(c.flow) + " kg/h over " + std::to_string(c.units) + " units");
        const Duty duty = [&](HeatBalanceCase& b) {
            b.inletTemp1 = 82;
            b.outletTemp1 = 19.8f;
            b.inletTemp2 = 14.8f;
            b.outletTemp2 = 56;
            b.flow1 = c.flow;
            b.unitsInParallel = c.units;
            b.foulingFactor1 = 1;
            b.allowedPressureDrop1 = b.allowedPressureDrop2 = 1e5f;
        };
        Designed d(duty, mixedModel(c.base, c.limit));
        const auto [a, b] = bothSearches(d);
        EXPECT_TRUE(a.checkRun) << "a pack is found";
        EXPECT_TRUE(b.endedByProof);
        EXPECT_LT(5 * b.candidates, a.candidates);
    }
}

// Superheated steam by volume on models of a few hundred plates per class
// with a tight drop on the steam side: no pack reaches the target, and the
// packs of more than a few high plates exceed the allowed drop, so the
// proofs end the search long before its end while the last pack within the
// drops lies hundreds of thousands of packs behind the last one the whole
// search rates. The replay goes back to it, and the dialog shows its
// margin and coefficients as the search that rates every pack shows them.
TEST(DesignMixed, TheReplayGoesBackToTheLastPackWithinTheDropsHoweverFarBack)
{
    struct Case {
        const char* base;
        float limit;
        float flow;  // m³/h
    } const cases[] = {
        {"BR0.5", 250, 5000},
        {"BR1.0", 290, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " limited to " + std::to_string(c.limit) + ", flow " +
                     std::to_string(c.flow));
        const Duty duty = [&](HeatBalanceCase& b) {
            b.inletPhase1 = kPhaseCodeGas;
            b.workingPressure1 = 0.7f;
            b.inletTemp1 = 169.95f;
            b.outletTemp1 = 153.12f;
            b.inletTemp2 = 130.9f;
            b.outletTemp2 = 144.7f;
            b.flowUnit1 = kFlowUnitCubicMetre;
            b.flow1 = c.flow;
            b.allowedPressureDrop1 = 20;
            b.allowedPressureDrop2 = 50;
            b.foulingFactor1 = 0.001f;
        };
        Designed d(duty, mixedModel(c.base, c.limit));
        const auto [a, b] = bothSearches(d);
        EXPECT_FALSE(a.done);
        EXPECT_TRUE(a.refresh);  // the fields compared
        EXPECT_TRUE(b.endedByProof);
        EXPECT_GT(a.candidates, 200'000);
    }
}
