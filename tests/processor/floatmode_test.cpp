/*
 * Checks how processing treats the SSE control word, which holds the rounding mode, exception
 * flags and subnormal flushing. One test sets a caller's word, takes each of several paths through
 * process and expects the same word afterwards. The other drives the echo path into decay and
 * looks for subnormals in the filter states, using the bare engine loop as the control that does
 * produce them. The tests are compiled only when the float mode guard is enabled.
 */
#include "tests/processor/blocks.h"

#include "processor/floatmode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ActiveProcessor;
using Tovrine::Test::noise;
using Tovrine::Test::StereoBlock;

#ifdef TOVRINE_FLOAT_MODE_GUARD

namespace {

constexpr unsigned kFlushBits = SubnormalsAsZero::kFlushToZero | SubnormalsAsZero::kDenormalsAreZero;
// all exceptions masked, round to nearest: the usual word
constexpr unsigned kUsual = 0x1f80;

// the caller's control word for a scope
class CallerWord
{
public:
	// The old word is read in the initializer, before the body replaces it. The destructor puts it
	// back even when a failed ASSERT leaves the test early, so later tests on this thread are
	// unaffected.
	explicit CallerWord (unsigned word) : saved (_mm_getcsr ()) { _mm_setcsr (word); }
	~CallerWord () { _mm_setcsr (saved); }

private:
	unsigned saved;
};

bool holdsSubnormal (const PlugProcessor& p)
{
	const double values[] = {p.allpassState[0], p.allpassState[1], p.allpassState[2],  p.allpassState[3],
	                         p.lowpassOut[0],   p.lowpassOut[1],   p.lowpassPrevIn[0], p.lowpassPrevIn[1]};
	for (double v : values)
		if (std::fpclassify (v) == FP_SUBNORMAL)
			return true;
	return false;
}

} // namespace

TEST (FloatMode, ProcessLeavesTheCallersControlWordAsItFoundIt)
{
	// flush bits off and on, one without the other, another rounding mode, raised flags
	const unsigned words[] = {kUsual,
	                          kUsual | kFlushBits,
	                          kUsual | SubnormalsAsZero::kFlushToZero,
	                          kUsual | SubnormalsAsZero::kDenormalsAreZero,
	                          kUsual | 0x6000,
	                          kUsual | 0x3f};
	ActiveProcessor p;
	StereoBlock<Sample32> block32 (256);
	StereoBlock<Sample64> block64 (256, true);
	for (int c = 0; c < 2; ++c)
	{
		const auto in = noise (256, static_cast<uint32_t> (c));
		std::copy (in.begin (), in.end (), block32.in[c].begin ());
	}
	// the engine, bypass, no samples, no buses, one channel (passed through)
	const auto engine32 = [&] { p->process (block32.data); };
	const auto engine64 = [&] { p->process (block64.data); };
	// Each variant alters one setting, calls process and restores the setting, so the next call
	// starts from the usual configuration.
	const auto bypass = [&] {
		p->params.bypass = true;
		p->process (block32.data);
		p->params.bypass = false;
	};
	const auto noSamples = [&] {
		block32.data.numSamples = 0;
		p->process (block32.data);
		block32.data.numSamples = 256;
	};
	const auto noBuses = [&] {
		block32.data.numOutputs = 0;
		p->process (block32.data);
		block32.data.numOutputs = 1;
	};
	const auto oneChannel = [&] {
		block32.inBus.numChannels = 1;
		p->process (block32.data);
		block32.inBus.numChannels = 2;
	};
	const std::function<void ()> calls[] = {engine32, engine64, bypass, noSamples, noBuses, oneChannel};
	for (unsigned word : words)
	{
		for (size_t i = 0; i < std::size (calls); ++i)
		{
			// The word is set afresh for every call, so one that disturbs it cannot affect the
			// next check.
			CallerWord caller (word);
			calls[i]();
			// The whole word is compared, so exception flags raised by the arithmetic inside
			// process must not leak out either.
			EXPECT_EQ (_mm_getcsr (), word) << std::hex << word << " call " << i;
		}
	}
}

TEST (FloatMode, TheEchoPathHoldsNoSubnormalsAfterASwitchWhateverTheCaller)
{
	// the engine's loop alone, then process with the caller's flushing off and on
	for (int run = 0; run < 3; ++run)
	{
		CallerWord caller (run == 2 ? kUsual | kFlushBits : kUsual);
		ActiveProcessor p;
		StereoBlock<Sample32> block (512, true);
		const auto feed = [&] (int blocks, bool& subnormal) {
			for (int n = 0; n < blocks; ++n)
			{
				for (int c = 0; c < 2; ++c)
				{
					const auto in = noise (512, static_cast<uint32_t> (n * 2 + c));
					std::copy (in.begin (), in.end (), block.in[c].begin ());
				}
				if (run == 0)
					p->processAudio (block.inPtrs, block.outPtrs, 2, 512);
				else
					p->process (block.data);
				// The result is sticky: a subnormal seen after any block stays recorded, even if
				// the states later reach zero.
				subnormal = subnormal || holdsSubnormal (*p);
			}
		};
		bool subnormal = false;
		feed (200, subnormal);
		// Ordinary noise must leave no subnormals in any run, so one found later comes from the
		// switch.
		ASSERT_FALSE (subnormal);
		// the echo lines read back nothing for a Delay time: the echo path decays
		p->delayChangePending = true;
		// With the fade already at 0 and one sample left in the gap, the switch falls on the first
		// sample of the next block.
		p->echoFade = 0.0;
		p->gapCountdown = 1;
		feed (40, subnormal);
		// Run 0 must find subnormals, which proves that the decay reaches that range; the runs
		// through process must find none.
		EXPECT_EQ (subnormal, run == 0) << "run " << run;
	}
}

#endif
