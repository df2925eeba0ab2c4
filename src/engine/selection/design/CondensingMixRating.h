#pragma once
// The rating of one condensing mixed pack (高/中/低 plates, one pass each
// side): both circuits' flow divisions, the pack's pressure drops, the
// coarse film search of each class and the margin.

#include "selection/SelectionCase.h"
#include "selection/design/DesignContext.h"
#include "selection/design/KeyedValues.h"
#include "selection/design/MixRating.h"
#include "selection/design/MixedPackFormulas.h"
#include "thermal/Correlations.h"
#include "thermal/FlowDivisions.h"

#include <array>
#include <cstdint>

namespace kordel::design {

class DesignRun;

class CondensingMixRating {
public:
    CondensingMixRating(DesignRun& r, const DesignContext& context, const MixedPackFormulas& f);

    // Rates the pack of h high, m medium and l low plates; the odd-total
    // rule may add a plate to one of the counts.
    MixRating rate(float& h, float& m, float& l);

    // Whether every pack of n plates (with `high`, of *high high plates)
    // is dropped for a pressure drop beyond its limit, shown on the tables
    // its ratings divide on (TotalProof.h). `cost` gains the division
    // states the proof took.
    bool everyPackDropped(float n, std::int64_t& cost, const float* high = nullptr);

private:
    // The tables of a pack of n plates: their bases are functions of n.
    FlowDivisionTable& condensingTable1(float n, float velocity1)
    {
        return divisions1.table(n, formulas.condensingBase1(velocity1));
    }
    FlowDivisionTable& condensingTable2(float n, float velocity2)
    {
        return divisions2.table(n, formulas.condensingBase2(velocity2));
    }
    FilmSolution coarseFilm(float outerResistance, float rel);

    DesignRun& run;
    const SelectionCase& s;
    const DesignContext& ctx;
    const MixedPackFormulas& formulas;
    FlowDivisions divisions1, divisions2;  // each circuit's flow divisions
    KeyedValues<FilmSolution> films;  // the coarse film searches of this design
    CoarseFilmSearches coarseFilms;  // their steps and film coefficients, kept
    // Each class's zone coefficients uc and us, by total and the states of
    // both circuits' divisions (24, 20 and 20 bits of the key).
    struct ZoneCoefficients {
        std::array<float, 3> uc{}, us{};
        std::uint8_t taken = 0;  // by PlateClass
    };
    KeyedValues<ZoneCoefficients> zoneCoefficients;
};

}  // namespace kordel::design
