#pragma once
// What the rating of one mixed pack finds. The search writes it into the
// case once per pack rated: the case shows the last pack's figures, and
// the search reads the pack's margin, area and pressure drops from here.

#include "selection/Arrangement.h"
#include "selection/SelectionCase.h"
#include "thermal/Precision.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

namespace kordel::design {

enum class Rating { Rated, Dropped, Failed };

// Slots of the values remembered per flow-division state: 0 to 2 a class's
// film coefficient (by PlateClass), then these.
constexpr std::size_t kDropSlot = 3;      // the circuit's pressure drop
constexpr std::size_t kReynoldsSlot = 4;  // the condensate's Reynolds number

struct MixRating {
    Rating outcome = Rating::Dropped;

    // How far the rating got: the case takes what it found up to there.
    enum class Reached { Nothing, Velocities, PressureDrops, Pack };
    Reached reached = Reached::Nothing;

    float channelVelocity1 = 0;  // m/s, of the pack as one class
    float channelVelocity2 = 0;
    float pressureDrop1 = 0;     // kPa
    float pressureDrop2 = 0;
    // A pack rated:
    float kFouled = 0;           // W/(㎡·℃)
    float kClean = 0;
    float portVelocity1 = 0;     // m/s
    float portVelocity2 = 0;
    float deltaTCorrection = 0;  // F
    bool correctedLmtd = false;  // the case shows the LMTD corrected by F (condensing packs)
    float lmtd = 0;              // ℃, when correctedLmtd
    float requiredArea = 0;      // ㎡
    float exchangeArea = 0;      // ㎡
    float margin = 0;            // %

    // The rating ends with this outcome.
    MixRating& end(Rating o)
    {
        outcome = o;
        return *this;
    }

    // The figures found, into the case's fields.
    void writeInto(SelectionCase& s) const;
};

// The odd-total rule of the ratings: a rated pack of n plates that fills
// its p passes exactly (whole plates per pass and side) takes one plate
// more in the first class that has more than one (low, then medium, then
// high). The condensing packs fill their one pass so when n is even.
inline bool FillsPasses(Extended n, float p)
{
    return IsWhole(Stored(n / (2 * Extended(p))));
}

// Weighted by plate count; a class without plates adds nothing.
inline float Weighted(std::initializer_list<std::pair<float, float>> valueAndCount, float n)
{
    Extended sum = 0;
    for (const auto& [value, count] : valueAndCount)
        if (count != 0)
            sum += Extended(value) * Extended(count);
    return Stored(sum / Extended(n));
}

}  // namespace kordel::design
