#pragma once

#include "pluginterfaces/base/ftypes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// for the engine's loop, which must inline into the function of each kernel form
#define TOVRINE_KERNEL inline __attribute__ ((always_inline))

namespace Steinberg {
namespace Vst {

// A double for each channel, the left one in the low lane: the engine's loop runs both
// channels with one instruction where the processor has two-lane vectors (SSE2), lane
// by lane elsewhere. Each operation gives each lane the bits of the scalar expression
// in its comment.
struct PlainStereo
{
	double l, r;

	static TOVRINE_KERNEL PlainStereo all (double x) { return {x, x}; }
	static TOVRINE_KERNEL PlainStereo of (double left, double right) { return {left, right}; }
	// [left, right] at p
	static TOVRINE_KERNEL PlainStereo load (const double* p) { return {p[0], p[1]}; }
	static TOVRINE_KERNEL PlainStereo gather (const double* left, const double* right) { return {*left, *right}; }
	// the samples as doubles
	template <typename Sample>
	static TOVRINE_KERNEL PlainStereo widen (const Sample* left, const Sample* right)
	{
		return {static_cast<double> (*left), static_cast<double> (*right)};
	}

	TOVRINE_KERNEL double left () const { return l; }
	TOVRINE_KERNEL double right () const { return r; }

	// static_cast<Sample> (lane)
	template <typename Sample>
	TOVRINE_KERNEL void scatter (Sample* left, Sample* right) const
	{
		*left = static_cast<Sample> (l);
		*right = static_cast<Sample> (r);
	}
};

TOVRINE_KERNEL PlainStereo operator+ (PlainStereo a, PlainStereo b) { return {a.l + b.l, a.r + b.r}; }
TOVRINE_KERNEL PlainStereo operator- (PlainStereo a, PlainStereo b) { return {a.l - b.l, a.r - b.r}; }
TOVRINE_KERNEL PlainStereo operator* (PlainStereo a, PlainStereo b) { return {a.l * b.l, a.r * b.r}; }

// x < 0 ? 0 : x
TOVRINE_KERNEL PlainStereo zeroIfNegative (PlainStereo x)
{
	return {x.l < 0.0 ? 0.0 : x.l, x.r < 0.0 ? 0.0 : x.r};
}

// !(x >= 1) ? 1 : x > top ? top : x, for a top that is not NaN
TOVRINE_KERNEL PlainStereo clampToLine (PlainStereo x, PlainStereo top)
{
	const auto clamp = [] (double v, double t) { return !(v >= 1.0) ? 1.0 : v > t ? t : v; };
	return {clamp (x.l, top.l), clamp (x.r, top.r)};
}

// static_cast<int32> (x) of lanes that fit an int32, also as doubles
TOVRINE_KERNEL PlainStereo truncate (PlainStereo x, int32& left, int32& right)
{
	left = static_cast<int32> (x.l);
	right = static_cast<int32> (x.r);
	return {static_cast<double> (left), static_cast<double> (right)};
}

#if defined(__SSE2__)

struct SseStereo
{
	__m128d v;

	static TOVRINE_KERNEL SseStereo all (double x) { return {_mm_set1_pd (x)}; }
	static TOVRINE_KERNEL SseStereo of (double left, double right) { return {_mm_set_pd (right, left)}; }
	static TOVRINE_KERNEL SseStereo load (const double* p) { return {_mm_loadu_pd (p)}; }
	static TOVRINE_KERNEL SseStereo gather (const double* left, const double* right)
	{
		return {_mm_loadh_pd (_mm_load_sd (left), right)};
	}
	static TOVRINE_KERNEL SseStereo widen (const float* left, const float* right)
	{
		return {_mm_cvtps_pd (_mm_unpacklo_ps (_mm_load_ss (left), _mm_load_ss (right)))};
	}
	static TOVRINE_KERNEL SseStereo widen (const double* left, const double* right)
	{
		return gather (left, right);
	}

	TOVRINE_KERNEL double left () const { return _mm_cvtsd_f64 (v); }
	TOVRINE_KERNEL double right () const { return _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v)); }

	TOVRINE_KERNEL void scatter (double* left, double* right) const
	{
		_mm_store_sd (left, v);
		_mm_storeh_pd (right, v);
	}
	// rounded to the nearest float, as the conversion does in the usual rounding mode
	TOVRINE_KERNEL void scatter (float* left, float* right) const
	{
		const __m128 f = _mm_cvtpd_ps (v);
		_mm_store_ss (left, f);
		_mm_store_ss (right, _mm_shuffle_ps (f, f, 1));
	}
};

TOVRINE_KERNEL SseStereo operator+ (SseStereo a, SseStereo b) { return {_mm_add_pd (a.v, b.v)}; }
TOVRINE_KERNEL SseStereo operator- (SseStereo a, SseStereo b) { return {_mm_sub_pd (a.v, b.v)}; }
TOVRINE_KERNEL SseStereo operator* (SseStereo a, SseStereo b) { return {_mm_mul_pd (a.v, b.v)}; }

// maxpd (a, b) is a > b ? a : b, so NaN and -0 stay as they are
TOVRINE_KERNEL SseStereo zeroIfNegative (SseStereo x) { return {_mm_max_pd (_mm_setzero_pd (), x.v)}; }

// maxpd (x, 1) gives 1 for NaN; minpd (y, top) is y < top ? y : top
TOVRINE_KERNEL SseStereo clampToLine (SseStereo x, SseStereo top)
{
	return {_mm_min_pd (_mm_max_pd (x.v, _mm_set1_pd (1.0)), top.v)};
}

TOVRINE_KERNEL SseStereo truncate (SseStereo x, int32& left, int32& right)
{
	const __m128i k = _mm_cvttpd_epi32 (x.v);
	left = _mm_cvtsi128_si32 (k);
	right = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (k, 1));
	return {_mm_cvtepi32_pd (k)};
}

using Stereo = SseStereo;
#else
using Stereo = PlainStereo;
#endif

} // namespace Vst
} // namespace Steinberg
