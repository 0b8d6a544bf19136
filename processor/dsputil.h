#pragma once

#include "pluginterfaces/base/ftypes.h"

namespace Steinberg {
namespace Vst {

// A kit of stateless set-up helpers for signal processing. The engine computes its
// own values inline; these keep the same formulas for new designs. None checks its
// arguments: the preconditions stand beside each one.

// needs inMin != inMax
double mapRange (double x, double inMin, double inMax, double outMin, double outMax);
// min * (max / min)^x; needs 0 < min and 0 < max
double normalizedToExp (double x, double min, double max);
// the inverse of normalizedToExp; also needs value > 0 and min != max
double expToNormalized (double value, double min, double max);
double dbToGain (double dB);

// Coefficient designs: each writes the gain and the pole of a recursive filter.
// Bilinear first order, y = gain * (x + x1) + pole * y1; needs 0 < frequency < sampleRate / 2.
void firstOrderLowpassCoeffs (double frequency, double sampleRate, double& gain, double& pole);
// y = gain * (x - x1) + pole * y1; same range as the low-pass
void firstOrderHighpassCoeffs (double frequency, double sampleRate, double& gain, double& pole);
// y = gain * x + pole * y1, exactly half power at the frequency
void onePoleLowpassCoeffs (double frequency, double sampleRate, double& gain, double& pole);
// y = gain * target + pole * y1 covers about 89 % of a step in timeMs; timeMs 0 gives no smoothing
void smoothingCoeffs (double timeMs, double sampleRate, double& gain, double& pole);
// gain per pass of a loop of length loopDelay that falls by 60 dB in decayLow at 0 Hz and
// in decayHigh at half the sample rate; all three in one unit, both decay times above 0
void decayFilterCoeffs (double decayLow, double decayHigh, double loopDelay, double& gain, double& pole);

// Hadamard transforms in natural order, in place. The 16-point one is orthonormal;
// the 8-point scale is 0.353553374962831, a little below 1/sqrt(8).
void hadamard8 (double& x0, double& x1, double& x2, double& x3, double& x4, double& x5, double& x6, double& x7);
void hadamard16 (double& x0, double& x1, double& x2, double& x3, double& x4, double& x5, double& x6, double& x7,
                 double& x8, double& x9, double& x10, double& x11, double& x12, double& x13, double& x14,
                 double& x15);

// Fixed sets of delay lengths (bare numbers); an unknown set number writes set 1.
void delayLengths16 (int32 set, double& d0, double& d1, double& d2, double& d3, double& d4, double& d5, double& d6,
                     double& d7, double& d8, double& d9, double& d10, double& d11, double& d12, double& d13,
                     double& d14, double& d15);
void delayLengths8 (int32 set, double& d0, double& d1, double& d2, double& d3, double& d4, double& d5, double& d6,
                    double& d7);
void pairedDelayLengths16 (int32 set, double& d0, double& d1, double& d2, double& d3, double& d4, double& d5,
                           double& d6, double& d7, double& d8, double& d9, double& d10, double& d11, double& d12,
                           double& d13, double& d14, double& d15);

// 250 * x whole samples plus one per whole thousand; 250 * x must fit an int32
int32 paddedLength (double x);
// 16000 above a rate of 32000, else the largest multiple of 1000 not above rate / 2 - 500
double frequencyCeiling (double rate);

} // namespace Vst
} // namespace Steinberg
