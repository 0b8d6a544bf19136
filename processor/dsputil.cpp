/*
 * Holds the stateless arithmetic for delay and filter processing: conversions between parameter
 * ranges, filter coefficients, energy-preserving mixing matrices and tables of delay lengths.
 * Results go out through reference parameters, and inputs are not clamped, so callers must keep
 * ranges and rates non-zero. An unknown table set falls back to set 1.
 */
#include "processor/dsputil.h"

#include <cmath>

namespace Steinberg {
namespace Vst {

namespace {

// one row per position, one column per set
constexpr double kLengths16[16][4] = {
    {32.13723, 33.106302, 40.503959, 53},  {26.357152, 27.516927, 27.813877, 47},
    {23.120309, 21.497599, 22.928411, 43}, {20.379699, 21.161598, 17.383673, 41},
    {18.768045, 18.029872, 16.371867, 37}, {17.380903, 16.940632, 15.974569, 31},
    {15.288217, 15.0809, 14.741325, 29},   {13.719974, 14.184423, 13.852415, 23},
    {13.194842, 13.115548, 13.190673, 19}, {12.193195, 12.704996, 13.153232, 17},
    {11.449247, 11.839463, 12.145967, 13}, {11.798912, 11.58836, 11.91831, 11},
    {10.877801, 10.937652, 10.859495, 7},  {10.785245, 10.24246, 10.663036, 5},
    {10.586653, 10.22345, 10.489046, 3},   {10.055123, 10.012048, 9.037556, 2},
};

// Replaces the fourth column of the big table when eight lengths are wanted; only delayLengths16
// reads that column.
constexpr double kLengths8Set4[8] = {40.36, 33.101, 17.23, 15.313, 12.463, 10.643, 10.439, 9.681};

constexpr double kPairedSet4[8] = {41, 37, 31, 29, 23, 19, 17, 13};
// The first eight values of the table's third column, rounded: 40.50 gives 41 and 27.81 gives 28.
constexpr double kPairedSet5Tail[8] = {41, 28, 23, 17, 16, 16, 15, 14};

// Fast Walsh-Hadamard transform in place; N must be a power of two. Each pass replaces pairs at
// distance h by their sum and difference, so N = 8 takes three passes. Working on a copy keeps
// outputs from feeding back into the sums. A scale of 1 / sqrt(N) preserves the sum of squares.
template <int N>
void hadamard (double* const (&x)[N], double scale)
{
	double v[N];
	for (int i = 0; i < N; ++i)
		v[i] = *x[i];
	for (int h = 1; h < N; h *= 2)
	{
		for (int block = 0; block < N; block += 2 * h)
		{
			for (int j = block; j < block + h; ++j)
			{
				const double a = v[j];
				const double b = v[j + h];
				v[j] = a + b;
				v[j + h] = a - b;
			}
		}
	}
	for (int i = 0; i < N; ++i)
		*x[i] = v[i] * scale;
}

template <int N>
void writeAll (double* const (&out)[N], const double* values)
{
	for (int i = 0; i < N; ++i)
		*out[i] = values[i];
}

// the first `count` positions of a column (0-based) of the 16-row table
template <int N>
void writeColumn (double* const (&out)[N], int count, int column)
{
	for (int i = 0; i < count; ++i)
		*out[i] = kLengths16[i][column];
}

} // namespace

// Values outside the input range extrapolate: 12 from 0..10 to 100..200 gives 220.
double mapRange (double x, double inMin, double inMax, double outMin, double outMax)
{
	return ((x - inMin) * (outMax - outMin)) / (inMax - inMin) + outMin;
}

// Equals min * (max / min)^x, as the constant is log2(10): from 20 to 20000, x = 0.5 gives about
// 632. Both limits must be non-zero and of the same sign.
double normalizedToExp (double x, double min, double max)
{
	return min * std::exp2 ((x * 3.321928094887362) * std::log10 (max / min));
}

double expToNormalized (double value, double min, double max)
{
	const double r = 1.0 / min;
	return std::log10 (value * r) / std::log10 (max * r);
}

// The factor is log2(10) / 20, so -20 dB gives 0.1.
double dbToGain (double dB) { return std::exp2 (dB * 0.16609640474436813); }

// For y = gain * (x + x1) + pole * y1, where x1 and y1 are the previous samples, the gain at 0 Hz
// is 1. At 4000 Hz and a rate of 48000, omega is pi / 6, pole 0.577 and gain 0.211.
void firstOrderLowpassCoeffs (double frequency, double sampleRate, double& gain, double& pole)
{
	const double omega = (frequency * 6.283185307179586) / sampleRate;
	pole = (1.0 - std::sin (omega)) / std::cos (omega);
	gain = 0.5 - pole * 0.5;
}

// Same pole as the low-pass, but for the difference x - x1, which gives gain 1 at half the sample
// rate.
void firstOrderHighpassCoeffs (double frequency, double sampleRate, double& gain, double& pole)
{
	const double omega = (frequency * 6.283185307179586) / sampleRate;
	pole = (1.0 - std::sin (omega)) / std::cos (omega);
	gain = pole * 0.5 + 0.5;
}

// For y = gain * x + pole * y1; gain + pole is 1, so a constant input passes unchanged.
void onePoleLowpassCoeffs (double frequency, double sampleRate, double& gain, double& pole)
{
	const double omega = (frequency * 6.283185307179586) / sampleRate;
	const double c = 2.0 - std::cos (omega);
	const double t = std::sqrt (c * c + (-1.0)) - c;
	gain = t + 1.0;
	pole = -t;
}

// After timeMs a step has covered 1 - exp(-2.2), about 89 percent. At 10 ms and 48000 Hz that is
// 480 samples.
void smoothingCoeffs (double timeMs, double sampleRate, double& gain, double& pole)
{
	pole = std::exp (-2.2 / ((timeMs * 0.001) * sampleRate));
	gain = 1.0 - pole;
}

// In y = gain * x + pole * y1 the gain is g at 0 Hz, a 60 dB loss over decayLow, and g^(decayLow /
// decayHigh) at half the sample rate, the same loss over decayHigh. Equal decay times give q = 1
// and pole 0, a plain gain. The times and loopDelay share one unit.
void decayFilterCoeffs (double decayLow, double decayHigh, double loopDelay, double& gain, double& pole)
{
	const double g = std::pow (10.0, (loopDelay * -3.0) / decayLow);
	const double q = std::pow (g, 1.0 - decayLow / decayHigh);
	const double k = 2.0 / (q + 1.0);
	gain = k * g;
	pole = 1.0 - k;
}

void hadamard8 (double& x0, double& x1, double& x2, double& x3, double& x4, double& x5, double& x6, double& x7)
{
	hadamard ({&x0, &x1, &x2, &x3, &x4, &x5, &x6, &x7}, 0.353553374962831);
}

void hadamard16 (double& x0, double& x1, double& x2, double& x3, double& x4, double& x5, double& x6, double& x7,
                 double& x8, double& x9, double& x10, double& x11, double& x12, double& x13, double& x14,
                 double& x15)
{
	hadamard ({&x0, &x1, &x2, &x3, &x4, &x5, &x6, &x7, &x8, &x9, &x10, &x11, &x12, &x13, &x14, &x15}, 0.25);
}

void delayLengths16 (int32 set, double& d0, double& d1, double& d2, double& d3, double& d4, double& d5, double& d6,
                     double& d7, double& d8, double& d9, double& d10, double& d11, double& d12, double& d13,
                     double& d14, double& d15)
{
	const int column = set >= 1 && set <= 4 ? set - 1 : 0;
	writeColumn ({&d0, &d1, &d2, &d3, &d4, &d5, &d6, &d7, &d8, &d9, &d10, &d11, &d12, &d13, &d14, &d15}, 16,
	             column);
}

void delayLengths8 (int32 set, double& d0, double& d1, double& d2, double& d3, double& d4, double& d5, double& d6,
                    double& d7)
{
	double* const out[8] = {&d0, &d1, &d2, &d3, &d4, &d5, &d6, &d7};
	if (set == 4)
		writeAll (out, kLengths8Set4);
	else
		writeColumn (out, 8, set >= 1 && set <= 3 ? set - 1 : 0);
}

void pairedDelayLengths16 (int32 set, double& d0, double& d1, double& d2, double& d3, double& d4, double& d5,
                           double& d6, double& d7, double& d8, double& d9, double& d10, double& d11, double& d12,
                           double& d13, double& d14, double& d15)
{
	double* const out[16] = {&d0, &d1, &d2, &d3, &d4, &d5, &d6, &d7, &d8, &d9, &d10, &d11, &d12, &d13, &d14, &d15};
	if (set == 4)
	{
		// The second eight repeat the first.
		for (int i = 0; i < 16; ++i)
			*out[i] = kPairedSet4[i % 8];
		return;
	}
	// set 5 is set 3 followed by its whole-number neighbours
	const int column = set == 5 ? 2 : (set >= 1 && set <= 3 ? set - 1 : 0);
	writeColumn (out, 8, column);
	for (int i = 0; i < 8; ++i)
		*out[8 + i] = set == 5 ? kPairedSet5Tail[i] : kLengths16[i][column];
}

// Adds one extra per full thousand: x = 40 gives 10000 + 10 = 10010.
int32 paddedLength (double x)
{
	const int32 n = static_cast<int32> (250.0 * x);
	return n + static_cast<int32> (n * 0.001);
}

double frequencyCeiling (double rate)
{
	if (rate > 32000.0)
		return 16000.0;
	// The cast drops the fraction: 22050 gives 10.525, hence 10000, and 32000 gives 15000.
	return 1000.0 * static_cast<int32> (rate * 0.0005 + (-0.5));
}

} // namespace Vst
} // namespace Steinberg
