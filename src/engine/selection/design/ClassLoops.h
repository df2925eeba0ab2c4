#pragma once
// Mixed packs: the class loops, and the replay of the last packs of a
// search that the proof ended.

#include "selection/Arrangement.h"
#include "selection/DesignResult.h"
#include "selection/SelectionCase.h"
#include "selection/design/BestMix.h"
#include "selection/design/DesignContext.h"
#include "selection/design/DesignRun.h"
#include "selection/design/LineProofs.h"
#include "selection/design/MixRating.h"
#include "selection/design/Reachable.h"
#include "selection/design/SearchPass.h"
#include "thermal/Precision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kordel::design {

class ClassLoops {
public:
    ClassLoops(DesignRun& r, const DesignContext& context, Reachable& totals, LineProofs& proofs,
               MixedSearch search)
        : run(r), s(r.s), result(r.result), ctx(context), reachable(totals), lineProofs(proofs),
          exhaustive(search == MixedSearch::Exhaustive),
          boundFromFirstPack(search == MixedSearch::BoundedFromFirstPack)
    {
    }

    // The bound is taken once a search has rated this many packs: the
    // searches that find a pack mostly do so long before. Condensing packs
    // cost a film search each, so their searches turn to it sooner.
    static constexpr std::int64_t kPacksBeforeBound = 200;
    static constexpr std::int64_t kCondensingPacksBeforeBound = 100;

    // The high, medium and low counts, each stepping by `step`: high from 0
    // while below the limit, medium from 0 while high + medium is below it,
    // low from start − high − medium (or 0) while the pack is below it. Each
    // loop also ends on its stop flag or once a best pack exists whose total
    // is not greater than the loop's. rate(high, medium, low) rates one
    // candidate and may add plates to the counters; what it finds goes into
    // the case once, and the loop reads the margin, area and drops from it.
    //
    // Each loop ends, too, once no total from the smallest one it has still
    // to rate up to the limit could reach the target (`reach`). A loop ends
    // so only after its first pack: that pack alone can add a plate to the
    // counter of an outer loop (the odd-total rule), so the outer loops run
    // as they would. The line proofs (`lineReach`) end an inner loop before
    // its first pack too when that pack cannot add a plate to h or m.
    //
    // `highDropped(h, n, cost)`: whether every pack of n plates with h high
    // plates is shown dropped, and its divisions end, on the tables its
    // ratings divide on (TotalProof.h); `cost` gains the states it took.
    // A pack so shown is passed over unrated: it would be dropped, so it
    // would set no best pack, add no plate to a counter and not fail. It
    // would set the case's velocities and drops: those stand only when no
    // pack is found, and then the replay sets them again.
    template <class Rate, class HighDropped>
    bool searchClassMixes(float start, float step, float passes, BestMix& best, Rate&& rate,
                          HighDropped&& highDropped)
    {
        const std::int64_t before =
            boundFromFirstPack ? 0 : ctx.condensing ? kCondensingPacksBeforeBound : kPacksBeforeBound;
        // The least total from `lowest` on that could reach the target (−1:
        // none, so the loop asking ends); any total when no bound is taken.
        const auto reachesFrom = [&](Extended lowest) {
            if (exhaustive || result.candidates < before)
                return std::max(Extended(start), lowest);
            // Packs whose total is not below the best's are not rated.
            const Extended upper = best.area != 0 ? best.total() : Extended(ctx.plateLimit);
            const Extended first = reachable.firstFrom(std::max(Extended(start), lowest), upper);
            result.endedByProof = result.endedByProof || first < 0;
            return first;
        };
        const auto reach = [&](Extended lowest) { return reachesFrom(lowest) >= 0; };
        // An inner loop asks whether the rest of its line, totals from
        // `lowest` up to the best's (or the limit), could reach the target:
        // from its second pack on, or from its first when that pack cannot
        // add a plate to an outer counter. Every proof and cover takes in
        // the line from its first pack, whose split lies among theirs.
        const bool lineUsable = !exhaustive && lineProofs.usable();
        LineProofs::LineCover cover;
        const auto lineReach = [&](float hf, float mf, Extended lowest) {
            if (!lineUsable || result.candidates < before)
                return true;
            const Extended h = hf, m = mf;
            const Extended upper =
                std::min(best.area != 0 ? best.total() : Extended(ctx.plateLimit), Extended(ctx.plateLimit));
            const Extended nb = CeilOf(upper) - 1, left = (nb - lowest) / Extended(step);
            const auto settled = [&] {
                lineProofs.settled(static_cast<std::int64_t>(left));
                result.endedByProof = true;
                return false;
            };
            if (cover.h == h && m <= cover.mTop && lowest >= cover.na && nb <= cover.nb)
                return settled();
            // A short line is not worth a proof of its own.
            if (!(left >= LineProofs::kLeastLinePacks))
                return true;
            if ((cover.h == h && cover.failed) || !lineProofs.mayTry())
                return true;
            // From the line's first pack on: every line after it starts there or later.
            const Extended na = std::max(Extended(start), h + m);
            const bool same = cover.h == h;
            Extended most = same ? cover.most : 0;
            Extended lines = same ? 2 * cover.lines : 1;
            if (most > 0 && lines > most)
                lines = most;
            // A proof that fails is tried again on half as many lines, down to one.
            for (Extended j = lines;; j = most) {
                const Extended top = m + (j - 1) * Extended(step);
                if (lineProofs.linesCannot(h, m, top, na, nb, LineProofs::kLineDepth)) {
                    cover = {h, top, na, nb, j, false, most};
                    return settled();
                }
                if (!(j > 1))
                    break;
                most = std::max(Extended(1), FloorOf(j / 2));
            }
            cover = {h, -1, 0, 0, 0, true};
            return true;
        };
        // Packs are passed over once the bound is taken, and while a pack
        // found or a search the proof ended has the replay show the figures
        // of the last pack the whole search would have rated.
        const auto passOver = [&] {
            return !exhaustive && result.candidates >= before && (best.area != 0 || result.endedByProof);
        };
        DroppedTotals dropped(start);
        const auto shownDropped = [&](float h, float m, float n) -> std::int64_t {
            if (!passOver())
                return 0;
            // The line ends below the best pack's total and the limit, and
            // the design at its work limit.
            const Extended end =
                std::min(best.area != 0 ? best.total() : Extended(ctx.plateLimit), Extended(ctx.plateLimit));
            const std::int64_t room = run.limits.candidates - result.candidates;
            // A pack a step on is rated while some total from its own on
            // could reach the target: every total up to the least such one.
            Extended reaching = -1;
            const auto rated = [&](Extended total) {
                if (total <= reaching)
                    return true;
                reaching = reachesFrom(total);
                return reaching >= 0;
            };
            std::int64_t packs = dropped.shownRun(h, n, step, end, room, rated, [&](float total) {
                // The lines after this one that hold the total.
                const Extended lines = FloorOf((Extended(total) - Extended(h) - Extended(m)) / Extended(step));
                if (!(lines >= DroppedProofs::kLeastLines) || !droppedProofs.mayTry())
                    return DroppedTotals::kSeenDropped;
                std::int64_t cost = 0;
                const bool shown = highDropped(h, total, cost);
                droppedProofs.states += 1 + cost;
                return shown ? DroppedTotals::kDropped : DroppedTotals::kOpen;
            });
            // Whether a pack is rated falls to false once along the line:
            // the run ends at its last pack rated.
            const auto totalOf = [&](std::int64_t i) {
                return Extended(n) + Extended(static_cast<double>(i)) * Extended(step);
            };
            if (packs > 1 && !rated(totalOf(packs - 1))) {
                std::int64_t lo = 0, hi = packs - 1;  // the first pack is rated, the last not
                while (hi - lo > 1) {
                    const std::int64_t mid = lo + (hi - lo) / 2;
                    (rated(totalOf(mid)) ? lo : hi) = mid;
                }
                packs = hi;
            }
            // Each counts as rated: the budgets and the work limit see the
            // packs the search went through.
            droppedProofs.passed += packs;
            result.packsPassedOver += packs;
            result.candidates += packs;
            return packs;
        };
        const auto saw = [&](float h, float n, const MixRating& r) { dropped.saw(h, n, r); };
        PassOver<decltype(shownDropped), decltype(saw)> over{shownDropped, saw};
        bool outerStop = false;
        for (float h = 0; Extended(h) < Extended(ctx.plateLimit) && !outerStop && !best.covers(h) && reach(h);
             h = Stored(Extended(h) + Extended(step)))
            if (!classIteration(h, start, step, passes, best, rate, reach, lineReach, outerStop, nullptr, &over))
                return false;
        return true;
    }

    // The totals of one high count whose every pack the proof on the
    // division tables shows dropped. A total is asked about once a pack of
    // it was rated and dropped for its pressure drops: the lines after it
    // in the outer iteration hold the same totals, and a search whose
    // packs mostly are not dropped asks seldom. A pack rated (not dropped)
    // shows the proof would fail.
    class DroppedTotals {
    public:
        static constexpr std::uint8_t kUnknown = 0, kSeenDropped = 1, kDropped = 2, kOpen = 3;

        explicit DroppedTotals(float start) : least(start) {}

        // How many packs of the line from total n on, a step apart, below
        // `end` plates and at most `most`, are shown dropped: a total is
        // asked about (`ask`) once a pack of it was seen dropped and while
        // the line would rate it (`rated`), and the run ends at a total not
        // shown.
        template <class Rated, class Ask>
        std::int64_t shownRun(float h, float n, float step, Extended end, std::int64_t most, Rated&& rated,
                              Ask&& ask)
        {
            std::size_t k = 0;
            if (!at(h, n, k) || !(step >= 1) || !(step < 0x1p24f))
                return 0;
            const auto by = static_cast<std::size_t>(step);
            std::int64_t packs = 0;
            for (; k < states.size() && packs < most; k += by, ++packs) {
                const Extended total = Extended(origin) + Extended(static_cast<double>(k));
                if (!(total < end))
                    break;
                std::uint8_t& state = states[k];
                if (state == kSeenDropped) {
                    if (!rated(total))
                        break;
                    state = ask(Stored(total));
                }
                if (state != kDropped)
                    break;
            }
            return packs;
        }
        void saw(float h, float n, const MixRating& r)
        {
            std::size_t k = 0;
            if (!at(h, n, k) || states[k] != kUnknown)
                return;
            if (r.outcome == Rating::Rated)
                states[k] = kOpen;
            else if (r.outcome == Rating::Dropped && r.reached == MixRating::Reached::PressureDrops)
                states[k] = kSeenDropped;
        }

    private:
        // The index k of total n at high count h; the answers are kept
        // while the high count stays, from the least total of its packs on.
        bool at(float h, float n, std::size_t& k)
        {
            if (h != high) {
                high = h;
                origin = std::max(least, h);
                states.clear();
            }
            const Extended i = Extended(n) - Extended(origin);
            if (!(i >= 0) || !(i < 0x1p24L) || FloorOf(i) != i)
                return false;
            k = static_cast<std::size_t>(static_cast<double>(i));
            if (k >= states.size())
                states.resize(k + 1, kUnknown);
            return true;
        }

        float least;
        float high = -1;
        float origin = 0;
        std::vector<std::uint8_t> states;  // by total from origin on
    };

    // The budget of the proofs of dropped totals: the division states they
    // took (one more for each proof), against the packs they let the
    // search pass over and a few hundred more. A proof is asked for only
    // while enough lines of the outer iteration are left to hold its total.
    struct DroppedProofs {
        static constexpr std::int64_t kFreeStates = 256;
        static constexpr Extended kLeastLines = 4;
        std::int64_t states = 0, passed = 0;
        bool mayTry() const { return states <= passed + kFreeStates; }
    };

    // What the search's inner loops pass over (and what they saw).
    template <class Shown, class Saw>
    struct PassOver {
        Shown& shown;
        Saw& saw;
    };

    // What the packs of one outer iteration were.
    struct Tally {
        bool rated = false;  // a pack was rated (not dropped)
    };

    // Whether the odd-total rule may add a plate to h or m when the pack of
    // h, m and l plates is rated: it fills its passes exactly and has at
    // most one low plate (more, and the low class takes the plate). Only
    // the first pack of a line can: the later ones hold at least a step
    // (two plates) more low plates. Once m (or h) has taken a plate, the
    // lines after it with at most one low plate hold an odd total.
    static bool mayRaiseOuter(float h, float m, float l, float passes)
    {
        return !(l > 1) && (m > 1 || h > 1) && FillsPasses(Extended(h) + Extended(m) + Extended(l), passes);
    }

    // The replay passes over no pack this way.
    struct NoPassOver {
        std::int64_t shown(float, float, float) { return 0; }  // h, m, total
        void saw(float, float, const MixRating&) {}
    };

    // The middle and inner loops at high count h (which the odd-total rule
    // may raise). False when a rating failed. `over`: how many packs from
    // the next one on the line may be passed over, shown dropped, and what
    // each rating showed.
    template <class Rate, class Reach, class LineReach, class Over = NoPassOver>
    bool classIteration(float& h, float start, float step, float passes, BestMix& best, Rate& rate, Reach& reach,
                        LineReach& lineReach, bool& outerStop, Tally* tally, Over* over = nullptr)
    {
        bool middleStop = false;
        bool firstMiddle = true;
        for (float m = 0; Extended(h) + Extended(m) < Extended(ctx.plateLimit) && !middleStop &&
             !best.covers(Extended(h) + Extended(m)) && (firstMiddle || reach(Extended(h) + Extended(m)));
             m = Stored(Extended(m) + Extended(step)), firstMiddle = false) {
            bool innerStop = false;
            bool firstInner = true, lineAsked = false;
            float l = Extended(start) - Extended(h) - Extended(m) > 0
                ? Stored(Extended(start) - Extended(h) - Extended(m))
                : 0.0f;
            // The first pack's total is the least of the line: `reach` asked
            // it for this line's middle (or outer) iteration already.
            while (Extended(h) + Extended(m) + Extended(l) < Extended(ctx.plateLimit) && !innerStop &&
                   !best.covers(Extended(h) + Extended(m) + Extended(l)) &&
                   (firstInner ? mayRaiseOuter(h, m, l, passes) ||
                                     lineReach(h, m, Extended(h) + Extended(m) + Extended(l))
                               : reach(Extended(h) + Extended(m) + Extended(l)) &&
                                     (lineAsked ||
                                      (lineAsked = true, lineReach(h, m, Extended(h) + Extended(m) + Extended(l)))))) {
                firstInner = false;
                if (over) {
                    const std::int64_t passed = over->shown(h, m, Stored(Extended(h) + Extended(m) + Extended(l)));
                    for (std::int64_t i = 0; i < passed; ++i)
                        l = Stored(Extended(l) + Extended(step));
                    if (passed > 0)
                        continue;
                }
                if (!run.mayRateAnother())
                    return false;
                const float hRated = h, nRated = Stored(Extended(h) + Extended(m) + Extended(l));
                const MixRating r = rate(h, m, l);
                if (over)
                    over->saw(hRated, nRated, r);
                r.writeInto(s);
                if (r.outcome == Rating::Failed)
                    return false;
                if (r.outcome == Rating::Rated) {
                    if (tally)
                        tally->rated = true;
                    if (r.margin > ctx.targetMargin) {
                        if (best.area == 0 || r.exchangeArea < best.area)
                            best = {r.exchangeArea, l, m, h, passes};
                        innerStop = true;
                        if (l == 0)
                            middleStop = true;
                        if (l == 0 && m == 0)
                            outerStop = true;
                        if (Extended(r.pressureDrop1) + kPressureReserve > Extended(ctx.allowedDrop1) ||
                            Extended(r.pressureDrop2) + kPressureReserve > Extended(ctx.allowedDrop2))
                            innerStop = middleStop = outerStop = true;
                    }
                    if (Extended(r.margin) < kHopelessMargin)
                        l = Stored(2 * Extended(l));
                }
                l = Stored(Extended(l) + Extended(step));
            }
        }
        return true;
    }

    // The last packs of a search that the proof ended.
    //
    // A search that finds no pack shows the figures of the last pack it
    // rated. When the proof ended it early, the packs the whole search would
    // have rated last are rated now, so the dialog shows what it would have
    // shown: mostly the largest packs near the plate limit, and how far
    // they fall short. Only the first pack of an outer iteration can move
    // the next one (the odd-total rule may add a high plate), so the outer
    // iterations are found by rating those first packs alone; the last
    // iterations are then rated in full, from the last that rates a pack
    // (not dropped) on. The iterations after it are gone through back to
    // front until one rates a pack, however far back that lies: those whose
    // every pack is shown dropped are passed over line by line, their packs
    // counted but not rated, so that mostly only the packs near the limits
    // are rated.
    //
    // The search's last pass is still prepared: its tables and answers
    // serve on. `everyPackDropped(q, h)`: every pack of pass q with h high
    // plates or more is shown dropped; `packsDropped(q, h, n)`: every pack of
    // h high plates and n in all is shown dropped (and its divisions end) on
    // the tables its ratings divide on; `totalDropped(q, n)`: every pack of
    // n plates is.
    template <class RateOf, class Prepare, class Dropped, class PacksDropped, class TotalDropped>
    void replayLastPacks(const std::vector<SearchPass>& searchPasses, RateOf&& rateOf, Prepare&& prepare,
                         Dropped&& everyPackDropped, PacksDropped&& packsDropped, TotalDropped&& totalDropped)
    {
        struct Iteration {
            std::size_t pass;
            float h;
            bool rates;  // it rates a pack of more than one plate
        };
        std::vector<Iteration> iterations;
        std::vector<bool> passDropped;
        const auto always = [](Extended) { return true; };
        std::size_t prepared = searchPasses.empty() ? 0 : searchPasses.size() - 1;
        for (std::size_t i = 0; i < searchPasses.size(); ++i) {
            const SearchPass& q = searchPasses[i];
            if (prepared != i) {
                prepare(q);
                prepared = i;
            }
            passDropped.push_back(everyPackDropped(q, 0));
            auto rate = rateOf(q);
            for (float h = 0; Extended(h) < Extended(ctx.plateLimit); h = Stored(Extended(h) + Extended(q.step))) {
                float m = 0;
                float l = Extended(q.start) - Extended(h) > 0 ? Stored(Extended(q.start) - Extended(h)) : 0.0f;
                // A pack of one plate sets nothing; the packs after it hold more.
                const bool rates = Extended(h) + Extended(l) < Extended(ctx.plateLimit) &&
                                   (Extended(h) + Extended(l) > 1 ||
                                    Extended(h) + Extended(l) + Extended(q.step) < Extended(ctx.plateLimit) ||
                                    Extended(h) + Extended(q.step) < Extended(ctx.plateLimit));
                iterations.push_back({i, h, rates});
                // The rule adds a high plate only to a pack that fills its
                // passes exactly (whole plates per pass and side).
                const bool fills = FillsPasses(Extended(h) + Extended(l), q.passes);
                if (fills && h > 1 && l <= 1 && Extended(h) + Extended(l) < Extended(ctx.plateLimit) &&
                    !passDropped[i]) {
                    if (!run.mayRateAnother())
                        return;
                    const MixRating r = rate(h, m, l);
                    r.writeInto(s);
                    if (r.outcome == Rating::Failed)
                        return;
                }
            }
        }
        // `sparse`: a pack whose every pack of its high count and total is
        // shown dropped is counted but not rated. It would set no more than
        // the velocities and pressure drops, which the last iteration, rated
        // in full, sets again; it changes no count and cannot fail. The
        // answers are kept per total while the pass and high count stay.
        std::vector<std::int8_t> answers;  // by total: 1 dropped, −1 not shown, 0 not asked yet
        std::size_t answersPass = searchPasses.size();
        float answersHigh = -1;
        const auto dropped = [&](std::size_t pass, float h, float n) {
            if (!(n >= 2) || !(n < Extended(ctx.plateLimit)))
                return false;
            if (pass != answersPass || h != answersHigh) {
                answers.clear();
                answersPass = pass;
                answersHigh = h;
            }
            const auto k = static_cast<std::size_t>(n);
            if (k >= answers.size())
                answers.resize(k + 1, 0);
            if (answers[k] == 0)
                answers[k] = packsDropped(searchPasses[pass], h, n) ? 1 : -1;
            return answers[k] > 0;
        };
        // The packs passed over since the last one that set the velocities
        // and drops, in runs along a line, and a rating that failed before
        // its drops: a replay that stops on a failure or at the work limit
        // shows what it would show had it passed over only the packs of
        // totals shown dropped (none in the second count of the iteration
        // found), the others rated, each dropped.
        struct PassedRun {
            std::size_t pass;
            float h, m;
            float first, last;   // low plates of the run's first and last packs
            std::int64_t packs;  // each a step more low plates than the one before
            bool each;           // every pack of the run would be rated
        };
        std::vector<PassedRun> passed;
        std::optional<MixRating> failed;
        const auto showLastRated = [&] {
            for (std::size_t k = passed.size(); k-- > 0;) {
                const PassedRun& p = passed[k];
                const SearchPass& q = searchPasses[p.pass];
                if (prepared != p.pass) {
                    prepare(q);
                    prepared = p.pass;
                }
                float l = p.first, lastRated = p.each ? p.last : -1;
                for (std::int64_t i = 0; !p.each && i < p.packs; ++i, l = Stored(Extended(l) + Extended(q.step)))
                    if (!totalDropped(q, Stored(Extended(p.h) + Extended(p.m) + Extended(l))))
                        lastRated = l;
                if (lastRated < 0)
                    continue;
                float h = p.h, m = p.m;
                rateOf(q)(h, m, lastRated).writeInto(s);
                if (failed)
                    failed->writeInto(s);
                return;
            }
        };
        const auto iterate = [&](const Iteration& it, Tally* tally, bool sparse, bool each = false) {
            const SearchPass& q = searchPasses[it.pass];
            if (prepared != it.pass) {
                prepare(q);
                prepared = it.pass;
            }
            auto rateOfPass = rateOf(q);
            auto rate = [&](float& h, float& m, float& l) {
                MixRating r = rateOfPass(h, m, l);
                if (r.reached == MixRating::Reached::PressureDrops || r.reached == MixRating::Reached::Pack)
                    passed.clear();  // it set the velocities and drops
                else if (r.outcome == Rating::Failed)
                    failed = r;  // it set no more than the velocities
                return r;
            };
            auto sparseRate = [&](float& h, float& m, float& l) {
                if (dropped(it.pass, h, Stored(Extended(h) + Extended(m) + Extended(l)))) {
                    PassedRun* p = passed.empty() ? nullptr : &passed.back();
                    if (p && p->pass == it.pass && p->h == h && p->m == m && p->each == each &&
                        Stored(Extended(p->last) + Extended(q.step)) == l) {
                        p->last = l;
                        ++p->packs;
                    } else {
                        passed.push_back({it.pass, h, m, l, l, 1, each});
                    }
                    return MixRating{};  // dropped, nothing found
                }
                return rate(h, m, l);
            };
            BestMix none;
            bool stop = false;
            float h = it.h;
            const auto wholeLine = [](float, float, Extended) { return true; };
            const bool ended =
                sparse ? classIteration(h, q.start, q.step, q.passes, none, sparseRate, always, wholeLine, stop, tally)
                       : classIteration(h, q.start, q.step, q.passes, none, rate, always, wholeLine, stop, tally);
            if (!ended)
                showLastRated();
            return ended;
        };
        // An iteration whose every pack is shown dropped by its high count
        // and total, passed over as the sparse pass would pass it, without
        // going through its packs one by one: it rates none (so no counter
        // moves and no low count doubles), each line is one run of packs
        // passed over, and its packs are counted. Not when counting them
        // would reach the work limit (the sparse pass stops there), nor for
        // counts that are not whole.
        std::vector<std::int8_t> droppedOn;  // by total: 1 it and the line's larger totals dropped, −1 not
        const auto passedOver = [&](const Iteration& it) {
            const SearchPass& q = searchPasses[it.pass];
            const Extended h = it.h, start = q.start, step = q.step;
            const Extended nb = CeilOf(Extended(ctx.plateLimit)) - 1;  // the largest total below the limit
            if (!IsWhole(it.h) || !IsWhole(q.start) || !IsWhole(q.step) || !(step > 0) || !(nb < 0x1p24L))
                return false;
            // Line by line from the last (its first total the largest): the
            // line of m medium plates starts at the pass's start or, beyond
            // it, at h + m, and rises by the step up to nb.
            const auto firstTotal = [&](Extended m) { return std::max(start, h + m); };
            droppedOn.assign(static_cast<std::size_t>(std::max(nb, Extended(0))) + 1, 0);
            const auto lineDropped = [&](Extended n0) {
                Extended top = n0;
                while (top <= nb && droppedOn[static_cast<std::size_t>(top)] == 0)
                    top += step;
                bool every = top > nb || droppedOn[static_cast<std::size_t>(top)] > 0;
                for (Extended n = top - step; n >= n0; n -= step) {
                    every = every && dropped(it.pass, it.h, Stored(n));
                    droppedOn[static_cast<std::size_t>(n)] = every ? 1 : -1;
                }
                return every;
            };
            std::int64_t lines = 0, packs = 0;
            for (Extended m = 0; h + m < Extended(ctx.plateLimit); m += step)
                ++lines;
            for (std::int64_t j = lines; j-- > 0;) {
                const Extended n0 = firstTotal(Extended(j) * step);
                if (n0 <= nb) {
                    if (!lineDropped(n0))
                        return false;
                    packs += static_cast<std::int64_t>((nb - n0) / step) + 1;
                }
            }
            if (packs > run.limits.candidates - result.candidates)
                return false;
            result.candidates += packs;
            for (std::int64_t j = 0; j < lines; ++j) {
                const Extended m = Extended(j) * step, n0 = firstTotal(m);
                if (n0 > nb)
                    continue;
                const auto k = static_cast<std::int64_t>((nb - n0) / step) + 1;
                const Extended l0 = n0 - h - m;
                passed.push_back({it.pass, it.h, Stored(m), Stored(l0), Stored(l0 + Extended(k - 1) * step), k, false});
            }
            return true;
        };
        // The last iteration that rates a pack sets the velocities and drops
        // shown; the last whose packs are not all dropped, the rest.
        std::size_t last = iterations.size();
        while (last > 0 && !iterations[last - 1].rates)
            --last;
        if (last == 0)
            return;
        std::size_t from = last;
        bool found = false;
        bool tryDropped = true;
        while (from > 0) {
            const Iteration& it = iterations[--from];
            if (!it.rates || passDropped[it.pass])
                continue;
            if (prepared != it.pass) {
                prepare(searchPasses[it.pass]);
                prepared = it.pass;
                tryDropped = true;
            }
            // Every pack of the iteration holds it.h high plates or more;
            // once that does not settle an iteration, fewer will not either.
            if (tryDropped && everyPackDropped(searchPasses[it.pass], it.h))
                continue;
            tryDropped = false;
            const bool sparse = from + 1 < last;
            if (sparse && passedOver(it))
                continue;
            Tally tally;
            if (!iterate(it, &tally, sparse))
                return;
            if (tally.rated) {
                found = true;
                break;
            }
        }
        // The iteration found is counted once more, as when it was rated in
        // full after the sparse pass: its packs rated set the same figures
        // again, and the last iteration sets the velocities and drops.
        if (found && from + 1 < last && !iterate(iterations[from], nullptr, true, true))
            return;
        if (from + 1 < last || !found)
            iterate(iterations[last - 1], nullptr, false);
    }

private:
    static constexpr Extended kPressureReserve = 5;   // kPa: a pack this close to a limit ends the mixed search
    static constexpr Extended kHopelessMargin = -50;  // %: below it the low-class count is doubled

    DesignRun& run;
    SelectionCase& s;
    DesignResult& result;
    const DesignContext& ctx;
    Reachable& reachable;  // the totals of the running mixed search
    LineProofs& lineProofs;
    DroppedProofs droppedProofs;  // of this design
    bool exhaustive = false;  // rate every pack the loops reach, without the bound
    bool boundFromFirstPack = false;
};

}  // namespace kordel::design
