#pragma once
// Mixed packs: the proof that no pack of a block of totals can reach the
// target.
//
// A mixed search that no pack can satisfy would rate every high, medium
// and low count up to the model's limit: millions of packs. The bound
// below proves, for a block of total plate counts, that no pack of the
// block can reach the target margin (or keep within the allowed pressure
// drops), and the searches end their loops once every pack still to
// come has a total so settled. It never ends a loop that holds a pack
// which could become the best, so a search that finds a pack finds the
// same one.
//
// A division raises the low class's velocity step by step; after each
// step every other class takes the first velocity (plus one step) whose
// pressure drop reaches the low class's at the previous velocity. With
// pressure drops that rise with the velocity, every class velocity of a
// state lies within two steps of the velocity at which its class shows
// the state's pressure level, and the state before the last did not
// carry the flow. From pressure-drop curves sampled once per search, that
// bounds the pressure level and the velocities every pack of the block
// can end its division with, and so its film coefficients and margin.

#include "selection/SelectionCase.h"
#include "selection/design/CircuitCurves.h"
#include "selection/design/Corners.h"
#include "selection/design/DesignContext.h"
#include "selection/design/MixedPackFormulas.h"
#include "selection/design/QuickSums.h"
#include "selection/design/SearchPass.h"
#include "selection/design/SplitParts.h"
#include "thermal/MixedPack.h"
#include "thermal/Precision.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kordel::design {

class BlockBound {
public:
    // `ratedPacks` counts the packs the running design has rated.
    BlockBound(const SelectionCase& c, const DesignContext& context, const MixedPackFormulas& f,
               const std::int64_t& ratedPacks);

    // The bound may weigh about as many parts as the search has rated packs
    // (a condensing part, with its film searches, counts for four): a search
    // that finds its pack late spends no more than about twice its own time
    // on proofs that do not come.
    static constexpr std::int64_t kFreeParts = 400;
    bool mayTry() const;

    // A new search (or pass count) samples its own curves when first asked,
    // and shows its own totals dropped.
    void forgetCurves()
    {
        curvesTaken = false;
        droppedTotals.clear();
        std::fill(films.begin(), films.end(), KnownFilm{});
        bases.fill(KnownBases{});
    }

    // The running search's proof that every pack of n plates in p passes is
    // dropped, on the tables its ratings divide on (TotalProof.h): the
    // bound takes it where its curves do not settle a block.
    // It adds to `cost` the division states it had to take.
    void proveTotalsWith(std::function<bool(float n, float p, std::int64_t& cost)> prove)
    {
        proveTotal = std::move(prove);
    }

    bool singlePhaseBlockCannot(Extended na, Extended nb, float p);
    bool condensingBlockCannot(Extended na, Extended nb);
    bool singlePhasePartCannot(const Part& part, Extended na, Extended nb, float p, float factor, bool margins = true);
    bool condensingPartCannot(const Part& part, Extended na, Extended nb, float factor, bool margins = true);
    bool condensingBoundUsable() const;

    // The packs of a run of lines of the inner loops: h high plates, m0 to
    // m1 medium plates and a low count that rises (LineProofs.h).
    struct Line {
        Extended h, m0, m1;
    };
    // Whether no pack of the lines with na to nb plates can reach the
    // target: the block bound, on the lines' own channels and weights.
    bool singlePhaseLineCannot(const Line& line, Extended na, Extended nb, float p, float factor);
    bool condensingLineCannot(const Line& line, Extended na, Extended nb, float factor);
    bool filmsRise() const;
    static float largestFactor(Extended na, Extended nb, float p);
    bool everyPackDropped(const SearchPass& q, Extended leastHigh = 0);

    // Whether an allowed pressure drop leaves no pack within it.
    bool noPackWithinLimits() const;
    // Whether every pack of n plates in p passes is shown dropped on the
    // running search's tables (TotalProof.h), each total's answer kept.
    bool totalDropped(Extended n, float p);

private:
    // What the block bound finds for one circuit: upper (and lower) bounds
    // of every class velocity the divisions of the block's packs can end
    // with, and whether every pack is dropped for its pressure drop.
    struct CircuitBound {
        PerClass most, least;
        bool dropped = false;
        float bFirst = 0, bLast = 0;  // the table base velocities of the block's first and last totals
    };

    bool filmRises(PlateClass x) const;
    bool marginShort(float kBound, Extended plates, float areaPerPlate, float factor) const;
    bool foulingShort(Extended plates, float factor) const;
    bool filmBound(float outerResistance, float rel, float leastResistance, float leastRel, float& out,
                   std::size_t& from);
    bool zoneBounds(const CircuitBound& b1, const CircuitBound& b2, const std::array<bool, 3>& present, bool negative,
                    PerClass& uc, PerClass& us);
    bool zonesShort(float ucMean, float usMean, Extended nb, float factor) const;
    // Relative: how far below the film's flux the easiest search's outer
    // flux must lie at the step before the last (over the rounding of
    // fluxes taken at other steps).
    static constexpr Extended kFilmSlack = 1e-3L;
    bool dropsRise() const;
    // The least channels per pass of each class at the points of a part
    // where their sum can be smallest; false `everyPackHasOne` when a pack
    // of the part may have a class without a channel.
    struct LeastChannels {
        std::array<Split, 32> at;
        int count = 0;
        bool everyPackHasOne = true;
        QuickPoints<32, true> quick;  // the same points in double
    };
    static LeastChannels leastChannels(const Part& part, Extended na, float passes);
    static LeastChannels lineChannels(const Line& line, Extended na, float passes);
    static float lineMean(const Line& line, Extended na, Extended nb, const PerClass& value, bool byArea);
    static float lineMeanLeast(const Line& line, Extended na, Extended nb, const PerClass& value);
    static bool mayBeBeyond(const CircuitCurves& curves, const CircuitBound& b, float limit);
    bool lineCircuitBounds(const Line& line, Extended na, Extended nb, float p, CircuitBound& b1, CircuitBound& b2);
    bool circuitBound(const CircuitCurves& curves, const LeastChannels& channels, const Part& part, float g,
                      float density, float passes, Extended nb, float bFirst, float bLast, float limit,
                      CircuitBound& out, bool withLeast = true);
    void circuitLeast(const CircuitCurves& curves, const Corners& corners, float g, float density, float passes,
                      Extended nb, float bFirst, float bLast, float limit, CircuitBound& out) const;
    // formulas.film() at class velocity w[x] of circuit 1 (or 2), the
    // coefficients of many parts' velocities remembered.
    float film(bool circuit1, const PerClass& w, PlateClass x);
    void takeCurves(float p);
    float divisionBase(bool circuit1, Extended n, float p);
    float divisionBaseOf(bool circuit1, float n, float p) const;
    bool circuitBounds(const Part& part, Extended na, Extended nb, float p, CircuitBound& b1, CircuitBound& b2,
                       bool* known1 = nullptr, bool* known2 = nullptr, bool withLeast = true);
    bool totalsDropped(Extended na, Extended nb, float p);

    const SelectionCase& s;
    const DesignContext& ctx;
    const MixedPackFormulas& formulas;
    const std::int64_t& rated;
    std::vector<float> filmSteps;  // the film temperature differences of the coarse search
    bool filmStepsTaken = false, filmStepsValid = false;
    bool filmEndsBelowZero = false;  // the step after the last takes Δt below 0
    std::array<std::size_t, 3> filmStepFound{};  // by class: where its last bounded film search ended
    template <class Ended>
    static std::size_t firstEnded(Ended&& ended, std::size_t last, std::size_t& from);
    CircuitCurves curves1, curves2;  // the running search's pressure-drop curves
    bool curvesTaken = false;
    std::int64_t boundParts = 0;  // parts of splits the bound has weighed in this design
    std::function<bool(float, float, std::int64_t&)> proveTotal;
    std::vector<std::int8_t> droppedTotals;  // by total: 1 every pack dropped, −1 not shown, 0 not asked yet
    // Film coefficients by circuit, class and the velocity's bits (placed by
    // a hash of them); the parts' velocities come from the curves' samples
    // and repeat.
    struct KnownFilm {
        bool taken = false;
        std::uint32_t velocity = 0;
        float film = 0;
    };
    static constexpr std::size_t kKnownFilms = 1024;  // by circuit and class
    std::vector<KnownFilm> films;                      // taken when first asked
    // Both circuits' base velocities by the bits of the total and of the
    // passes: the parts of a block share them.
    struct KnownBases {
        bool taken = false;
        std::uint32_t plates = 0, passes = 0;
        float base1 = 0, base2 = 0;
    };
    std::array<KnownBases, 256> bases{};  // placed by a hash of the total's bits
};

}  // namespace kordel::design
