#pragma once
// The correction factor η of the log-mean temperature difference of a plate
// pack whose circuits have unequal passes, taken as the factor of the
// one-shell-pass/two-tube-pass or of the two-shell-pass/four-tube-pass
// exchanger. R = (T1 − T2)/(t2 − t1) is the ratio of the circuits' changes,
// P = (t2 − t1)/(T1 − t1) circuit 2's effectiveness, S = √(R² + 1); all
// dimensionless, evaluated in extended precision and rounded to float once.

namespace kordel {

// S = √(R² + 1), the root taken as the power 0.5.
float RootOfRatioSquaredPlusOne(float r);

// η = S·ln((1 − P)/(1 − P·R)) / ((R − 1)·ln((2 − P·(R + 1 − S))/(2 − P·(R + 1 + S)))), one shell pass.
// R = 1 divides 0 by 0: the caller takes R = 1.01 instead.
float OneShellPassFactor(float r, float p, float s);

// η = S·ln((1 − P)/(1 − P·R)) / (2·(R − 1)·ln((2·(1 + W) − P·(R + 1 − S))/(2·(1 + W) − P·(R + 1 + S)))),
// W = √((1 − P)·(1 − P·R)) rounded to float, two shell passes.
float TwoShellPassFactor(float r, float p, float s);

}  // namespace kordel
