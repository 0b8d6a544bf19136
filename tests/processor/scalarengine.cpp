/*
 * Runs the effect over one block in plain double arithmetic, giving tests a result to hold the
 * real engine against. The processor's fields are loaded into locals and two Channel records,
 * advanced sample by sample and stored back at the end, so consecutive calls continue the same
 * sound. Sines and cosines come in chunks from oscillatorChunk. The oscillator counter is rescaled
 * before the first chunk and stays in the processor throughout, as do the delay lines, which are
 * written in place.
 */
#include "tests/processor/scalarengine.h"

#include "processor/oscillator.h"

#include <algorithm>
#include <cmath>

namespace Tovrine {
namespace Test {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Keeps decaying feedback from sinking into denormal numbers, which are slow to compute.
constexpr double kDenormalOffset = 1e-18;
constexpr double kFixedFeedback = 0.3;

// One channel's working state. The line pointers borrow the processor's vectors, which must not be
// resized during the run; the other members are copies and have to be stored back.
struct Channel
{
	double* fixedLine;
	double* echoLine;
	double fixedPos, echoPos;
	double fixedState, echoState;
	double lowpassIn, lowpassOut;
};

// False when either value is NaN, unlike !=.
bool differs (double a, double b) { return a < b || a > b; }

void rescaleOscillator (PlugProcessor& p)
{
	if (!differs (p.lfoIncrement, p.lastLfoIncrement))
		return;
	const double scaled = p.lastLfoIncrement * p.lfoCounter / p.lfoIncrement + 0.5;
	// The limits admit exactly the values whose truncation fits an int32: -2147483648.5 still
	// becomes -2147483648. Infinity and NaN, from an increment of 0, fall outside.
	const bool fits = scaled > -2147483649.0 && scaled < 2147483648.0;
	p.lfoCounter = fits ? static_cast<int32> (scaled) : kMinInt32;
	p.lastLfoIncrement = p.lfoIncrement;
}

} // namespace

template <typename Sample>
void runScalarEngine (PlugProcessor& p, Sample** inputs, Sample** outputs, int numSamples)
{
	// Returns before any field changes, the oscillator's included.
	if (numSamples <= 0 || !p.linesAllocated ())
		return;

	rescaleOscillator (p);

	const Sample* inL = inputs[0];
	const Sample* inR = inputs[1];
	Sample* outL = outputs[0];
	Sample* outR = outputs[1];

	Channel channels[2];
	for (int ch = 0; ch < 2; ++ch)
	{
		channels[ch] = {p.fixedLine[ch].data (), p.echoLine[ch].data (), p.readPos[2 * ch],
		                p.readPos[2 * ch + 1],   p.allpassState[2 * ch], p.allpassState[2 * ch + 1],
		                p.lowpassPrevIn[ch],     p.lowpassOut[ch]};
	}
	const double a = p.smoothA, b = p.smoothB;
	const double gainGoal = p.gainTarget, wetGoal = p.wetTarget;
	const double fixedMs = p.fixedDelayMs, depth = p.depthMs, spm = p.samplesPerMs;
	const double lpA = p.lowpassA, lpB = p.lowpassB, feedback = p.feedbackGain;
	const double fadeOut = p.fadeOutStep, fadeIn = p.fadeInStep;
	const int32 length = p.lineLength;
	double gain = p.smoothedGain, wet = p.smoothedWet, dry = p.dryGain;
	double fade = p.echoFade, echoMs = p.echoDelayMs;
	bool pending = p.delayChangePending, rising = p.fadingIn, first = p.firstRun;
	int32 gap = p.gapCountdown, w = p.writeIndex;

	// Interleaved by channel: sample n has its left value at 2 * n and its right at 2 * n + 1.
	double sines[2 * kOscillatorChunk], cosines[2 * kOscillatorChunk];
	for (int32 start = 0; start < numSamples; start += kOscillatorChunk)
	{
		const int32 count = std::min (numSamples - start, kOscillatorChunk);
		p.lfoCounter = oscillatorChunk (p.lfoCounter, count, p.lfoIncrement, p.phaseOffset, sines, cosines);

		for (int32 n = 0; n < count; ++n)
		{
			const int32 i = start + n;
			// Both inputs are read before either output is written, so a block can be processed in
			// place.
			double x[2] = {static_cast<double> (inL[i]), static_cast<double> (inR[i])};

			gain = a * gain + b * gainGoal;
			wet = a * wet + b * wetGoal;
			dry = 1.0 - wet;

			if (pending)
			{
				rising = false;
				fade = fade - fadeOut;
				if (!(fade > 0.0))
				{
					fade = 0.0;
					gap = gap - 1;
					// With a gap length of 0, as at very low rates, the countdown goes from 0 to
					// -1 and the switch comes at once.
					if (gap <= 0)
					{
						gap = p.gapLength;
						rising = true;
						pending = false;
						// The old delay holds through the fade-out and the gap; the new one takes
						// effect here, and fading in starts with the next sample.
						echoMs = p.delayMs;
						channels[0].echoPos = (p.delayMs + p.depthMs) * spm;
						channels[1].echoPos = (p.delayMs + p.depthMs * std::cos (p.phaseOffset)) * spm;
						std::fill (channels[0].echoLine, channels[0].echoLine + length, 0.0);
						std::fill (channels[1].echoLine, channels[1].echoLine + length, 0.0);
					}
				}
			}
			else if (rising)
			{
				fade = fade + fadeIn;
				if (fade > 1.0)
				{
					fade = 1.0;
					rising = false;
					first = false;
				}
			}
			const double echoGain = first ? 1.0 : fade;

			x[0] = x[0] + kDenormalOffset;
			x[1] = x[1] + kDenormalOffset;

			double out[2];
			for (int ch = 0; ch < 2; ++ch)
			{
				Channel& k = channels[ch];
				const double s = sines[2 * n + ch];
				const double c = cosines[2 * n + ch];
				const double fixedTarget = (fixedMs + depth * s) * spm;
				double echoTarget = (echoMs + depth * c) * spm;
				if (echoTarget < 0.0)
					echoTarget = 0.0;
				k.fixedPos = a * k.fixedPos + b * fixedTarget;
				k.echoPos = a * k.echoPos + b * echoTarget;

				// Taps are read before slot w is overwritten, while it still holds the oldest
				// sample.
				const double fixedTap =
				    PlugProcessor::readDelay (k.fixedLine, k.fixedState, w, length, k.fixedPos);
				const double echoTap = PlugProcessor::readDelay (k.echoLine, k.echoState, w, length, k.echoPos);
				out[ch] = (echoTap * echoGain + fixedTap) * wet + dry * x[ch];

				k.lowpassOut = k.lowpassOut * lpA + (k.lowpassIn + echoTap) * lpB;
				k.lowpassIn = echoTap;

				k.fixedLine[w] = fixedTap * kFixedFeedback + x[ch];
				k.echoLine[w] = (k.lowpassOut * feedback + x[ch]) * echoGain;
			}

			w = w + 1 == length ? 0 : w + 1;

			outL[i] = static_cast<Sample> (out[0] * gain);
			outR[i] = static_cast<Sample> (out[1] * gain);
		}
	}

	for (int ch = 0; ch < 2; ++ch)
	{
		const Channel& k = channels[ch];
		p.readPos[2 * ch] = k.fixedPos;
		p.readPos[2 * ch + 1] = k.echoPos;
		p.allpassState[2 * ch] = k.fixedState;
		p.allpassState[2 * ch + 1] = k.echoState;
		p.lowpassPrevIn[ch] = k.lowpassIn;
		p.lowpassOut[ch] = k.lowpassOut;
	}
	p.smoothedGain = gain;
	p.smoothedWet = wet;
	p.dryGain = dry;
	p.echoFade = fade;
	p.echoDelayMs = echoMs;
	p.delayChangePending = pending;
	p.fadingIn = rising;
	p.firstRun = first;
	p.gapCountdown = gap;
	p.writeIndex = w;
}

// The body is visible only here, so each sample type needs an instantiation to link.
template void runScalarEngine (PlugProcessor&, Sample32**, Sample32**, int);
template void runScalarEngine (PlugProcessor&, Sample64**, Sample64**, int);

} // namespace Test
} // namespace Tovrine
