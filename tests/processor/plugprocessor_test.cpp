/*
 * Drives the processor's host calls other than process: identity, buses, set-up, state and
 * repeated initialize. The fresh tests use a bare PlugProcessor before initialize, the fixture
 * tests start from an initialized one, and the null-context test runs its own life cycle. Besides
 * checking results, the tests read and overwrite members such as params, depthMs and firstRun. A
 * value planted there shows afterwards whether a call recomputed or reset the engine.
 */
#include "module/plugids.h"
#include "processor/plugprocessor.h"
#include "tests/processor/processorfixture.h"
#include "tests/support/teststreams.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ByteStream;
using Tovrine::Test::doubleAt;
using Tovrine::Test::stateBytes;
using Tovrine::Test::TestHostContext;

namespace {

struct ProcessorTest : Tovrine::Test::InitializedProcessor
{
	SpeakerArrangement arrangement (BusDirection dir)
	{
		// Starts at 0 so that a failed lookup also fails the caller's comparison with a stereo
		// arrangement.
		SpeakerArrangement arr = 0;
		EXPECT_EQ (processor->getBusArrangement (dir, 0, arr), kResultOk);
		return arr;
	}
};

// The ASSERT macros return from this helper only, so after a fatal failure here the calling test
// still goes on to its next line.
void expectOneStereoBus (PlugProcessor& p, BusDirection dir, const char16* name)
{
	ASSERT_EQ (p.getBusCount (kAudio, dir), 1);
	BusInfo info {};
	ASSERT_EQ (p.getBusInfo (kAudio, dir, 0, info), kResultOk);
	// The terminator is compared too, so a longer name with the same start fails: "AudioInput" is
	// 10 characters, so 11 units of 2 bytes, 22 bytes, are compared.
	EXPECT_EQ (std::memcmp (info.name, name, (std::char_traits<char16>::length (name) + 1) * 2), 0);
	EXPECT_EQ (info.busType, kMain);
	EXPECT_EQ (info.flags, static_cast<uint32> (BusInfo::kDefaultActive));
	EXPECT_EQ (info.channelCount, 2);
	EXPECT_EQ (p.getBusCount (kEvent, dir), 0);
}

} // namespace

// No initialize has run, so the defaults must come from construction. The whole stream is
// compared, and a missing or extra byte fails as well as a wrong value.
TEST (PlugProcessorFresh, StateHoldsTheDefaults)
{
	IPtr<PlugProcessor> p = owned (new PlugProcessor);
	ByteStream out;
	ASSERT_EQ (p->getState (&out), kResultOk);
	EXPECT_EQ (out.bytes (), stateBytes ({0.75, 0.554458, 1.0, 1.0, 0.15, 0.5, 1.0}, 0));
}

TEST (PlugProcessorFresh, NamesItsControllerBeforeInitialize)
{
	IPtr<PlugProcessor> p = owned (new PlugProcessor);
	TUID cid {};
	ASSERT_EQ (p->getControllerClassId (cid), kResultOk);
	EXPECT_EQ (FUID::fromTUID (cid), PlugControllerUID);
	EXPECT_FALSE (PlugProcessorUID == PlugControllerUID);
}

TEST (PlugProcessorFresh, AnswersTheAudioInterfaces)
{
	IPtr<PlugProcessor> p = owned (new PlugProcessor);
	for (const FUID* iid : {&IAudioProcessor::iid, &IProcessContextRequirements::iid, &IComponent::iid,
	                        &IPluginBase::iid, &IConnectionPoint::iid, &FUnknown::iid})
	{
		// A successful query adds a reference, which the release below gives back; without it the
		// object would outlive its owner and leak. A failed query is reported by the EXPECT, and
		// the null start value guards the release.
		FUnknown* obj = nullptr;
		EXPECT_EQ (p->queryInterface (*iid, reinterpret_cast<void**> (&obj)), kResultOk);
		if (obj)
			obj->release ();
	}
	EXPECT_STREQ (p->isA (), "AudioEffect");
	EXPECT_TRUE (p->isTypeOf ("Component"));
	EXPECT_EQ (p->getLatencySamples (), 0u);
	EXPECT_EQ (p->getTailSamples (), kInfiniteTail);
	// No flags are set, so the processor asks the host for no process context fields.
	EXPECT_EQ (p->getProcessContextRequirements (), 0u);
}

TEST_F (ProcessorTest, InitializeAddsOneStereoBusEachSide)
{
	expectOneStereoBus (*processor, kInput, STR16 ("AudioInput"));
	expectOneStereoBus (*processor, kOutput, STR16 ("AudioOutput"));
	EXPECT_EQ (arrangement (kInput), SpeakerArr::kStereo);
}

TEST_F (ProcessorTest, SecondInitializeIsRefusedAndAddsNoBus)
{
	EXPECT_EQ (processor->initialize (host->unknownCast ()), kResultFalse);
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 1);
	// Terminate has to remove the buses. If they stayed, the initialize below would add a second
	// pair and the one-bus checks would fail.
	ASSERT_EQ (processor->terminate (), kResultOk);
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 0);
	ASSERT_EQ (processor->initialize (host->unknownCast ()), kResultOk);
	expectOneStereoBus (*processor, kInput, STR16 ("AudioInput"));
	expectOneStereoBus (*processor, kOutput, STR16 ("AudioOutput"));
}

TEST (PlugProcessorNullContext, SecondInitializeIsRefusedAndLeavesTheEngineAlone)
{
	IPtr<PlugProcessor> p = owned (new PlugProcessor);
	ASSERT_EQ (p->initialize (nullptr), kResultOk);
	ASSERT_EQ (p->setActive (true), kResultOk);
	// Planted as a marker: an initialize that reset the engine would set the flag again, and the
	// check in the loop would catch it.
	p->firstRun = false; // as after the first fade-in
	const double lastDelayMs = p->lastDelayMs;

	// the base holds no host context, so only the processor can refuse these
	IPtr<TestHostContext> host = owned (new TestHostContext);
	for (FUnknown* context : {static_cast<FUnknown*> (nullptr), host->unknownCast ()})
	{
		EXPECT_EQ (p->initialize (context), kResultFalse);
		expectOneStereoBus (*p, kInput, STR16 ("AudioInput"));
		expectOneStereoBus (*p, kOutput, STR16 ("AudioOutput"));
		// The processor is still active here, so a refused call must leave its delay lines in
		// place.
		EXPECT_TRUE (p->linesAllocated ());
		EXPECT_FALSE (p->firstRun);
		EXPECT_EQ (p->lastDelayMs, lastDelayMs);
	}

	ASSERT_EQ (p->setActive (false), kResultOk);
	ASSERT_EQ (p->terminate (), kResultOk);
	ASSERT_EQ (p->initialize (nullptr), kResultOk);
	expectOneStereoBus (*p, kInput, STR16 ("AudioInput"));
	expectOneStereoBus (*p, kOutput, STR16 ("AudioOutput"));
	// After a proper shutdown the reset does happen, which shows that the marker checked in the
	// loop is able to change.
	EXPECT_TRUE (p->firstRun);
	p->terminate ();
}

// What counts is two channels on one bus each side, not the exact speakers: mono, three channels
// and none are refused, while the surround pair further down is accepted. Empty lists are accepted
// and change nothing.
TEST_F (ProcessorTest, ArrangementTable)
{
	const SpeakerArrangement stereo = SpeakerArr::kStereo;
	const SpeakerArrangement surroundPair = SpeakerArr::kStereoSurround;
	const SpeakerArrangement mono = SpeakerArr::kMono;
	const SpeakerArrangement three = SpeakerArr::k30Cine;
	const SpeakerArrangement none = 0;
	const struct
	{
		std::vector<SpeakerArrangement> ins, outs;
		tresult result;
	} cases[] = {
	    {{stereo}, {stereo}, kResultOk},
	    {{mono}, {stereo}, kResultFalse},
	    {{stereo}, {mono}, kResultFalse},
	    {{three}, {stereo}, kResultFalse},
	    {{stereo}, {three}, kResultFalse},
	    {{none}, {stereo}, kResultFalse},
	    {{stereo}, {none}, kResultFalse},
	    {{stereo, stereo}, {stereo}, kResultFalse},
	    {{stereo}, {stereo, stereo}, kResultFalse},
	    {{}, {}, kResultOk},
	};
	for (const auto& c : cases)
	{
		// The call takes non-const pointers, so each row is copied out of the const table first.
		auto ins = c.ins;
		auto outs = c.outs;
		EXPECT_EQ (processor->setBusArrangements (ins.data (), static_cast<int32> (ins.size ()), outs.data (),
		                                          static_cast<int32> (outs.size ())),
		           c.result);
		// Checked after refused rows too: a refusal must not leave one side changed.
		EXPECT_EQ (arrangement (kInput), stereo);
		EXPECT_EQ (arrangement (kOutput), stereo);
	}

	SpeakerArrangement ins[] = {surroundPair};
	SpeakerArrangement outs[] = {stereo};
	EXPECT_EQ (processor->setBusArrangements (ins, 1, outs, 1), kResultOk);
	// Now the input differs from the stereo it started with, so the last check of this test can
	// tell whether a refused call altered it.
	EXPECT_EQ (arrangement (kInput), surroundPair);
	EXPECT_EQ (processor->setBusArrangements (ins, -1, outs, 1), kInvalidArgument);

	// a negative count is the base's to refuse, unless the first arrangement is already wrong
	SpeakerArrangement monoIns[] = {mono};
	EXPECT_EQ (processor->setBusArrangements (monoIns, -1, outs, 1), kResultFalse);
	EXPECT_EQ (processor->setBusArrangements (outs, 1, monoIns, -1), kResultFalse);
	// A null list counts as a wrong first arrangement, so the answer is kResultFalse and not the
	// kInvalidArgument that a negative count alone gets.
	EXPECT_EQ (processor->setBusArrangements (nullptr, -1, outs, 1), kResultFalse);
	EXPECT_EQ (arrangement (kInput), surroundPair);
}

TEST_F (ProcessorTest, SampleSizes)
{
	const struct
	{
		// The two valid sizes are 0 and 1, so 2 and -1 are the nearest values outside on either
		// side.
		int32 size;
		tresult result;
	} cases[] = {{kSample32, kResultOk}, {kSample64, kResultOk}, {2, kResultFalse}, {-1, kResultFalse}};
	for (const auto& c : cases)
		EXPECT_EQ (processor->canProcessSampleSize (c.size), c.result) << c.size;
}

TEST_F (ProcessorTest, SetupTakesTheRateEvenWhenTheSampleSizeIsRefused)
{
	ProcessSetup setup {kRealtime, 2, 512, 48000.0};
	EXPECT_EQ (processor->setupProcessing (setup), kResultFalse);
	EXPECT_EQ (processor->sampleRate, 48000.0);
	setup.symbolicSampleSize = kSample64;
	// A different rate, so that the last check cannot pass on the 48000 kept from the refused
	// call.
	setup.sampleRate = 96000.0;
	EXPECT_EQ (processor->setupProcessing (setup), kResultOk);
	EXPECT_EQ (processor->sampleRate, 96000.0);
}

TEST_F (ProcessorTest, SetupTakesEveryFiniteRateAboveZero)
{
	const double inf = std::numeric_limits<double>::infinity ();
	// NaN needs its own row because it compares false with everything: a plain test for rate <= 0
	// would let it through. The rate stays at 44100, the value before any set-up.
	for (double rate : {0.0, -0.0, -44100.0, std::nan (""), inf, -inf})
	{
		ProcessSetup setup {kRealtime, kSample32, 512, rate};
		EXPECT_EQ (processor->setupProcessing (setup), kResultFalse) << rate;
		EXPECT_EQ (processor->sampleRate, 44100.0);
	}
	// From the smallest denormal to the largest double, the rate is kept exactly, neither rounded
	// nor clamped.
	for (double rate : {std::numeric_limits<double>::denorm_min (), 0.1, 1234.5678, 8000.0, 1234567.8, 1e10,
	                    std::numeric_limits<double>::max ()})
	{
		ProcessSetup setup {kRealtime, kSample32, 512, rate};
		EXPECT_EQ (processor->setupProcessing (setup), kResultOk) << rate;
		EXPECT_EQ (processor->sampleRate, rate);
	}
}

TEST_F (ProcessorTest, SetStateFailuresKeepParamsButRecompute)
{
	processor->params.depth = 0.0;
	const PlugState before = processor->params;
	// Recomputing from depth 0 gives 0.1 ms, so -1 can survive only if the call skipped the
	// recompute. It is planted again before the second failure, so that each call is tested by
	// itself.
	processor->depthMs = -1.0;
	EXPECT_EQ (processor->setState (nullptr), kResultFalse);
	EXPECT_EQ (processor->depthMs, 0.1);

	auto bytes = stateBytes ({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 1);
	// The seven doubles lie in bytes 8 to 63, so all of them are still whole here and only the
	// data after them is cut short. Even so, none may reach params.
	bytes.resize (67);
	ByteStream shortStream (bytes);
	processor->depthMs = -1.0;
	EXPECT_EQ (processor->setState (&shortStream), kResultFalse);
	EXPECT_EQ (processor->depthMs, 0.1);
	EXPECT_EQ (std::memcmp (&processor->params, &before, sizeof before), 0);
}

TEST_F (ProcessorTest, RestoredStateComesBackNormalised)
{
	// The last two values lie outside 0 to 1 and must come back unclamped. Only the other fields
	// are normalised: a bypass of 5 is written as 1, and 0x1234 as 0.
	const double values[7] = {0.1, 0.2, 0.3, 0.4, 0.5, 1.5, -0.25};
	ByteStream in (stateBytes (values, 5, 0x1234));
	ASSERT_EQ (processor->setState (&in), kResultOk);
	EXPECT_TRUE (processor->params.bypass);
	ByteStream out;
	ASSERT_EQ (processor->getState (&out), kResultOk);
	EXPECT_EQ (out.bytes (), stateBytes (values, 1, 0));
}

TEST_F (ProcessorTest, GetStatePassesOnARefusedWrite)
{
	ByteStream full ({}, 10);
	EXPECT_EQ (processor->getState (&full), kResultFalse);
	EXPECT_EQ (processor->getState (nullptr), kResultFalse);
}

TEST_F (ProcessorTest, DestructionWhileActiveFreesTheLines)
{
	// the leak checker of the sanitizer build catches a miss here
	ASSERT_EQ (processor->setActive (true), kResultOk);
	EXPECT_TRUE (processor->linesAllocated ());
	// The assignment lets go of the active processor without setActive (false) or terminate, so
	// its destructor has to free the lines. The new one is initialized to leave the fixture as it
	// began.
	processor = owned (new PlugProcessor);
	ASSERT_EQ (processor->initialize (host->unknownCast ()), kResultOk);
}
