/*
 * Checks the signal-processing helpers against literal expected values: range and decibel
 * mappings, filter coefficient designs, Hadamard transforms and delay-length tables. The four
 * tests share no state and can run in any order. Filter designs are checked twice, first by their
 * coefficients and then by the magnitude response those coefficients produce, so a wrong sign
 * convention shows up as well as a wrong number. Helpers that write through reference arguments
 * are wrapped in small lambdas, which keep the calls short and let whole results be compared.
 */
#include "processor/dsputil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST (DspKit, ValueMappings)
{
	// A tolerance of 0 demands the exact double, as where -36 + 0.75 * 48 must be 0. The
	// paddedLength results are 250.25 times the argument with the fraction dropped, so 0.5 gives
	// 125.125 and then 125. The frequencyCeiling results are half the rate less 1000, rounded down
	// to a whole thousand and held to 16000: 22050 gives 10025 and then 10000, while 2999 gives
	// 499.5 and then 0.
	const struct
	{
		const char* what;
		double value, expected, tolerance;
	} cases[] = {
	    {"mapRange onto dB", mapRange (0.75, 0, 1, -36, 12), 0.0, 0.0},
	    {"mapRange 5 of 0..10", mapRange (5, 0, 10, 100, 200), 150.0, 0.0},
	    {"normalizedToExp 0.5", normalizedToExp (0.5, 40, 2000), 282.842712474619, 1e-12},
	    {"normalizedToExp 0", normalizedToExp (0, 40, 2000), 40.0, 0.0},
	    {"expToNormalized 350", expToNormalized (350, 40, 2000), 0.554458319227633, 1e-15},
	    {"expToNormalized 40", expToNormalized (40, 40, 2000), 0.0, 0.0},
	    {"expToNormalized 2000", expToNormalized (2000, 40, 2000), 1.0, 0.0},
	    {"dbToGain 0", dbToGain (0), 1.0, 0.0},
	    {"dbToGain 6", dbToGain (6), 1.99526231496888, 1e-13},
	    {"paddedLength 4", double (paddedLength (4)), 1001, 0},
	    {"paddedLength 40", double (paddedLength (40)), 10010, 0},
	    {"paddedLength 0.5", double (paddedLength (0.5)), 125, 0},
	    {"paddedLength 2000", double (paddedLength (2000)), 500500, 0},
	    {"frequencyCeiling 48000", frequencyCeiling (48000), 16000, 0},
	    {"frequencyCeiling 44100", frequencyCeiling (44100), 16000, 0},
	    {"frequencyCeiling 32000", frequencyCeiling (32000), 15000, 0},
	    {"frequencyCeiling 22050", frequencyCeiling (22050), 10000, 0},
	    {"frequencyCeiling 8000", frequencyCeiling (8000), 3000, 0},
	    {"frequencyCeiling 2999", frequencyCeiling (2999), 0, 0},
	};
	for (const auto& c : cases)
		EXPECT_NEAR (c.value, c.expected, c.tolerance) << c.what;
}

namespace {

using Design = std::function<void (double&, double&)>;

// |H(e^jw)| of y = gain * (x + sign * x1) + pole * y1, or of y = gain * x + pole * y1
double response (double gain, double pole, double omega, int zeroSign)
{
	// The denominator is 1 - pole * e^(-jw), split into real and imaginary parts; the sign of the
	// imaginary part does not affect the magnitude.
	const double re = 1.0 - pole * std::cos (omega);
	const double im = pole * std::sin (omega);
	double nre = 1.0, nim = 0.0;
	// A zeroSign of 0 means the filter has no x1 term, so the numerator stays 1.
	if (zeroSign != 0)
	{
		nre = 1.0 + zeroSign * std::cos (omega);
		nim = -zeroSign * std::sin (omega);
	}
	return gain * std::hypot (nre, nim) / std::hypot (re, im);
}

} // namespace

TEST (DspKit, CoefficientDesigns)
{
	const double pi = 3.141592653589793;
	const struct
	{
		const char* what;
		Design design;
		double gain, pole;
		int zeroSign;
		// The angle is in radians per sample: 4 kHz at 48 kHz is 2 * pi / 12, where a cutoff must
		// give sqrt (0.5). For the decay filters the first time rules at 0 and the second at pi:
		// times 2 and 1 over 0.05 give 10^(-3 * 0.05 / 2) = 0.841395 and 10^(-3 * 0.05 / 1) =
		// 0.707946.
		double omega, magnitude; // a point of the filter's response
	} cases[] = {
	    {"low-pass 4 kHz at 48 kHz", [] (double& g, double& p) { firstOrderLowpassCoeffs (4000, 48000, g, p); },
	     0.211324865405, 0.577350269190, 1, 2 * pi / 12, std::sqrt (0.5)},
	    {"high-pass 4 kHz at 48 kHz", [] (double& g, double& p) { firstOrderHighpassCoeffs (4000, 48000, g, p); },
	     0.788675134595, 0.577350269190, -1, pi, 1.0},
	    {"low-pass at a quarter of the rate",
	     [] (double& g, double& p) { firstOrderLowpassCoeffs (12000, 48000, g, p); }, 0.5, 0.0, 1, 0, 1.0},
	    {"one-pole 1 kHz at 48 kHz", [] (double& g, double& p) { onePoleLowpassCoeffs (1000, 48000, g, p); },
	     0.122530587711, 0.877469412289, 0, 2 * pi / 48, std::sqrt (0.5)},
	    {"smoothing 50 ms at 48 kHz", [] (double& g, double& p) { smoothingCoeffs (50, 48000, g, p); },
	     0.000916246656124, 0.999083753344, 0, 0, 1.0},
	    {"smoothing 0 ms", [] (double& g, double& p) { smoothingCoeffs (0, 48000, g, p); }, 1.0, 0.0, 0, 0, 1.0},
	    {"decay 2 / 1 over 0.05", [] (double& g, double& p) { decayFilterCoeffs (2, 1, 0.05, g, p); },
	     0.768923267335, 0.0861329840444, 0, 0, 0.841395},
	    {"decay at half the rate", [] (double& g, double& p) { decayFilterCoeffs (2, 1, 0.05, g, p); },
	     0.768923267335, 0.0861329840444, 0, pi, 0.707946},
	    {"equal decay times", [] (double& g, double& p) { decayFilterCoeffs (1, 1, 0.05, g, p); },
	     std::pow (10.0, -0.15), 0.0, 0, 0, std::pow (10.0, -0.15)},
	};
	for (const auto& c : cases)
	{
		// No case expects a negative coefficient, so a design that leaves an output unwritten
		// fails.
		double gain = -1.0, pole = -1.0;
		c.design (gain, pole);
		EXPECT_NEAR (gain, c.gain, 1e-11) << c.what;
		EXPECT_NEAR (pole, c.pole, 1e-11) << c.what;
		EXPECT_NEAR (response (gain, pole, c.omega, c.zeroSign), c.magnitude, 1e-6) << c.what;
	}
	// The low-pass has its zero at half the rate, where 1 + cos (pi) is 0, and unit gain at 0.
	// Both ends are held to 1e-15, far tighter than the 1e-6 used for the table.
	double gain, pole;
	firstOrderLowpassCoeffs (4000, 48000, gain, pole);
	EXPECT_NEAR (response (gain, pole, 0, 1), 1.0, 1e-15);
	EXPECT_NEAR (response (gain, pole, pi, 1), 0.0, 1e-15);
}

TEST (DspKit, HadamardTransforms)
{
	std::array<double, 16> v;
	v.fill (1.0);
	auto h16 = [&v] {
		hadamard16 (v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14],
		            v[15]);
	};
	// The transform works in place with a scale of 1/4: sixteen ones add up to 16 / 4 = 4 in the
	// first element and cancel in the others. A second pass spreads that 4 back as 4 / 4 = 1, and
	// these values are exact in binary.
	h16 ();
	EXPECT_EQ (v[0], 4.0);
	for (size_t i = 1; i < 16; ++i)
		EXPECT_EQ (v[i], 0.0) << i;
	h16 ();
	for (double x : v)
		EXPECT_EQ (x, 1.0);

	// natural order: row k has the sign (-1)^popcount(k & j); a unit input gives a row
	std::array<double, 8> w {};
	// For the unit at index 5, output k is negative when k & 5 has an odd number of bits: k = 1
	// gives one bit and a minus, k = 5 gives two bits and a plus.
	w[5] = 1.0;
	hadamard8 (w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
	for (int k = 0; k < 8; ++k)
		EXPECT_EQ (w[k], (__builtin_popcount (k & 5) % 2 ? -1 : 1) * 0.353553374962831) << k;

	// Two passes scale by 8 * 0.353553374962831^2, slightly below 1, so unlike the 16-point form
	// this one does not return its input exactly.
	w.fill (1.0);
	hadamard8 (w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
	EXPECT_EQ (w[0], 2.828426999702648);
	hadamard8 (w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
	EXPECT_NEAR (w[3], 0.9999999115808654, 1e-15) << "the 8-point scale is not 1/sqrt(8)";
}

TEST (DspKit, DelayLengthTables)
{
	// The lambdas share this array but return copies, so a saved result survives later calls.
	std::array<double, 16> d {};
	auto l16 = [&d] (int32 set) {
		delayLengths16 (set, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12],
		                d[13], d[14], d[15]);
		return d;
	};
	auto l8 = [&d] (int32 set) {
		// Clearing first removes what a 16-value call left behind, so element 8 can show whether
		// the 8-value form writes past its end.
		d.fill (0.0);
		delayLengths8 (set, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
		return d;
	};
	auto paired = [&d] (int32 set) {
		pairedDelayLengths16 (set, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12],
		                      d[13], d[14], d[15]);
		return d;
	};
	const auto set1 = l16 (1);
	EXPECT_EQ (set1[0], 32.13723);
	EXPECT_EQ (set1[10], 11.449247);
	EXPECT_EQ (set1[11], 11.798912);
	EXPECT_EQ (set1[15], 10.055123);
	for (int32 bad : {0, 5, -1})
		EXPECT_EQ (l16 (bad), set1) << bad;
	const std::array<double, 16> primes = {53, 47, 43, 41, 37, 31, 29, 23, 19, 17, 13, 11, 7, 5, 3, 2};
	EXPECT_EQ (l16 (4), primes);
	EXPECT_EQ (l16 (3)[15], 9.037556);
	EXPECT_EQ (l16 (2)[6], 15.0809);

	EXPECT_EQ (l8 (4)[0], 40.36);
	EXPECT_EQ (l8 (4)[7], 9.681);
	EXPECT_EQ (l8 (4)[8], 0.0) << "writes eight";
	const auto set3of16 = l16 (3);
	const auto set3of8 = l8 (3);
	EXPECT_TRUE (std::equal (set3of8.begin (), set3of8.begin () + 8, set3of16.begin ()));
	// A selector outside the table falls back to set 1, whose first length is 32.13723.
	EXPECT_EQ (l8 (9)[0], 32.13723);

	// Set 5 exists only in the paired form, and its halves differ (40.503959 against 41 at the
	// start), while sets 1 to 4 repeat their first eight lengths.
	const auto p5 = paired (5);
	EXPECT_EQ (p5[0], 40.503959);
	EXPECT_EQ (p5[8], 41);
	EXPECT_EQ (p5[9], 28);
	EXPECT_EQ (p5[15], 14);
	for (int32 set = 1; set <= 4; ++set)
	{
		const auto p = paired (set);
		EXPECT_TRUE (std::equal (p.begin (), p.begin () + 8, p.begin () + 8)) << set;
	}
	EXPECT_EQ (paired (4)[0], 41);
	EXPECT_EQ (paired (4)[7], 13);
	EXPECT_EQ (paired (2)[1], 27.516927);
	EXPECT_EQ (paired (6), paired (1));
	EXPECT_EQ (paired (1)[0], 32.13723);
}
