#include "processor/oscillator.h"

#include <cmath>

namespace Steinberg {
namespace Vst {

int32 oscillatorChunk (int32 counter, int32 count, double increment, double phase, double* sinL,
                       double* cosL, double* sinR, double* cosR)
{
	for (int32 i = 0; i < count; ++i)
	{
		const double theta = increment * counter;
		sinL[i] = std::sin (theta);
		cosL[i] = std::cos (theta);
		sinR[i] = std::sin (theta + phase);
		cosR[i] = std::cos (theta + phase);
		counter = nextCounter (counter);
	}
	return counter;
}

} // namespace Vst
} // namespace Steinberg
