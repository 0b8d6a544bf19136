/*
 * Runs the same noise through an active processor and through PlainLoop, a sample-by-sample
 * rewrite of its loop, and compares the outputs. PlainLoop starts from a copy of the processor's
 * fields and delay lines and then keeps its own state, so a deviation is carried forward instead
 * of being reset. After a parameter change the test hands over just the derived quantities with
 * takeQuantities. That call has to follow the changes and precede the next run.
 */
#include "tests/processor/blocks.h"

#include "module/plugids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ActiveProcessor;
using Tovrine::Test::noise;

namespace {

// The loop written the plain way, one sample at a time with the C library's sine and
// cosine, on its own copy of an active processor's engine fields. The engine must stay
// within 1e-9 of it, however it batches its work.
struct PlainLoop
{
	// Lines are ordered left fixed, left echo, right fixed, right echo, as readPos and
	// allpassState are, so 2 * ch and 2 * ch + 1 index all three.
	explicit PlainLoop (const PlugProcessor& p)
	: e (p), lines {p.fixedLine[0], p.echoLine[0], p.fixedLine[1], p.echoLine[1]}
	{
		takeQuantities (p);
	}

	// what updateParams sets after a parameter change
	void takeQuantities (const PlugProcessor& p)
	{
		// Smoothed values, read positions and line contents are left out: copying them would hide
		// any drift built up so far.
		e.delayMs = p.delayMs;
		e.depthMs = p.depthMs;
		e.feedbackGain = p.feedbackGain;
		e.wetTarget = p.wetTarget;
		e.gainTarget = p.gainTarget;
		e.phaseOffset = p.phaseOffset;
		e.lfoIncrement = p.lfoIncrement;
		e.delayChangePending = p.delayChangePending;
	}

	// Reads between two stored samples with a first-order all-pass, whose last output is kept in
	// state. With w = 3, pos = 10.25 and a length of 100, k is 10 and eta 0.75, and the samples
	// come from slots 93 and 92. The index wraps once at most, so pos must lie between 0 and the
	// line length.
	static double read (const std::vector<double>& line, double& state, int32 w, double pos)
	{
		const auto length = static_cast<int32> (line.size ());
		const auto k = static_cast<int32> (pos);
		const double eta = (k + 1) - pos;
		const int32 j = w - k < 0 ? w - k + length : w - k;
		const int32 j1 = j == 0 ? length - 1 : j - 1;
		state = (line[static_cast<size_t> (j)] - state) * eta + line[static_cast<size_t> (j1)];
		return state;
	}

	// Overwrites both channels in place and keeps its state in e and lines, so the next call
	// carries on from the last sample. right needs at least as many samples as left.
	void run (std::vector<double>& left, std::vector<double>& right)
	{
		for (size_t i = 0; i < left.size (); ++i)
		{
			double x[2] = {left[i], right[i]};
			e.smoothedGain = e.smoothA * e.smoothedGain + e.smoothB * e.gainTarget;
			e.smoothedWet = e.smoothA * e.smoothedWet + e.smoothB * e.wetTarget;
			const double dry = 1 - e.smoothedWet;
			if (e.delayChangePending)
			{
				e.fadingIn = false;
				e.echoFade -= e.fadeOutStep;
				// The comma expression pins the fade at 0 and counts the gap down, so the switch
				// waits until the fade has been at 0 for gapLength samples, 2400 at 48 kHz.
				if (!(e.echoFade > 0) && (e.echoFade = 0, --e.gapCountdown == 0))
				{
					e.gapCountdown = e.gapLength;
					e.fadingIn = true;
					e.delayChangePending = false;
					e.echoDelayMs = e.delayMs;
					// The read positions jump to the new delay, taken at angle 0; the smoothing
					// below then pulls them to the oscillator's running angle.
					e.readPos[1] = (e.delayMs + e.depthMs) * e.samplesPerMs;
					e.readPos[3] = (e.delayMs + e.depthMs * std::cos (e.phaseOffset)) * e.samplesPerMs;
					std::fill (lines[1].begin (), lines[1].end (), 0.0);
					std::fill (lines[3].begin (), lines[3].end (), 0.0);
				}
			}
			else if (e.fadingIn && (e.echoFade += e.fadeInStep) > 1)
			{
				e.echoFade = 1;
				e.fadingIn = false;
				e.firstRun = false;
			}
			// Until the first fade-in has finished the echo plays at full gain, though echoFade
			// goes through its steps underneath.
			const double gain = e.firstRun ? 1 : e.echoFade;
			x[0] += 1e-18;
			x[1] += 1e-18;
			if (e.lfoIncrement != e.lastLfoIncrement)
			{
				// Rescales the counter so that the angle doesn't jump: 0.0002 * 3000 / 0.0004 +
				// 0.5 truncates to 1500. An increment of 0 gives infinity or NaN, which fails the
				// range test and yields kMinInt32.
				const double scaled = e.lastLfoIncrement * e.lfoCounter / e.lfoIncrement + 0.5;
				e.lfoCounter = std::fabs (scaled) < 2147483647.0 ? static_cast<int32> (scaled) : kMinInt32;
				e.lastLfoIncrement = e.lfoIncrement;
			}
			const double theta = e.lfoIncrement * e.lfoCounter;
			double p[2];
			for (int ch = 0; ch < 2; ++ch)
			{
				const double angle = ch == 0 ? theta : theta + e.phaseOffset;
				const double fixedTarget = (e.fixedDelayMs + e.depthMs * std::sin (angle)) * e.samplesPerMs;
				const double echoTarget =
				    std::max (0.0, (e.echoDelayMs + e.depthMs * std::cos (angle)) * e.samplesPerMs);
				double& fixedPos = e.readPos[2 * ch];
				double& echoPos = e.readPos[2 * ch + 1];
				fixedPos = e.smoothA * fixedPos + e.smoothB * fixedTarget;
				echoPos = e.smoothA * echoPos + e.smoothB * echoTarget;
				const double fixedTap = read (lines[2 * ch], e.allpassState[2 * ch], e.writeIndex, fixedPos);
				const double echoTap = read (lines[2 * ch + 1], e.allpassState[2 * ch + 1], e.writeIndex, echoPos);
				p[ch] = (echoTap * gain + fixedTap) * e.smoothedWet + dry * x[ch];
				e.lowpassOut[ch] = e.lowpassOut[ch] * e.lowpassA + (e.lowpassPrevIn[ch] + echoTap) * e.lowpassB;
				e.lowpassPrevIn[ch] = echoTap;
				lines[2 * ch][static_cast<size_t> (e.writeIndex)] = fixedTap * 0.3 + x[ch];
				// The gain applies to what is stored too, so a fade-out also silences the repeats
				// to come.
				lines[2 * ch + 1][static_cast<size_t> (e.writeIndex)] =
				    (e.lowpassOut[ch] * e.feedbackGain + x[ch]) * gain;
			}
			e.writeIndex = e.writeIndex + 1 == e.lineLength ? 0 : e.writeIndex + 1;
			// Wraps by hand, since overflowing a signed integer is undefined.
			e.lfoCounter = e.lfoCounter == kMaxInt32 ? kMinInt32 : e.lfoCounter + 1;
			left[i] = p[0] * e.smoothedGain;
			right[i] = p[1] * e.smoothedGain;
		}
	}

	// the engine fields, copied (the lines apart)
	struct Fields
	{
		explicit Fields (const PlugProcessor& p)
		: delayMs (p.delayMs), depthMs (p.depthMs), feedbackGain (p.feedbackGain), wetTarget (p.wetTarget),
		  gainTarget (p.gainTarget), fixedDelayMs (p.fixedDelayMs), echoDelayMs (p.echoDelayMs),
		  lfoCounter (p.lfoCounter), writeIndex (p.writeIndex), lineLength (p.lineLength),
		  samplesPerMs (p.samplesPerMs), phaseOffset (p.phaseOffset), lfoIncrement (p.lfoIncrement),
		  lowpassB (p.lowpassB), lowpassA (p.lowpassA), lastLfoIncrement (p.lastLfoIncrement),
		  firstRun (p.firstRun), fadingIn (p.fadingIn), delayChangePending (p.delayChangePending),
		  echoFade (p.echoFade), fadeInStep (p.fadeInStep), fadeOutStep (p.fadeOutStep),
		  gapCountdown (p.gapCountdown), gapLength (p.gapLength), smoothB (p.smoothB), smoothA (p.smoothA),
		  smoothedGain (p.smoothedGain), smoothedWet (p.smoothedWet)
		{
			std::copy (p.allpassState, p.allpassState + 4, allpassState);
			std::copy (p.readPos, p.readPos + 4, readPos);
			std::copy (p.lowpassPrevIn, p.lowpassPrevIn + 2, lowpassPrevIn);
			std::copy (p.lowpassOut, p.lowpassOut + 2, lowpassOut);
		}
		double delayMs, depthMs, feedbackGain, wetTarget, gainTarget, fixedDelayMs, echoDelayMs;
		int32 lfoCounter, writeIndex, lineLength;
		double samplesPerMs, phaseOffset, lfoIncrement, lowpassB, lowpassA, lastLfoIncrement;
		bool firstRun, fadingIn, delayChangePending;
		double echoFade, fadeInStep, fadeOutStep;
		int32 gapCountdown, gapLength;
		double smoothB, smoothA, smoothedGain, smoothedWet;
		double allpassState[4], readPos[4], lowpassPrevIn[2], lowpassOut[2];
	} e;
	std::vector<double> lines[4];
};

double maxDifference (const std::vector<double>& a, const std::vector<double>& b)
{
	double m = 0.0;
	for (size_t i = 0; i < a.size (); ++i)
		m = std::max (m, std::fabs (a[i] - b[i]));
	return m;
}

} // namespace

TEST (Engine, StaysWithinOneNanoOfThePlainLoopOverTenSecondsOfNoise)
{
	for (double rate : {48000.0, 44100.0})
	{
		ActiveProcessor p (rate);
		PlainLoop plain (*p);
		const auto half = static_cast<size_t> (rate * 5);
		for (int part = 0; part < 2; ++part)
		{
			std::vector<double> left = noise (half, 11 + part), right = noise (half, 21 + part);
			// Copied before the engine runs, as it overwrites left and right.
			std::vector<double> plainLeft = left, plainRight = right;
			p.run (left, right, part ? 333 : 512);
			plain.run (plainLeft, plainRight);
			EXPECT_LT (maxDifference (left, plainLeft), 1e-9) << rate << " part " << part;
			EXPECT_LT (maxDifference (right, plainRight), 1e-9) << rate << " part " << part;

			// the second half after a Delay, Rate and Degree change
			p.change (kDelayId, 0.3);
			p.change (kRateId, 1.0);
			p.change (kDegreeId, 0.4);
			plain.takeQuantities (*p);
		}
	}
}
