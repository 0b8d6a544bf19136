#include "tests/processor/blocks.h"

#include "module/plugids.h"
#include "processor/oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ActiveProcessor;
using Tovrine::Test::forEachKernelForm;
using Tovrine::Test::noise;

namespace {

constexpr int32 kMin = std::numeric_limits<int32>::min ();
constexpr int32 kMax = std::numeric_limits<int32>::max ();

void runSamples (ActiveProcessor& p, int32 n)
{
	std::vector<double> left = noise (static_cast<size_t> (n), 1), right = left;
	p.run (left, right);
}

} // namespace

TEST (ReadDelay, ReadsTheTwoSamplesAroundThePositionAndStaysInsideTheLine)
{
	// line[i] = 10 + i; written at index 5, so sample k old is at 5 - k (mod 8)
	const double line[8] = {10, 11, 12, 13, 14, 15, 16, 17};
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const struct
	{
		double position;
		double expected; // with a state of 0
	} cases[] = {
	    {1.0, 14 + 13},         // k 1, eta 1: line[4] + line[3]
	    {1.25, 14 * 0.75 + 13}, // eta 0.75
	    {5.5, 10 * 0.5 + 17},   // j 0 wraps j1 to the end
	    {6.0, 17 + 16},         // j -1 wraps to 7
	    {7.0, 16 + 15},         // the last position inside
	    {0.5, 14 + 13},         // below 1: read at 1
	    {-1e300, 14 + 13},      // far below
	    {nan, 14 + 13},         // NaN: read at 1
	    {7.5, 16 + 15},         // above lineLength - 1: read at the end
	    {1e300, 16 + 15},       // far above
	    {std::numeric_limits<double>::infinity (), 16 + 15},
	};
	for (const auto& c : cases)
	{
		double state = 0.0;
		const double y = PlugProcessor::readDelay (line, state, 5, 8, c.position);
		EXPECT_DOUBLE_EQ (y, c.expected) << c.position;
		EXPECT_EQ (state, y);
	}
	double state = 4.0;
	EXPECT_DOUBLE_EQ (PlugProcessor::readDelay (line, state, 5, 8, 1.5), (14 - 4.0) * 0.5 + 13);
}

TEST (ReadDelay, WildReadPositionsInTheLoopStayInsideTheLines)
{
	// the sanitizer build catches any read outside the lines
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	for (double pos : {nan, -1e300, 1e300, -1.0, 0.0, 1e9})
	{
		ActiveProcessor p;
		for (double& r : p->readPos)
			r = pos;
		p->fixedDelayMs = pos;
		runSamples (p, 4096);
	}
}

TEST (Oscillator, CounterWrapsFromTheMaximumToTheMinimum)
{
	EXPECT_EQ (counterAfter (kMax, 1), kMin);
	EXPECT_EQ (counterAfter (-1, 1), 0);
	ActiveProcessor p;
	p->lfoCounter = kMax - 1;
	runSamples (p, 3);
	EXPECT_EQ (p->lfoCounter, kMin + 1);

	double sines[4], cosines[4];
	EXPECT_EQ (oscillatorChunk (kMax, 2, 0.5, 0.25, sines, cosines), kMin + 1);
	EXPECT_EQ (sines[2], std::sin (0.5 * kMin));
	EXPECT_EQ (cosines[3], std::cos (0.5 * kMin + 0.25));
}

namespace {

// small and huge angles, both signs, near multiples of pi/2, around the end of the
// batched range (1e6) and beyond it
const struct
{
	int32 counter;
	double increment, phase;
} kOscillatorCases[] = {
    {0, 3.9e-5, 3.141592653589793},
    {-40, 0.0123, 0.5},
    {kMax - 30, 2.6e-4, 1.0},
    {kMin, 2.6e-4, 3.0},
    {1000000, 1.5707963267948966, 0.0},
    {-3000, 0.7853981633974483, 1.5707963267948966},
    {999990, 1.0, 2.0},
    {12345, 81.0, 0.1},
};

} // namespace

TEST (Oscillator, BatchesMatchTheCLibraryToTheLastFewBitsInEachForm)
{
	forEachKernelForm ([] {
		for (const auto& c : kOscillatorCases)
		{
			double sines[2 * kOscillatorChunk], cosines[2 * kOscillatorChunk];
			oscillatorChunk (c.counter, kOscillatorChunk, c.increment, c.phase, sines, cosines);
			int32 counter = c.counter;
			for (int32 i = 0; i < kOscillatorChunk; ++i, counter = counterAfter (counter, 1))
			{
				const double theta = c.increment * counter;
				EXPECT_NEAR (sines[2 * i], std::sin (theta), 4e-16) << theta;
				EXPECT_NEAR (cosines[2 * i], std::cos (theta), 4e-16) << theta;
				EXPECT_NEAR (sines[2 * i + 1], std::sin (theta + c.phase), 4e-16) << theta;
				EXPECT_NEAR (cosines[2 * i + 1], std::cos (theta + c.phase), 4e-16) << theta;
			}
		}
	});
}

TEST (Oscillator, FormsGiveTheSameBits)
{
	const KernelForm loaded = kernelForm ();
	if (!canRun (KernelForm::kAvx2))
		GTEST_SKIP () << "this processor runs one form only";
	for (const auto& c : kOscillatorCases)
	{
		double sines[2][2 * kOscillatorChunk], cosines[2][2 * kOscillatorChunk];
		for (int f = 0; f < 2; ++f)
		{
			useKernelForm (f ? KernelForm::kAvx2 : KernelForm::kBaseline);
			// an odd count leaves a remainder beside the four-angle steps
			oscillatorChunk (c.counter, kOscillatorChunk - 3, c.increment, c.phase, sines[f], cosines[f]);
		}
		const size_t bytes = 2 * (kOscillatorChunk - 3) * sizeof (double);
		EXPECT_EQ (std::memcmp (sines[0], sines[1], bytes), 0) << c.counter << " " << c.increment;
		EXPECT_EQ (std::memcmp (cosines[0], cosines[1], bytes), 0) << c.counter << " " << c.increment;
	}
	useKernelForm (loaded);
}

TEST (Oscillator, RateChangesKeepTheAngle)
{
	ActiveProcessor p;
	runSamples (p, 10000);
	const double oldAngle = p->lfoIncrement * p->lfoCounter;

	p.change (kRateId, 0.9);
	runSamples (p, 1);
	// the first sample ran at the rescaled counter, then the counter moved on by one
	const double newAngle = p->lfoIncrement * (p->lfoCounter - 1);
	EXPECT_LE (std::fabs (newAngle - oldAngle), 0.5 * p->lfoIncrement);
	EXPECT_EQ (p->lastLfoIncrement, p->lfoIncrement);

	// rate 0 holds the angle at 0 from the int32 minimum on; a new rate restarts at 0
	p.change (kRateId, 0.0);
	runSamples (p, 1);
	EXPECT_EQ (p->lfoCounter, kMin + 1);
	p.change (kRateId, 0.5);
	runSamples (p, 1);
	EXPECT_EQ (p->lfoCounter, 1);
}

TEST (Oscillator, RescaleThatDoesNotFitAnInt32GivesItsMinimum)
{
	// lastLfoIncrement x lfoCounter / lfoIncrement + 0.5, truncated where it fits an int32
	const double increment2Hz = 2.0 * 6.283185307179586 / 48000.0;
	const double increment002Hz = 0.02 * 6.283185307179586 / 48000.0;
	const struct
	{
		int32 counter;
		double from, to;
		int32 rescaled;
	} cases[] = {
	    {1500000000, increment2Hz, increment002Hz, kMin}, // 1.5e11
	    {-1500000000, increment2Hz, increment002Hz, kMin},
	    {15000000, increment002Hz, increment2Hz,
	     static_cast<int32> (increment002Hz * 15000000 / increment2Hz + 0.5)},
	    {kMax, 1.0 + 0x1p-33, 1.0, kMax},     // 2147483647.75 still truncates into the range
	    {kMax, 1.0 + 0x1p-31, 1.0, kMin},     // 2147483648.5 does not
	    {kMin, 1.0 - 0x1p-33, 1.0, kMin + 1}, // -2147483647.25
	};
	for (const auto& c : cases)
	{
		ActiveProcessor p;
		p->lfoCounter = c.counter;
		p->lastLfoIncrement = c.from;
		p->lfoIncrement = c.to;
		runSamples (p, 1);
		EXPECT_EQ (p->lfoCounter, counterAfter (c.rescaled, 1)) << c.counter << " " << c.from << " " << c.to;
		EXPECT_EQ (p->lastLfoIncrement, c.to);
	}

	// the same through a parameter change from 2 Hz to 0.02 Hz
	const double values[7] = {0.75, 0.5, 1.0, 1.0, 1.0, 0.5, 1.0};
	ActiveProcessor p (48000.0, values);
	p->lfoCounter = 1500000000;
	p.change (kRateId, 0.01);
	runSamples (p, 1);
	EXPECT_EQ (p->lfoCounter, kMin + 1);
}

TEST (Oscillator, RateZeroReadsAtTheAngleZeroPositions)
{
	const double values[7] = {0.75, 0.3, 1.0, 0.5, 0.0, 0.5, 1.0};
	ActiveProcessor p (44100.0, values);
	runSamples (p, 44100);
	const double spm = 44.1;
	EXPECT_NEAR (p->readPos[PlugProcessor::kLeftFixed], 35.0 * spm, 1e-9);
	EXPECT_NEAR (p->readPos[PlugProcessor::kLeftEcho], (p->echoDelayMs + 4.0) * spm, 1e-9);
	EXPECT_NEAR (p->readPos[PlugProcessor::kRightFixed], (35.0 + 4.0 * std::sin (p->phaseOffset)) * spm, 1e-9);
	EXPECT_NEAR (p->readPos[PlugProcessor::kRightEcho], (p->echoDelayMs + 4.0 * std::cos (p->phaseOffset)) * spm,
	             1e-9);
}

TEST (Engine, NoSamplesTouchNothing)
{
	ActiveProcessor p;
	runSamples (p, 1000);
	p.change (kRateId, 0.7); // a pending rescale must wait for a sample too
	PlugProcessor& e = *p;
	const auto snapshot = [&e] {
		return std::vector<double> {e.smoothedGain,        e.smoothedWet,          e.echoFade,
		                            e.lastLfoIncrement,    e.readPos[0],           e.readPos[3],
		                            e.allpassState[1],     e.lowpassOut[0],        double (e.lfoCounter),
		                            double (e.writeIndex), double (e.gapCountdown)};
	};
	const auto before = snapshot ();
	double* none[2] = {nullptr, nullptr};
	for (int32 n : {0, -1, kMin})
		e.processAudio (none, none, 2, n);
	EXPECT_EQ (snapshot (), before);
}
