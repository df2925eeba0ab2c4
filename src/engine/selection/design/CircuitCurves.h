#pragma once
// The pressure-drop curves of one circuit's three plate classes.

#include "selection/design/DropCurve.h"
#include "thermal/MixedPack.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kordel::design {

// The three classes' curves of one circuit, by PlateClass. The bound
// asks every class at the levels of the low class's samples, over and
// over: those answers are remembered by sample. All three curves start
// at one origin (DropCurve::origin), and so do the bound's searches.
struct CircuitCurves {
    std::array<DropCurve, 3> of;
    bool valid = false;
    std::size_t origin = 0;
    // By sample from the origin, then class (a sample's three answers are
    // asked together).
    mutable std::vector<std::array<float, 3>> belowLow, aboveLow;  // NaN: not asked yet
    mutable std::vector<std::array<float, 3>> aboveDrop, belowFloor;  // the same

    // The bound's two searches over the low class's samples: the first
    // level from which a part's channels carry the flow, and the least
    // level of its packs' last states.
    enum Search { kTop, kBottom };
    static constexpr std::int64_t kSearchesBeforeRise = 4000;
    mutable std::array<std::size_t, 2> lastAnswer{};  // by Search
    mutable std::int64_t searches = 0;
    mutable int rise = 0;  // 1: every level rises and every drop is a number; −1: not; 0: not looked at yet

    // Whether the low class's levels do not fall from sample to sample and
    // no class's drop is NaN (from the origin on): the bound's tests then
    // rise with the sample.
    // Looked at once, on every sample, after the curves have been searched
    // this often (a search that weighs few parts samples only what its
    // halvings ask for).
    bool samplesRise() const
    {
        if (rise == 0 && ++searches >= kSearchesBeforeRise) {
            rise = 1;
            Extended before = -std::numeric_limits<Extended>::infinity();
            for (std::size_t k = origin; rise > 0 && k < static_cast<std::size_t>(kCurveSamples); ++k) {
                const Extended level = (*this)[PlateClass::Low].level(k);
                const Extended medium = (*this)[PlateClass::Medium].at(k), high = (*this)[PlateClass::High].at(k);
                if (!(level >= before) || !(medium == medium) || !(high == high))
                    rise = -1;
                before = level;
            }
        }
        return rise > 0;
    }

    // The curves of dp(w, class), from sample `from` on (at most the last).
    template <class Drop>
    void sample(Drop dp, std::size_t from = 0)
    {
        valid = true;
        origin = std::min(from, static_cast<std::size_t>(kCurveSamples) - 1);
        lastAnswer = {origin, origin};
        searches = 0;
        rise = 0;
        for (PlateClass x : {PlateClass::Low, PlateClass::Medium, PlateClass::High}) {
            const auto i = static_cast<std::size_t>(x);
            of[i].reset([dp, x](float w) { return dp(w, x); }, origin);
        }
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (auto* memo : {&belowLow, &aboveLow, &aboveDrop, &belowFloor})
            memo->assign(static_cast<std::size_t>(kCurveSamples) - origin, {nan, nan, nan});
    }
    const DropCurve& operator[](PlateClass x) const { return of[static_cast<std::size_t>(x)]; }

    // below() and above() of class x at the level of the low class's
    // k-th sample (k not before the origin).
    float belowAtLow(PlateClass x, std::size_t k) const
    {
        float& v = belowLow[k - origin][static_cast<std::size_t>(x)];
        if (v != v)
            v = static_cast<float>((*this)[x].below((*this)[PlateClass::Low].level(k)));
        return v;
    }
    // above() of class x at the low class's drop bound of its k-th
    // sample, the level dropAbove() gives: at(k)·(1 + kWobble).
    bool aboveAtDrop(PlateClass x, std::size_t k, Extended& w) const
    {
        float& v = aboveDrop[k - origin][static_cast<std::size_t>(x)];
        if (v != v) {
            Extended above = 0;
            const Extended level = (*this)[PlateClass::Low].level(k) * (1 + DropCurve::kWobble);
            v = (*this)[x].above(level, above) ? static_cast<float>(above) : -1.0f;
        }
        w = v;
        return v >= 0;
    }
    // below() of class x at `level`, a function of the low class's sample
    // k alone (the bound's least level of a last state, from sample k − 1).
    Extended belowAtFloor(PlateClass x, std::size_t k, Extended level) const
    {
        float& v = belowFloor[k - origin][static_cast<std::size_t>(x)];
        if (v != v)
            v = static_cast<float>((*this)[x].below(level));
        return v;
    }
    bool aboveAtLow(PlateClass x, std::size_t k, Extended& w) const
    {
        const float v = aboveAtLow(x, k);
        w = v;
        return v >= 0;
    }
    // The same as a float, −1 when the grid ends first.
    float aboveAtLow(PlateClass x, std::size_t k) const
    {
        float& v = aboveLow[k - origin][static_cast<std::size_t>(x)];
        if (v != v) {
            Extended above = 0;
            v = (*this)[x].above((*this)[PlateClass::Low].level(k), above) ? static_cast<float>(above) : -1.0f;
        }
        return v;
    }
};

// Pressure drops Eu_C·Re^Eu_m·ρ·w² with Eu_C > 0 and Eu_m > −2 rise with
// the velocity (the two-phase drop too: its liquid/gas ratio stays, its

}  // namespace kordel::design
