#pragma once
// The flow division of a mixed pack: the channels of the 高, 中 and 低 classes
// lie in parallel in each pass, so a circuit's flow divides among them until
// all classes show the same pressure drop.

#include "thermal/Precision.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace kordel {

enum class PlateClass { Low = 0, Medium = 1, High = 2 };

// One value per class.
struct PerClass {
    float low = 0, medium = 0, high = 0;
    float& operator[](PlateClass c) { return c == PlateClass::Low ? low : c == PlateClass::Medium ? medium : high; }
    float operator[](PlateClass c) const { return c == PlateClass::Low ? low : c == PlateClass::Medium ? medium : high; }
};

// Channels of a class in one pass: floor(count / (2·passes)).
inline float ChannelsPerPass(float count, float passes)
{
    return Stored(FloorOf(Extended(count) / (2 * Extended(passes))));
}

enum class DistributeStatus { Done, NoChannels, Diverges };

// The pressure-drop evaluations one flow division may take before it counts
// as diverging. Sound duties take a few tens of thousands at most (the
// soak's largest: about 34,000); a flow that underflows the pressure drops
// (a steam flow of 1e-30 kg/h) would otherwise step on for seconds.
inline constexpr std::int64_t kMostDistributionSteps = 1'000'000;

struct Distribution {
    DistributeStatus status = DistributeStatus::Done;
    PerClass velocity;      // channel velocity of each class, m/s
    std::int64_t steps = 0;  // pressure-drop evaluations, for the soak's bounds
};

// Raises the low-class velocity in steps of a tenth of the base velocity b;
// after each step the two other classes (in the given order) take the first
// velocity, from b up, whose pressure drop reaches the low class's, plus one
// step. Ends when the classes carry the flow G (kg/h) through channels of
// the low class's flow area A_L (m²) at density ρ. dp(w, class) is the
// class's pressure drop in kPa. A pack without channels, or a search that
// cannot move, ends with its status instead of running on; maxSteps bounds
// the evaluations.
template <class PressureDrop>
Distribution DistributeFlow(float g, float b, const PerClass& channels, float areaLow, float density,
                            PressureDrop&& dp, std::array<PlateClass, 2> order,
                            std::int64_t maxSteps = kMostDistributionSteps)
{
    Distribution r;
    r.velocity = {b, b, b};
    const float s = Stored(0.1L * Extended(b));
    const auto capacity = [&](double nl, double wl, double nm, double wm, double nh, double wh) {
        return (nm * wm + nh * wh + nl * wl) * static_cast<double>(areaLow) * static_cast<double>(density) * 3600.0;
    };
    const double total = static_cast<double>(channels.low) + channels.medium + channels.high;
    if (!(static_cast<double>(g) / (total * b * static_cast<double>(areaLow) * density * 3600.0) > 1))
        return r;
    if (!(total > 0) || !(s > 0) || !(areaLow > 0) || !(density > 0)) {
        r.status = DistributeStatus::NoChannels;
        return r;
    }
    PerClass& w = r.velocity;
    do {
        const float dpLow = dp(w.low, PlateClass::Low);
        ++r.steps;
        for (PlateClass x : order) {
            w[x] = b;
            if (dpLow > 0) {
                float d = 0;
                do {
                    d = dp(w[x], x);
                    w[x] = Stored(Extended(w[x]) + Extended(s));
                    if (++r.steps > maxSteps) {
                        r.status = DistributeStatus::Diverges;
                        return r;
                    }
                } while (d < dpLow);
            }
        }
        const float before = w.low;
        w.low = Stored(Extended(w.low) + Extended(s));
        if (!(w.low > before) || r.steps > maxSteps) {
            r.status = DistributeStatus::Diverges;
            return r;
        }
    } while (static_cast<double>(g) /
                 capacity(channels.low, w.low, channels.medium, w.medium, channels.high, w.high) >
             1);
    return r;
}

}  // namespace kordel
