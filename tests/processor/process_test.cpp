/*
 * Checks what process does around the engine: parameter queues, bypass, blocks the engine cannot
 * run on, and state restored while active. The fixture holds an active processor and a 64-sample
 * float block; its tests pass changes through the process helper, then compare params, derived
 * values and output. The hand-over tests follow a restored record, which getState reports at once
 * but which reaches params only at the next block or at deactivation.
 */
#include "tests/processor/blocks.h"

#include "module/plugids.h"
#include "tests/support/teststreams.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ActiveProcessor;
using Tovrine::Test::ByteStream;
using Tovrine::Test::noise;
using Tovrine::Test::StereoBlock;
using Tovrine::Test::TestChanges;
using Tovrine::Test::TestQueue;

namespace {

struct ProcessTest : ::testing::Test
{
	ActiveProcessor p;
	StereoBlock<Sample32> block {64};

	// The channel table below also calls this between rows to refill the block. Outputs start at
	// 7, so that written silence can be told from samples nobody touched.
	void SetUp () override
	{
		for (int c = 0; c < 2; ++c)
		{
			const auto n = noise (64, static_cast<uint32_t> (c));
			std::copy (n.begin (), n.end (), block.in[c].begin ());
			std::fill (block.out[c].begin (), block.out[c].end (), 7.0f);
		}
	}
	// The block keeps the pointer after the call, so the changes must live until the next call
	// replaces it; processing the same block directly reads them again.
	tresult process (TestChanges& changes)
	{
		block.data.inputParameterChanges = &changes;
		return p->process (block.data);
	}
	bool outputUntouched ()
	{
		for (int c = 0; c < 2; ++c)
			for (float y : block.out[c])
				if (y != 7.0f)
					return false;
		return true;
	}
	bool outputIsInput () { return block.out[0] == block.in[0] && block.out[1] == block.in[1]; }
};

} // namespace

TEST_F (ProcessTest, LastPointOfEachQueueWins)
{
	TestChanges changes ({TestQueue (kMixId, {0.1, 0.2, 0.7}), TestQueue (kLevelId, {0.0, 1.0})});
	EXPECT_EQ (process (changes), kResultOk);
	EXPECT_EQ (p->params.mix, 0.7);
	// The target is half of mix: 0.7 gives 0.35.
	EXPECT_EQ (p->wetTarget, 0.35);
	EXPECT_EQ (p->params.level, 1.0);
	// Three points, so the last one is at index 2.
	EXPECT_EQ (changes.queues[0].lastAskedIndex, 2);
}

TEST_F (ProcessTest, QueuesThatGiveNoValueStillRecompute)
{
	// Four ways to give no value: a queue without points, two ids that change no parameter, and a
	// queue marked missing.
	TestChanges changes (
	    {TestQueue (kDepthId, {}), TestQueue (8, {0.3}), TestQueue (1000, {0.3}), TestQueue (kMixId, {0.2})});
	changes.missing = {false, false, false, true};
	const PlugState before = p->params;
	// At the default depth of 1 a recompute gives 4 ms, so -1 would remain if process recomputed
	// only after a real change.
	p->depthMs = -1.0;
	EXPECT_EQ (process (changes), kResultOk);
	EXPECT_EQ (changes.queues[0].lastAskedIndex, -1);
	EXPECT_EQ (p->depthMs, 4.0);
	EXPECT_EQ (std::memcmp (&p->params, &before, sizeof before), 0);

	// the lowest count a host can claim: the index before it wraps round, without overflow
	TestChanges lying ({TestQueue (kMixId, {0.2})});
	lying.queues[0].claimedCount = kMinInt32;
	EXPECT_EQ (process (lying), kResultOk);
	// One below -2147483648 wraps to 2147483647. The queue has no point there, so mix keeps its
	// value.
	EXPECT_EQ (lying.queues[0].lastAskedIndex, kMaxInt32);
	EXPECT_EQ (p->params.mix, before.mix);
}

TEST_F (ProcessTest, BypassThreshold)
{
	const struct
	{
		double value;
		bool bypass;
	} cases[] = {{0.5, false}, {0.5000001, true}, {1.0, true}, {0.0, false}, {-1.0, false}};
	// The processor is shared by all rows, so the 0.0 row, coming after 1.0, also shows bypass
	// switching off again. The limit itself, 0.5, still counts as off.
	for (const auto& c : cases)
	{
		TestChanges changes ({TestQueue (kBypassId, {c.value})});
		process (changes);
		EXPECT_EQ (p->params.bypass, c.bypass) << c.value;
		EXPECT_EQ (outputIsInput (), c.bypass) << c.value;
	}
}

TEST_F (ProcessTest, NoBusesOrNoSamplesApplyChangesButTouchNoAudio)
{
	const int32 writeIndex = p->writeIndex;
	const struct
	{
		int32 numInputs, numOutputs, numSamples;
	} cases[] = {{0, 1, 64}, {1, 0, 64}, {1, 1, 0}, {1, 1, -5}};
	// Mix grows by 0.1 each round, so a check cannot pass on the value applied in the round
	// before.
	double mix = 0.1;
	for (const auto& c : cases)
	{
		block.data.numInputs = c.numInputs;
		block.data.numOutputs = c.numOutputs;
		block.data.numSamples = c.numSamples;
		TestChanges changes ({TestQueue (kMixId, {mix})});
		EXPECT_EQ (process (changes), kResultOk);
		EXPECT_EQ (p->params.mix, mix);
		EXPECT_EQ (p->wetTarget, mix * 0.5);
		EXPECT_TRUE (outputUntouched ());
		EXPECT_EQ (p->writeIndex, writeIndex);
		mix += 0.1;
	}
}

TEST_F (ProcessTest, BypassCopiesInAndOutOfPlaceAndFreezesTheEngine)
{
	TestChanges bypass ({TestQueue (kBypassId, {1.0})});
	process (bypass);
	EXPECT_TRUE (outputIsInput ());
	// The engine has not run since the fixture was built, so any sample it processed would have
	// moved the index off 0.
	EXPECT_EQ (p->writeIndex, 0);

	// This block brings no changes and relies on bypass staying on from the one before. It also
	// covers 64-bit samples, and the channels hold 0.25 and 0.5 so that a swap would show.
	StereoBlock<Sample64> inPlace (64, true);
	for (int c = 0; c < 2; ++c)
		std::fill (inPlace.in[c].begin (), inPlace.in[c].end (), 0.25 * (c + 1));
	EXPECT_EQ (p->process (inPlace.data), kResultOk);
	EXPECT_EQ (inPlace.in[0], std::vector<double> (64, 0.25));
	EXPECT_EQ (inPlace.in[1], std::vector<double> (64, 0.5));
}

TEST_F (ProcessTest, BypassCopySizeFollowsTheBlockNotTheSetup)
{
	// a 64-bit set-up with 32-bit blocks: a copy of 8 bytes a sample would overrun
	p->setActive (false);
	// Set-up is allowed only while the processor is inactive, hence the deactivation before it.
	ProcessSetup setup {kRealtime, kSample64, 512, 48000.0};
	p->setupProcessing (setup);
	p->setActive (true);
	TestChanges bypass ({TestQueue (kBypassId, {1.0})});
	// 64 floats take 256 bytes a channel; sized by the set-up, the copy would be 512 bytes and run
	// past the end of the buffers.
	process (bypass);
	EXPECT_TRUE (outputIsInput ());
}

TEST_F (ProcessTest, DelayChangeDuringBypassStartsItsFadeOnTheFirstProcessedBlock)
{
	// Both flags are cleared so that the delay change below is the only thing that can ask for a
	// fade.
	p->firstRun = false;
	p->delayChangePending = false;
	TestChanges bypassOn ({TestQueue (kBypassId, {1.0}), TestQueue (kDelayId, {0.9})});
	process (bypassOn);
	process (bypassOn);
	// Two bypassed blocks have gone by: the request must survive them, and the fade must not have
	// moved from 1.
	EXPECT_TRUE (p->delayChangePending);
	EXPECT_EQ (p->echoFade, 1.0);

	TestChanges bypassOff ({TestQueue (kBypassId, {0.0})});
	// A single sample takes exactly one fade step, so the expected value needs no accumulated
	// rounding.
	block.data.numSamples = 1;
	process (bypassOff);
	EXPECT_EQ (p->echoFade, 1.0 - p->fadeOutStep);
}

// Where the engine cannot run, each output channel gets its input channel, or silence.
TEST_F (ProcessTest, FewerChannelsNullPointersOrNoLinesPassTheInputThrough)
{
	const struct
	{
		const char* what;
		int32 inChannels, outChannels;
		bool nullIn1, nullOut0;
		bool inactive;
		bool out1Silent;
	} cases[] = {
	    {"mono input", 1, 2, false, false, false, true},
	    {"mono output", 2, 1, false, false, false, false},
	    {"no input channel", 0, 2, false, false, false, true},
	    {"null input pointer", 2, 2, true, false, false, true},
	    {"null output pointer", 2, 2, false, true, false, false},
	    {"inactive", 2, 2, false, false, true, false},
	};
	for (const auto& c : cases)
	{
		// The row before has written to the outputs, so the block is refilled first.
		SetUp ();
		if (c.inactive)
			p->setActive (false);
		block.inBus.numChannels = c.inChannels;
		block.outBus.numChannels = c.outChannels;
		block.inPtrs[1] = c.nullIn1 ? nullptr : block.in[1].data ();
		block.outPtrs[0] = c.nullOut0 ? nullptr : block.out[0].data ();
		TestChanges none;
		EXPECT_EQ (process (none), kResultOk) << c.what;

		// A null output has no samples to check; the other channel must still be filled.
		if (!c.nullOut0)
		{
			EXPECT_EQ (block.out[0], c.inChannels > 0 ? block.in[0] : std::vector<float> (64, 0.0f)) << c.what;
		}
		if (c.outChannels > 1)
			EXPECT_EQ (block.out[1], c.out1Silent ? std::vector<float> (64, 0.0f) : block.in[1]) << c.what;
		else
			EXPECT_EQ (block.out[1], std::vector<float> (64, 7.0f)) << c.what;
		// The index stays 0 through all rows, so the engine ran in none of them.
		EXPECT_EQ (p->writeIndex, 0) << c.what;
		if (c.inactive)
			p->setActive (true);
		block.inPtrs[1] = block.in[1].data ();
		block.outPtrs[0] = block.out[0].data ();
	}
	// The last row left two channels on each bus and the processor active again, so only the
	// missing pointer arrays can keep the engine from running. With nowhere to write, the return
	// value is all there is to check.
	block.inBus.channelBuffers32 = nullptr;
	block.outBus.channelBuffers32 = nullptr;
	TestChanges none;
	EXPECT_EQ (process (none), kResultOk);
}

TEST (ProcessHandOver, StateRestoredWhileActiveReachesTheNextBlock)
{
	ActiveProcessor p;
	const double values[7] = {0.5, 0.554458, 0.2, 0.3, 0.4, 0.6, 0.4};
	ASSERT_EQ (p.restore (values), kResultOk);
	// not yet applied, but already what getState reports
	EXPECT_EQ (p->params.mix, 1.0);
	ByteStream out;
	ASSERT_EQ (p->getState (&out), kResultOk);
	EXPECT_EQ (out.bytes (), Tovrine::Test::stateBytes (values, 0));

	// the next block takes it, then its own changes
	TestChanges changes ({TestQueue (kLevelId, {0.25})});
	StereoBlock<Sample64> block (16);
	block.data.inputParameterChanges = &changes;
	p->process (block.data);
	EXPECT_EQ (p->params.mix, 0.4);
	EXPECT_EQ (p->wetTarget, 0.2);
	// The restored record has level 0.5 and the queue 0.25. Taking them in the other order would
	// leave 0.5 here.
	EXPECT_EQ (p->params.level, 0.25);
	ByteStream after;
	ASSERT_EQ (p->getState (&after), kResultOk);
	const double expected[7] = {0.25, 0.554458, 0.2, 0.3, 0.4, 0.6, 0.4};
	EXPECT_EQ (after.bytes (), Tovrine::Test::stateBytes (expected, 0));

	// a failed read while active changes nothing
	ByteStream empty;
	EXPECT_EQ (p->setState (&empty), kResultFalse);
	// The block still carries the level change, so mix, which that change does not touch, shows
	// that the failed read handed nothing over.
	p->process (block.data);
	EXPECT_EQ (p->params.mix, 0.4);
}

TEST (ProcessHandOver, StateNoBlockTookIsAppliedAtDeactivation)
{
	ActiveProcessor p;
	const double values[7] = {0.5, 0.9, 0.2, 0.3, 0.4, 0.6, 0.4};
	ASSERT_EQ (p.restore (values, 1), kResultOk);
	ASSERT_EQ (p->setActive (false), kResultOk);
	EXPECT_EQ (p->params.delay, 0.9);
	EXPECT_TRUE (p->params.bypass);
	// Deactivation must also recompute the derived values, not just copy the record: half of 0.4
	// is 0.2.
	EXPECT_EQ (p->wetTarget, 0.2);
	ASSERT_EQ (p->setActive (true), kResultOk);
	// Activation starts the echo at its target delay, so a delay restored earlier needs no fade.
	EXPECT_EQ (p->echoDelayMs, p->delayMs);
}

TEST (ProcessHandOver, StateNoBlockTookSurvivesATerminateWithoutDeactivation)
{
	// a host out of order: terminate while active, then initialize again
	ActiveProcessor p;
	const double restored[7] = {0.5, 0.9, 0.2, 0.3, 0.4, 0.6, 0.4};
	ASSERT_EQ (p.restore (restored), kResultOk);
	ASSERT_EQ (p->terminate (), kResultOk);
	ASSERT_EQ (p->initialize (p.host->unknownCast ()), kResultOk);
	ByteStream out;
	ASSERT_EQ (p->getState (&out), kResultOk);
	// Neither terminate nor the second initialize may put the defaults back over the waiting
	// record.
	EXPECT_EQ (out.bytes (), Tovrine::Test::stateBytes (restored, 0));

	// a newer record, restored while inactive, is the one that activation keeps
	const double newer[7] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
	ASSERT_EQ (p.restore (newer), kResultOk);
	ASSERT_EQ (p->setActive (true), kResultOk);
	// If the older record were still waiting, activation would apply it over the newer one and mix
	// would be 0.4.
	EXPECT_EQ (p->params.mix, 0.7);
}
