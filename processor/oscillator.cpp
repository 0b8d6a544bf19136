#include "processor/oscillator.h"

#include <cmath>

namespace Steinberg {
namespace Vst {

namespace {

// Angles up to this size are reduced exactly enough below (the multiple of pi/2 stays
// under 2^20); larger ones, and NaN, go to the C library.
constexpr double kReducedRange = 1.0e6;

// adding and taking away 1.5 x 2^52 rounds a double below 2^51 to a whole number
inline double roundWhole (double v)
{
	constexpr double kMagic = 6755399441055744.0;
	return (v + kMagic) - kMagic;
}

// Sine and cosine of `count` angles without a branch, so that the compiler can run
// several at once: the angle less the nearest multiple q of pi/2 (pi/2 in three parts
// of 33 bits, so that each product with q is exact), polynomials on what is left
// (within pi/4), then the quadrant q mod 4 picks and signs them by arithmetic on 0
// and 1, which is exact. Errors stay within a few units in the last place.
inline __attribute__ ((always_inline)) void sinCosBatch (const double* __restrict angles, int32 count,
                                                        double* __restrict sines,
                                                        double* __restrict cosines)
{
	constexpr double kTwoOverPi = 6.36619772367581382433e-01;
	constexpr double kPiOver2Part1 = 1.57079632673412561417e+00;
	constexpr double kPiOver2Part2 = 6.07710050630396597660e-11;
	constexpr double kPiOver2Part3 = 2.02226624871116645580e-21;
	constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
	                 S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
	                 S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
	constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
	                 C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
	                 C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;

	for (int32 i = 0; i < count; ++i)
	{
		const double x = angles[i];
		const double q = roundWhole (x * kTwoOverPi);
		const double r = ((x - q * kPiOver2Part1) - q * kPiOver2Part2) - q * kPiOver2Part3;

		const double z = r * r;
		const double s = r + z * r * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
		const double hz = 0.5 * z;
		const double w = 1.0 - hz;
		const double c = w + (((1.0 - w) - hz) + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6))))));

		// q mod 4 as its two bits, each 0.0 or 1.0 (no ties in the roundings)
		const double m = q - 4.0 * roundWhole (q * 0.25 - 0.375);
		const double hi = roundWhole (m * 0.5 - 0.25);
		const double lo = m - 2.0 * hi;
		const double sinSign = 1.0 - 2.0 * hi;
		const double cosSign = 1.0 - 2.0 * (lo + hi - 2.0 * lo * hi);
		sines[i] = sinSign * (s * (1.0 - lo) + c * lo);
		cosines[i] = cosSign * (c * (1.0 - lo) + s * lo);
	}
	for (int32 i = 0; i < count; ++i)
	{
		if (!(std::fabs (angles[i]) <= kReducedRange))
		{
			sines[i] = std::sin (angles[i]);
			cosines[i] = std::cos (angles[i]);
		}
	}
}

using SinCos = void (*) (const double*, int32, double*, double*);

void sinCosDefault (const double* angles, int32 count, double* sines, double* cosines)
{
	sinCosBatch (angles, count, sines, cosines);
}

#if defined(__x86_64__) && defined(__GNUC__)
// the same code, four angles at a time where the processor has AVX2 (no FMA: the
// results are the same bits)
__attribute__ ((target ("avx2"))) void sinCosAvx2 (const double* angles, int32 count, double* sines,
                                                   double* cosines)
{
	sinCosBatch (angles, count, sines, cosines);
}

SinCos pickSinCos ()
{
	__builtin_cpu_init ();
	return __builtin_cpu_supports ("avx2") ? sinCosAvx2 : sinCosDefault;
}
#else
SinCos pickSinCos () { return sinCosDefault; }
#endif

// chosen once when the module loads, never on the audio thread
const SinCos sinCos = pickSinCos ();

} // namespace

int32 oscillatorChunk (int32 counter, int32 count, double increment, double phase, double* sines,
                       double* cosines)
{
	double angles[2 * kOscillatorChunk] = {};
	for (int32 i = 0; i < count; ++i)
	{
		const double theta = increment * counter;
		angles[i] = theta;
		angles[count + i] = theta + phase;
		counter = nextCounter (counter);
	}
	sinCos (angles, 2 * count, sines, cosines);
	return counter;
}

} // namespace Vst
} // namespace Steinberg
