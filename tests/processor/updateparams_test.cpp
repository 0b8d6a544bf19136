/*
 * Checks the values a processor derives from its parameters and sample rate, and which state
 * outlives a deactivation. The fixture supplies an initialised but inactive processor; each test
 * sets a rate or restores a state where it needs one, activates, and reads the processor's members
 * directly. The delay lines exist only while it is active, and the tests deactivate it before
 * choosing another rate. Tests that set no rate run at the default, which the expected values put
 * at 44100.
 */
#include "processor/plugprocessor.h"
#include "tests/processor/processorfixture.h"
#include "tests/support/teststreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ByteStream;
using Tovrine::Test::stateBytes;

namespace {

struct EngineTest : Tovrine::Test::InitializedProcessor
{
	void setRate (double rate)
	{
		ProcessSetup setup {kRealtime, kSample64, 512, rate};
		ASSERT_EQ (processor->setupProcessing (setup), kResultOk);
	}
	// Loads the seven parameters, with bypass 0, as a saved state. A failed assertion leaves just
	// this helper, and the test goes on.
	void restore (const double (&values)[7])
	{
		ByteStream in (stateBytes (values, 0));
		ASSERT_EQ (processor->setState (&in), kResultOk);
	}
};

} // namespace

TEST_F (EngineTest, EachParameterAtItsEdges)
{
	ASSERT_EQ (processor->setActive (true), kResultOk);
	PlugProcessor& p = *processor;
	const double pi = 3.141592653589793;
	// Delay runs as 40 * 50^x ms, so 1 gives 2000. The three levels lie on a line from -36 to +12
	// dB, with 0.75 at 0 dB, a gain of 1. Degree grows geometrically from 1.5 to 180, about 16.4
	// at 1/2, but exactly 0 gives no offset at all. A rate of 1 is 2 Hz. A tolerance of 0 asks for
	// the exact value.
	const struct
	{
		const char* what;
		double PlugState::*field;
		double value;
		double PlugProcessor::*quantity;
		double expected;
		double tolerance;
	} cases[] = {
	    {"delay 0", &PlugState::delay, 0.0, &PlugProcessor::delayMs, 40.0, 0.0},
	    {"delay 1", &PlugState::delay, 1.0, &PlugProcessor::delayMs, 2000.0, 1e-9},
	    {"depth 0", &PlugState::depth, 0.0, &PlugProcessor::depthMs, 0.1, 0.0},
	    {"depth 1", &PlugState::depth, 1.0, &PlugProcessor::depthMs, 4.0, 1e-12},
	    {"degree 0", &PlugState::degree, 0.0, &PlugProcessor::phaseOffset, 0.0, 0.0},
	    {"degree just above 0", &PlugState::degree, 1e-12, &PlugProcessor::phaseOffset, 1.5 * pi / 180, 1e-12},
	    {"degree 1/2", &PlugState::degree, 0.5, &PlugProcessor::phaseOffset, 1.5 * std::sqrt (120.0) * pi / 180,
	     1e-12},
	    {"degree 1", &PlugState::degree, 1.0, &PlugProcessor::phaseOffset, pi, 1e-12},
	    {"level 0", &PlugState::level, 0.0, &PlugProcessor::gainTarget, std::pow (10.0, -1.8), 1e-15},
	    {"level 0.75", &PlugState::level, 0.75, &PlugProcessor::gainTarget, 1.0, 1e-15},
	    {"level 1", &PlugState::level, 1.0, &PlugProcessor::gainTarget, std::pow (10.0, 0.6), 1e-14},
	    {"mix 1", &PlugState::mix, 1.0, &PlugProcessor::wetTarget, 0.5, 0.0},
	    {"feedback 1", &PlugState::feedback, 1.0, &PlugProcessor::feedbackGain, 0.999, 0.0},
	    {"rate 0", &PlugState::rate, 0.0, &PlugProcessor::lfoIncrement, 0.0, 0.0},
	    {"rate 1", &PlugState::rate, 1.0, &PlugProcessor::lfoIncrement, 2 * 2 * pi / 44100, 1e-18},
	};
	for (const auto& c : cases)
	{
		const PlugState saved = p.params;
		p.params.*c.field = c.value;
		p.updateParams (false);
		EXPECT_NEAR (p.*c.quantity, c.expected, c.tolerance) << c.what;
		p.params = saved;
	}
}

// Lengths are 2.02 s of samples and gaps 50 ms: 48000 * 2.02 = 96960 and 48000 * 0.05 = 2400.
// Coefficients are compared bit for bit, hence the hexadecimal literals.
TEST_F (EngineTest, ActivationDerivesLineAndCoefficientsFromTheRate)
{
	// the bits that these rates have always given
	const struct
	{
		double rate;
		int32 length;
		int32 gap;
		double smoothA;
		double lowpassA;
		double lowpassB;
	} cases[] = {
	    {44100.0, 89082, 2205, 0x1.ff7d4a59cea5ep-1, 0x1.1800f5a7fb6ap-1, 0x1.cffe14b0092cp-3},
	    {48000.0, 96960, 2400, 0x1.ff87e7dd275c8p-1, 0x1.279a74590331cp-1, 0x1.b0cb174df99c8p-3},
	    {88200.0, 178164, 4410, 0x1.ffbea1008f14fp-1, 0x1.7f89833ba94dfp-1, 0x1.00ecf988ad642p-3},
	    {96000.0, 193920, 4800, 0x1.ffc3f068bfb7fp-1, 0x1.88df153d6a676p-1, 0x1.dc83ab0a56628p-4},
	    {192000.0, 387840, 9600, 0x1.ffe1f752dda42p-1, 0x1.c1030f17d4cf7p-1, 0x1.f7e7874159848p-5},
	};
	for (const auto& c : cases)
	{
		setRate (c.rate);
		ASSERT_EQ (processor->setActive (true), kResultOk);
		const PlugProcessor& p = *processor;
		EXPECT_EQ (p.lineLength, c.length);
		for (int ch = 0; ch < 2; ++ch)
		{
			EXPECT_EQ (p.fixedLine[ch].size (), static_cast<size_t> (c.length));
			EXPECT_EQ (p.echoLine[ch].size (), static_cast<size_t> (c.length));
		}
		EXPECT_EQ (p.gapLength, c.gap);
		EXPECT_EQ (p.gapCountdown, c.gap);
		EXPECT_EQ (p.smoothA, c.smoothA) << c.rate;
		EXPECT_EQ (p.smoothB, 1.0 - p.smoothA);
		EXPECT_EQ (p.lowpassA, c.lowpassA) << c.rate;
		EXPECT_EQ (p.lowpassB, c.lowpassB) << c.rate;
		// Fading out takes 10 ms and fading in 50 ms, 480 and 2400 steps at 48 kHz.
		EXPECT_NEAR (p.fadeOutStep * c.rate * 0.010, 1.0, 1e-12);
		EXPECT_NEAR (p.fadeInStep * c.rate * 0.050, 1.0, 1e-12);
		EXPECT_EQ (p.radiansPerSample, 6.283185307179586 / c.rate);
		EXPECT_EQ (p.echoFade, 1.0);
		EXPECT_EQ (p.lfoCounter, 0);
		EXPECT_EQ (p.writeIndex, 0);
		ASSERT_EQ (processor->setActive (false), kResultOk);
		EXPECT_FALSE (processor->linesAllocated ());
	}
}

TEST_F (EngineTest, ActivationAtLowAndHighRates)
{
	// at and below 8 kHz the low-pass sits at 0.4 x the rate, its pole well inside the
	// unit circle; just above, the 4 kHz design has its pole near -1
	const double lowA = -0.50952544949442868;
	// Both sizes round to the nearest sample, 8000.5 * 2.02 = 16161.01 giving 16161. A line has at
	// least 2 samples, even where 0.1 * 2.02 rounds to 0, while the gap may be 0.
	const struct
	{
		double rate;
		int32 length;
		int32 gap;
		double lowpassA;
	} cases[] = {
	    {std::numeric_limits<double>::denorm_min (), 2, 0, lowA},
	    {0.1, 2, 0, lowA},
	    {0.5, 2, 0, lowA},
	    {0.75, 2, 0, lowA},
	    {1.0, 2, 0, lowA},
	    {1234.5678, 2494, 62, lowA},
	    {8000.0, 16160, 400, lowA},
	    {8000.5, 16161, 400, -0.99980368200186898},
	    {1234567.8, 2493827, 61728, 0.97984691536181279},
	};
	for (const auto& c : cases)
	{
		setRate (c.rate);
		ASSERT_EQ (processor->setActive (true), kResultOk) << c.rate;
		const PlugProcessor& p = *processor;
		EXPECT_TRUE (p.linesAllocated ());
		EXPECT_EQ (p.lineLength, c.length) << c.rate;
		EXPECT_EQ (p.echoLine[1].size (), static_cast<size_t> (c.length)) << c.rate;
		EXPECT_EQ (p.gapLength, c.gap) << c.rate;
		EXPECT_NEAR (p.lowpassA, c.lowpassA, 1e-15) << c.rate;
		// With this B the gain at 0 Hz, 2 * B / (1 - A), is 1 wherever the pole lies.
		EXPECT_EQ (p.lowpassB, 0.5 - p.lowpassA * 0.5);
		ASSERT_EQ (processor->setActive (false), kResultOk);
	}

	// a line longer than an int32 can index is not even tried
	for (double rate : {1.0632e9, 1e10, std::numeric_limits<double>::max ()})
	{
		// The lowest of these already asks for 1.0632e9 * 2.02 = 2147664000 samples, just over the
		// int32 limit of 2147483647. After a failed activation the next rate can be set without
		// deactivating.
		setRate (rate);
		EXPECT_EQ (processor->setActive (true), kOutOfMemory) << rate;
		EXPECT_FALSE (processor->linesAllocated ());
	}
}

TEST_F (EngineTest, SnapPutsSmoothedStateOnItsTargets)
{
	setRate (48000.0);
	ASSERT_EQ (processor->setActive (true), kResultOk);
	const PlugProcessor& p = *processor;
	EXPECT_EQ (p.smoothedGain, p.gainTarget);
	EXPECT_EQ (p.smoothedWet, p.wetTarget);
	EXPECT_EQ (p.echoDelayMs, p.delayMs);
	EXPECT_EQ (p.lastLfoIncrement, p.lfoIncrement);
	// At angle 0 the sine is 0 and the cosine 1, so the left fixed tap sits at 35 ms, 1680
	// samples, and the left echo at the delay plus the full depth. The right channel is half a
	// turn away, where the cosine is -1.
	EXPECT_EQ (p.readPos[PlugProcessor::kLeftFixed], 35.0 * 48.0);
	EXPECT_EQ (p.readPos[PlugProcessor::kLeftEcho], (p.delayMs + p.depthMs) * 48.0);
	EXPECT_NEAR (p.readPos[PlugProcessor::kRightFixed], 35.0 * 48.0, 1e-9); // sin(pi)
	EXPECT_NEAR (p.readPos[PlugProcessor::kRightEcho], (p.delayMs - p.depthMs) * 48.0, 1e-9);
}

TEST_F (EngineTest, DelayChangePendingAfterActivation)
{
	// fresh: the sentinel makes the first Delay count as a change
	ASSERT_EQ (processor->setActive (true), kResultOk);
	EXPECT_TRUE (processor->delayChangePending);
	ASSERT_EQ (processor->setActive (false), kResultOk);

	// reactivation with the same Delay
	ASSERT_EQ (processor->setActive (true), kResultOk);
	EXPECT_FALSE (processor->delayChangePending);
	ASSERT_EQ (processor->setActive (false), kResultOk);

	// a Delay restored while inactive applies directly at the next activation
	restore ({0.75, 0.9, 1, 1, 0.15, 0.5, 1});
	ASSERT_EQ (processor->setActive (true), kResultOk);
	EXPECT_FALSE (processor->delayChangePending);
	// 40 * 50^0.9, about 1352 ms, is in force at once, without the fade and gap that a change in a
	// running processor goes through.
	EXPECT_EQ (processor->echoDelayMs, 40.0 * std::exp2 (5.643856189774724 * 0.9));
}

TEST_F (EngineTest, ActivationAfterSetStateLeavesNoPendingChange)
{
	// The state arrives before the first activation here, and its Delay doesn't count as a change,
	// while the untouched default in the test above does.
	restore ({0.75, 0.554458, 1, 1, 0.15, 0.5, 1});
	ASSERT_EQ (processor->setActive (true), kResultOk);
	EXPECT_FALSE (processor->delayChangePending);
}

TEST_F (EngineTest, ReactivationAtAnotherRateRebuildsEverything)
{
	ASSERT_EQ (processor->setActive (true), kResultOk);
	// Marks left in the lines must not survive into the next activation, while firstRun and the
	// parameters must.
	processor->fixedLine[0][5] = 1.0;
	processor->echoLine[1][7] = 1.0;
	processor->firstRun = false;
	processor->params.mix = 0.3;
	ASSERT_EQ (processor->setActive (false), kResultOk);

	setRate (96000.0);
	ASSERT_EQ (processor->setActive (true), kResultOk);
	const PlugProcessor& p = *processor;
	EXPECT_EQ (p.lineLength, 193920);
	EXPECT_EQ (p.fixedLine[0][5], 0.0);
	EXPECT_EQ (p.echoLine[1][7], 0.0);
	EXPECT_EQ (p.samplesPerMs, 96.0);
	EXPECT_EQ (p.gapLength, 4800);
	EXPECT_FALSE (p.firstRun);
	EXPECT_EQ (p.params.mix, 0.3);
	EXPECT_EQ (p.wetTarget, 0.15);
}

TEST_F (EngineTest, OutOfRangeValuesAreKeptButMapIntoTheRange)
{
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const double inf = std::numeric_limits<double>::infinity ();
	const double extremes[] = {nan, inf, -inf, 1e308, -1e308, 1.0000001, -1e-300};
	for (double x : extremes)
	{
		const double values[7] = {x, x, x, x, x, x, x};
		restore (values);
		ASSERT_EQ (processor->setActive (true), kResultOk);
		const PlugProcessor& p = *processor;
		ByteStream out;
		ASSERT_EQ (processor->getState (&out), kResultOk);
		// Bytes are compared since NaN never equals itself. The range skips the 8-byte header and
		// covers the seven 8-byte doubles, leaving out bypass.
		EXPECT_EQ (std::memcmp (out.bytes ().data () + 8, stateBytes (values, 0).data () + 8, 56), 0) << x;

		// A NaN would fail these comparisons as well, so they also show that none gets through the
		// mapping.
		EXPECT_GE (p.delayMs, 40.0);
		EXPECT_LE (p.delayMs, 2000.0 + 1e-9);
		EXPECT_GE (p.depthMs, 0.1);
		EXPECT_LE (p.depthMs, 4.0 + 1e-12);
		EXPECT_LE (p.feedbackGain, 0.999);
		EXPECT_LE (p.wetTarget, 0.5);
		EXPECT_TRUE (std::isfinite (p.gainTarget));
		EXPECT_TRUE (std::isfinite (p.lfoIncrement));
		for (double pos : p.readPos)
		{
			// A read takes the slots at the whole part of pos and one further, and both must stay
			// inside the line. The longest delay, 2004 ms, is 88376.4 samples at 44.1 kHz, in a
			// line of 89082.
			EXPECT_GE (pos, 1.0) << x;
			EXPECT_LE (pos, p.lineLength - 2.0) << x;
		}
		ASSERT_EQ (processor->setActive (false), kResultOk);
	}
}
