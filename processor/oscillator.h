#pragma once

#include "pluginterfaces/base/ftypes.h"

namespace Steinberg {
namespace Vst {

// Samples per batch of oscillator values.
constexpr int32 kOscillatorChunk = 64;

// The oscillator over `count` (at most kOscillatorChunk) consecutive samples: for the
// angle increment x counter and the counter running on from `counter` (wrapping from
// the int32 maximum to the minimum), the sine and cosine of sample i's angle (the left
// channel's) at [2 i] and of that angle plus phase (the right channel's) at [2 i + 1],
// in the kernel form in use. Returns the counter after the last sample.
int32 oscillatorChunk (int32 counter, int32 count, double increment, double phase, double* sines, double* cosines);

// The counter `samples` samples on, with two's-complement wrap-around (after the int32
// maximum comes the minimum).
inline int32 counterAfter (int32 counter, int32 samples)
{
	return static_cast<int32> (static_cast<uint32> (counter) + static_cast<uint32> (samples));
}

} // namespace Vst
} // namespace Steinberg
