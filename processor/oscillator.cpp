#include "processor/oscillator.h"

#include "processor/kernelform.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Steinberg {
namespace Vst {

namespace {

// Angles up to this size are reduced exactly enough below (the multiple of pi/2 stays
// under 2^20); larger ones, and NaN, go to the C library.
constexpr double kReducedRange = 1.0e6;

// Adding 1.5 x 2^52 rounds a double below 2^51 to a whole number, which then sits,
// as a two's-complement integer mod 4, in the sum's lowest bits.
constexpr double kRoundingMagic = 6755399441055744.0;

inline uint64_t bitsOf (double x)
{
	uint64_t u;
	std::memcpy (&u, &x, sizeof u);
	return u;
}

inline double fromBits (uint64_t u)
{
	double x;
	std::memcpy (&x, &u, sizeof x);
	return x;
}

// Sine and cosine of `count` angles without a branch, so that the compiler can run
// several at once: the angle less the nearest multiple q of pi/2 (pi/2 in three parts
// of 33 bits, so that each product with q is exact), polynomials on what is left
// (within pi/4), then the quadrant q mod 4 swaps and signs them bitwise. Errors stay
// within a few units in the last place.
inline __attribute__ ((always_inline)) void sinCosBatch (const double* __restrict angles, int32 count,
                                                         double* __restrict sines, double* __restrict cosines)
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
	constexpr uint64_t kSign = uint64_t (1) << 63;

	for (int32 i = 0; i < count; ++i)
	{
		const double x = angles[i];
		const double t = x * kTwoOverPi + kRoundingMagic;
		const double q = t - kRoundingMagic;
		const uint64_t quadrant = bitsOf (t);
		const double r = ((x - q * kPiOver2Part1) - q * kPiOver2Part2) - q * kPiOver2Part3;

		const double z = r * r;
		const double s = r + z * r * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
		const double hz = 0.5 * z;
		const double w = 1.0 - hz;
		const double c =
		    w + (((1.0 - w) - hz) + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6))))));

		// odd quadrants swap the two; quadrants 2 and 3 negate the sine, 1 and 2 the cosine
		const uint64_t swap = uint64_t (0) - (quadrant & 1);
		const uint64_t sBits = bitsOf (s), cBits = bitsOf (c);
		sines[i] = fromBits (((sBits & ~swap) | (cBits & swap)) ^ ((quadrant & 2) << 62 & kSign));
		cosines[i] = fromBits (((cBits & ~swap) | (sBits & swap)) ^ (((quadrant + 1) & 2) << 62 & kSign));
	}
}

bool inReducedRange (double angle) { return std::fabs (angle) <= kReducedRange; }

// the C library for the angles that the batch cannot reduce, NaN included
void fixLargeAngles (const double* angles, int32 count, double* sines, double* cosines)
{
	for (int32 i = 0; i < count; ++i)
	{
		if (!inReducedRange (angles[i]))
		{
			sines[i] = std::sin (angles[i]);
			cosines[i] = std::cos (angles[i]);
		}
	}
}

void sinCosBaseline (const double* angles, int32 count, double* sines, double* cosines)
{
	sinCosBatch (angles, count, sines, cosines);
}

#if defined(__x86_64__) && defined(__GNUC__)
// the same code, four angles at a time (no FMA: the results are the same bits)
__attribute__ ((target ("avx2"))) void sinCosAvx2 (const double* angles, int32 count, double* sines,
                                                   double* cosines)
{
	sinCosBatch (angles, count, sines, cosines);
}
#endif

void sinCos (const double* angles, int32 count, double* sines, double* cosines)
{
#if defined(__x86_64__) && defined(__GNUC__)
	if (kernelForm () == KernelForm::kAvx2)
		return sinCosAvx2 (angles, count, sines, cosines);
#endif
	sinCosBaseline (angles, count, sines, cosines);
}

} // namespace

int32 oscillatorChunk (int32 counter, int32 count, double increment, double phase, double* sines, double* cosines)
{
	if (count <= 0)
		return counter;
	double angles[2 * kOscillatorChunk] = {};
	const bool wraps = counter > kMaxInt32 - count;
	for (int32 i = 0; i < count; ++i)
	{
		const double theta = increment * counterAfter (counter, i);
		angles[2 * i] = theta;
		angles[2 * i + 1] = theta + phase;
	}
	const int32 n = 2 * count;
	sinCos (angles, n, sines, cosines);
	// without a wrap each channel's angles run one way, so their ends bound them (a NaN
	// fails the test)
	if (wraps || !(inReducedRange (angles[0]) && inReducedRange (angles[1]) && inReducedRange (angles[n - 2]) &&
	               inReducedRange (angles[n - 1])))
		fixLargeAngles (angles, n, sines, cosines);
	return counterAfter (counter, count);
}

} // namespace Vst
} // namespace Steinberg
