#include "processor/plugprocessor.h"

#include "processor/oscillator.h"

#include <algorithm>
#include <cmath>

namespace Steinberg {
namespace Vst {

namespace {

// keeps the feedback paths off subnormal numbers when the input is silent
constexpr double kDenormalOffset = 1e-18;
constexpr double kFixedFeedback = 0.3;

// One channel's share of the loop state, held in locals for the length of a block.
struct Channel
{
	double* fixedLine;
	double* echoLine;
	double fixedPos, echoPos;
	double fixedState, echoState;
	double lowpassIn, lowpassOut;
};

} // namespace

void PlugProcessor::processAudio (Sample32** inputs, Sample32** outputs, int32 /*numChannels*/,
                                  int32 numSamples)
{
	runEngine (inputs, outputs, numSamples);
}

void PlugProcessor::processAudio (Sample64** inputs, Sample64** outputs, int32 /*numChannels*/,
                                  int32 numSamples)
{
	runEngine (inputs, outputs, numSamples);
}

// A new rate keeps the oscillator's angle where it is. lfoIncrement changes only
// between blocks, so this runs once at the start of a block.
void PlugProcessor::rescaleOscillator ()
{
	if (!differs (lfoIncrement, lastLfoIncrement))
		return;
	const double scaled = lastLfoIncrement * lfoCounter / lfoIncrement + 0.5;
	// not finite or too large for an int32 (as for a new rate of 0): the int32 minimum
	const bool fits = scaled > -2147483649.0 && scaled < 2147483648.0;
	lfoCounter = fits ? static_cast<int32> (scaled) : kMinInt32;
	lastLfoIncrement = lfoIncrement;
}

template <typename Sample>
void PlugProcessor::runEngine (Sample** inputs, Sample** outputs, int32 numSamples)
{
	if (numSamples <= 0 || !linesAllocated ())
		return;

	rescaleOscillator ();

	const Sample* inL = inputs[0];
	const Sample* inR = inputs[1];
	Sample* outL = outputs[0];
	Sample* outR = outputs[1];

	// The loop works on locals: the line and sample stores could otherwise alias every
	// field and force it back to memory on each sample.
	Channel channels[2];
	for (int ch = 0; ch < 2; ++ch)
	{
		channels[ch] = {fixedLine[ch].data (), echoLine[ch].data (), readPos[2 * ch], readPos[2 * ch + 1],
		                allpassState[2 * ch], allpassState[2 * ch + 1], lowpassPrevIn[ch], lowpassOut[ch]};
	}
	const double a = smoothA, b = smoothB;
	const double gainGoal = gainTarget, wetGoal = wetTarget;
	const double fixedMs = fixedDelayMs, depth = depthMs, spm = samplesPerMs;
	const double lpA = lowpassA, lpB = lowpassB, feedback = feedbackGain;
	const double fadeOut = fadeOutStep, fadeIn = fadeInStep;
	const int32 length = lineLength;
	double gain = smoothedGain, wet = smoothedWet, dry = dryGain;
	double fade = echoFade, echoMs = echoDelayMs;
	bool pending = delayChangePending, rising = fadingIn, first = firstRun;
	int32 gap = gapCountdown, w = writeIndex;

	double sines[2 * kOscillatorChunk], cosines[2 * kOscillatorChunk];
	for (int32 start = 0; start < numSamples; start += kOscillatorChunk)
	{
		const int32 count = std::min (numSamples - start, kOscillatorChunk);
		lfoCounter = oscillatorChunk (lfoCounter, count, lfoIncrement, phaseOffset, sines, cosines);

		for (int32 n = 0; n < count; ++n)
		{
			const int32 i = start + n;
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
					if (gap <= 0)
					{
						// the end of the gap: the echo restarts empty at the new Delay time,
						// its read positions at their angle-0 targets
						gap = gapLength;
						rising = true;
						pending = false;
						echoMs = delayMs;
						channels[0].echoPos = (delayMs + depthMs) * spm;
						channels[1].echoPos = (delayMs + depthMs * std::cos (phaseOffset)) * spm;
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

			const double s[2] = {sines[2 * n], sines[2 * n + 1]};
			const double c[2] = {cosines[2 * n], cosines[2 * n + 1]};
			double p[2];
			for (int ch = 0; ch < 2; ++ch)
			{
				Channel& k = channels[ch];
				const double fixedTarget = (fixedMs + depth * s[ch]) * spm;
				double echoTarget = (echoMs + depth * c[ch]) * spm;
				if (echoTarget < 0.0)
					echoTarget = 0.0;
				k.fixedPos = a * k.fixedPos + b * fixedTarget;
				k.echoPos = a * k.echoPos + b * echoTarget;

				const double fixedTap = readDelay (k.fixedLine, k.fixedState, w, length, k.fixedPos);
				const double echoTap = readDelay (k.echoLine, k.echoState, w, length, k.echoPos);
				p[ch] = (echoTap * echoGain + fixedTap) * wet + dry * x[ch];

				k.lowpassOut = k.lowpassOut * lpA + (k.lowpassIn + echoTap) * lpB;
				k.lowpassIn = echoTap;

				k.fixedLine[w] = fixedTap * kFixedFeedback + x[ch];
				k.echoLine[w] = (k.lowpassOut * feedback + x[ch]) * echoGain;
			}

			w = w + 1 == length ? 0 : w + 1;

			outL[i] = static_cast<Sample> (p[0] * gain);
			outR[i] = static_cast<Sample> (p[1] * gain);
		}
	}

	for (int ch = 0; ch < 2; ++ch)
	{
		const Channel& k = channels[ch];
		readPos[2 * ch] = k.fixedPos;
		readPos[2 * ch + 1] = k.echoPos;
		allpassState[2 * ch] = k.fixedState;
		allpassState[2 * ch + 1] = k.echoState;
		lowpassPrevIn[ch] = k.lowpassIn;
		lowpassOut[ch] = k.lowpassOut;
	}
	smoothedGain = gain;
	smoothedWet = wet;
	dryGain = dry;
	echoFade = fade;
	echoDelayMs = echoMs;
	delayChangePending = pending;
	fadingIn = rising;
	firstRun = first;
	gapCountdown = gap;
	writeIndex = w;
}

} // namespace Vst
} // namespace Steinberg
