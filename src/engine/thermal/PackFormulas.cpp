#include "thermal/PackFormulas.h"

#include "thermal/Precision.h"

#include <cmath>

namespace kordel {

namespace {
using LD = long double;
constexpr double kPi = 3.1415926;

constexpr auto& f = Stored;
}  // namespace

float PortVelocity(float massFlow, float diameterMm, float density)
{
    const LD d = LD(diameterMm) * LD(kMillimetre);
    return f(4 * LD(massFlow) / (d * d * LD(density) * 3600 * LD(kPi)));
}

float ChannelVelocity(float passes, float massFlow, float plates, float area, float density)
{
    return f(2 * LD(passes) * LD(massFlow) / ((LD(plates) - 1) * LD(area) * LD(density) * 3600));
}

float LogMean(float a, float b)
{
    if (a == b)
        return a;
    return f((LD(a) - LD(b)) / std::log(LD(a) / LD(b)));
}

}  // namespace kordel
