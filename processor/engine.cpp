#include "processor/plugprocessor.h"

#include "processor/oscillator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Steinberg {
namespace Vst {

namespace {

// keeps the feedback paths off subnormal numbers when the input is silent
constexpr double kDenormalOffset = 1e-18;
constexpr double kFixedFeedback = 0.3;

} // namespace

double PlugProcessor::readDelay (const double* line, double& state, int32 writeIndex, int32 lineLength,
                                 double position)
{
	// both indexes stay inside the line whatever the position
	if (!(position >= 1.0))
		position = 1.0;
	else if (position > lineLength - 1.0)
		position = lineLength - 1.0;

	const int32 k = static_cast<int32> (position);
	const double eta = (k + 1) - position;
	int32 j = writeIndex - k;
	if (j < 0)
		j += lineLength;
	const int32 j1 = j == 0 ? lineLength - 1 : j - 1;
	const double y = (line[j] - state) * eta + line[j1];
	state = y;
	return y;
}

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
	lfoCounter = fits ? static_cast<int32> (scaled) : std::numeric_limits<int32>::min ();
	lastLfoIncrement = lfoIncrement;
}

// The end of the echo gap: the echo restarts empty at the new Delay time, its read
// positions at their angle-0 targets. Clears 2 x lineLength doubles on the audio thread.
void PlugProcessor::switchEcho ()
{
	gapCountdown = gapLength;
	fadingIn = true;
	delayChangePending = false;
	echoDelayMs = delayMs;
	readPos[kLeftEcho] = (delayMs + depthMs) * samplesPerMs;
	readPos[kRightEcho] = (delayMs + depthMs * std::cos (phaseOffset)) * samplesPerMs;
	std::fill (echoLine[0].begin (), echoLine[0].end (), 0.0);
	std::fill (echoLine[1].begin (), echoLine[1].end (), 0.0);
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
	double* lines[kNumLines] = {fixedLine[0].data (), echoLine[0].data (), fixedLine[1].data (),
	                            echoLine[1].data ()};

	double sinL[kOscillatorChunk], cosL[kOscillatorChunk], sinR[kOscillatorChunk], cosR[kOscillatorChunk];
	for (int32 start = 0; start < numSamples; start += kOscillatorChunk)
	{
		const int32 count = std::min (numSamples - start, kOscillatorChunk);
		lfoCounter = oscillatorChunk (lfoCounter, count, lfoIncrement, phaseOffset, sinL, cosL, sinR, cosR);

		for (int32 n = 0; n < count; ++n)
		{
			const int32 i = start + n;
			double x[2] = {static_cast<double> (inL[i]), static_cast<double> (inR[i])};

			smoothedGain = smoothA * smoothedGain + smoothB * gainTarget;
			smoothedWet = smoothA * smoothedWet + smoothB * wetTarget;
			dryGain = 1.0 - smoothedWet;

			if (delayChangePending)
			{
				fadingIn = false;
				echoFade = echoFade - fadeOutStep;
				if (!(echoFade > 0.0))
				{
					echoFade = 0.0;
					gapCountdown = gapCountdown - 1;
					if (gapCountdown <= 0)
						switchEcho ();
				}
			}
			else if (fadingIn)
			{
				echoFade = echoFade + fadeInStep;
				if (echoFade > 1.0)
				{
					echoFade = 1.0;
					fadingIn = false;
					firstRun = false;
				}
			}
			const double echoGain = firstRun ? 1.0 : echoFade;

			x[0] = x[0] + kDenormalOffset;
			x[1] = x[1] + kDenormalOffset;

			const double s[2] = {sinL[n], sinR[n]};
			const double c[2] = {cosL[n], cosR[n]};
			double p[2];
			for (int ch = 0; ch < 2; ++ch)
			{
				const int fixedSlot = 2 * ch;
				const int echoSlot = 2 * ch + 1;
				const double fixedTarget = (fixedDelayMs + depthMs * s[ch]) * samplesPerMs;
				double echoTarget = (echoDelayMs + depthMs * c[ch]) * samplesPerMs;
				if (echoTarget < 0.0)
					echoTarget = 0.0;
				readPos[fixedSlot] = smoothA * readPos[fixedSlot] + smoothB * fixedTarget;
				readPos[echoSlot] = smoothA * readPos[echoSlot] + smoothB * echoTarget;

				const double fixedTap = readDelay (lines[fixedSlot], allpassState[fixedSlot], writeIndex,
				                                   lineLength, readPos[fixedSlot]);
				const double echoTap = readDelay (lines[echoSlot], allpassState[echoSlot], writeIndex,
				                                  lineLength, readPos[echoSlot]);
				p[ch] = (echoTap * echoGain + fixedTap) * smoothedWet + dryGain * x[ch];

				lowpassOut[ch] = lowpassOut[ch] * lowpassA + (lowpassPrevIn[ch] + echoTap) * lowpassB;
				lowpassPrevIn[ch] = echoTap;

				lines[fixedSlot][writeIndex] = fixedTap * kFixedFeedback + x[ch];
				lines[echoSlot][writeIndex] = (lowpassOut[ch] * feedbackGain + x[ch]) * echoGain;
			}

			writeIndex = writeIndex + 1 == lineLength ? 0 : writeIndex + 1;

			outL[i] = static_cast<Sample> (p[0] * smoothedGain);
			outR[i] = static_cast<Sample> (p[1] * smoothedGain);
		}
	}
}

} // namespace Vst
} // namespace Steinberg
