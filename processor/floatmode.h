#pragma once

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#include <xmmintrin.h>
#define TOVRINE_FLOAT_MODE_GUARD 1
#endif

namespace Steinberg {
namespace Vst {

// For its lifetime on the audio thread, subnormal numbers count as zero, as operands
// and as results: on x86 the flush-to-zero and denormals-are-zero bits of the MXCSR,
// which spare the decaying echo path the slow arithmetic of subnormals. The caller's
// control word comes back when it ends. Elsewhere it does nothing.
class SubnormalsAsZero
{
public:
#ifdef TOVRINE_FLOAT_MODE_GUARD
	static constexpr unsigned kFlushToZero = 0x8000;
	static constexpr unsigned kDenormalsAreZero = 0x0040;

	SubnormalsAsZero () : saved (_mm_getcsr ()) { _mm_setcsr (saved | kFlushToZero | kDenormalsAreZero); }
	~SubnormalsAsZero () { _mm_setcsr (saved); }
#else
	SubnormalsAsZero () = default;
#endif
	SubnormalsAsZero (const SubnormalsAsZero&) = delete;
	SubnormalsAsZero& operator= (const SubnormalsAsZero&) = delete;

private:
#ifdef TOVRINE_FLOAT_MODE_GUARD
	const unsigned saved;
#endif
};

} // namespace Vst
} // namespace Steinberg
