/*
 * Turns mass flow into port and channel velocities and averages two end differences
 * logarithmically, in independent functions without shared state.
 */
#include "thermal/PackFormulas.h"

#include "thermal/Precision.h"

#include <cmath>

namespace kordel {

namespace {
constexpr double kPi = 3.1415926;
}  // namespace

float PortVelocity(float massFlow, float diameterMm, float density)
{
    const Extended d = Extended(diameterMm) * Extended(kMillimetre);
    return Stored(4 * Extended(massFlow) / (d * d * Extended(density) * 3600 * Extended(kPi)));
}

float ChannelVelocity(float passes, float massFlow, float plates, float area, float density)
{
    // With 21 plates and 2 passes, 20 channels leave 10 per circuit, 5 per pass: 2·2/20 = 1/5 of
    // the flow each.
    return Stored(2 * Extended(passes) * Extended(massFlow) / ((Extended(plates) - 1) * Extended(area) * Extended(density) * 3600));
}

float LogMean(float a, float b)
{
    if (a == b)
        return a;
    // One zero end gives 0; ends of opposite sign give NaN, from the logarithm of a negative
    // ratio.
    return Stored((Extended(a) - Extended(b)) / std::log(Extended(a) / Extended(b)));
}

}  // namespace kordel
