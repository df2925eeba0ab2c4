#pragma once
// Formulas that the balance, the check and the design share: the velocities
// of a pack and the log-mean of two end differences. Each is a named
// quantity: evaluated in extended precision from the stored floats and
// rounded once.

namespace kordel {

// Port velocity 4·G/((d·0.001)²·ρ·3600·π), m/s; G in kg/h, d in mm.
float PortVelocity(float massFlow, float diameterMm, float density);

// Channel velocity 2·p·G/((N − 1)·A·ρ·3600), m/s; A the flow area of one channel.
float ChannelVelocity(float passes, float massFlow, float plates, float area, float density);

// The log-mean temperature difference (a − b)/ln(a/b) of two end
// differences a and b, ℃; the heat balance's and the pack's. Equal
// differences give that difference (the limit of the formula, which would
// divide 0 by 0); a NaN difference gives NaN.
float LogMean(float a, float b);

}  // namespace kordel
