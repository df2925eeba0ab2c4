#pragma once
// Formulas that the check and the design share: the velocities of a pack,
// the log-mean of two end differences, and the zones of a condensing
// circuit 1. Each is a named quantity: evaluated in extended precision from
// the stored floats and rounded once.

#include "balance/HeatBalanceCase.h"

namespace kordel {

// Port velocity 4·G/((d·0.001)²·ρ·3600·π), m/s; G in kg/h, d in mm.
float PortVelocity(float massFlow, float diameterMm, float density);

// Channel velocity 2·p·G/((N − 1)·A·ρ·3600), m/s; A the flow area of one channel.
float ChannelVelocity(float passes, float massFlow, float plates, float area, float density);

// (a − b)/ln(a/b); equal differences give that difference.
float LogMean(float a, float b);

// The mean differences of a condensing circuit 1: LM1 of the condensing zone
// and LM2 of the subcooling zone, by the flow arrangement; valid only when
// every end difference and both means are positive.
struct CondensingZones {
    bool valid = false;
    float lm1 = 0;
    float lm2 = 0;
};
CondensingZones CondensingZoneDifferences(const HeatBalanceCase& balance);

}  // namespace kordel
