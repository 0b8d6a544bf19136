#include "tests/processor/blocks.h"

#include "module/plugids.h"
#include "tests/support/teststreams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ActiveProcessor;
using Tovrine::Test::ByteStream;
using Tovrine::Test::doubleAt;
using Tovrine::Test::StereoBlock;
using Tovrine::Test::TestChanges;
using Tovrine::Test::TestQueue;

// setState and getState on the main thread against process with parameter changes on
// the audio thread. Every record either side makes holds one value in all seven fields
// (below 0.5 from setState, from 0.5 up from process), so a torn record shows as
// unequal fields. Built under ThreadSanitizer too, where any data race fails the run.
TEST (HandOverStress, StateCallsAgainstProcess)
{
	// uniform from the start: the audio thread's first block may run before any restore
	const double uniform[7] = {};
	ActiveProcessor p (48000.0, uniform);
	std::atomic<bool> stop {false};
	std::atomic<int> blocks {0};

	std::thread audio ([&] {
		StereoBlock<Sample32> block (64);
		std::vector<TestChanges> changes;
		for (int k = 0; k < 16; ++k)
		{
			const double v = 0.5 + k / 32.0;
			std::vector<TestQueue> queues;
			for (ParamID id = kLevelId; id <= kMixId; ++id)
				queues.emplace_back (id, std::vector<ParamValue> {0.0, v});
			queues.emplace_back (kBypassId, std::vector<ParamValue> {k % 3 == 0 ? 1.0 : 0.0});
			changes.emplace_back (std::move (queues));
		}
		int n = 0;
		while (!stop.load (std::memory_order_relaxed))
		{
			// every other block brings changes, so that restored records also reach the engine
			block.data.inputParameterChanges = n % 2 ? &changes[static_cast<size_t> (n / 2 % 16)] : nullptr;
			p->process (block.data);
			const PlugState& s = p->params;
			ASSERT_TRUE (s.level == s.delay && s.delay == s.depth && s.depth == s.degree && s.degree == s.rate &&
			             s.rate == s.feedback && s.feedback == s.mix);
			++n;
			blocks.store (n, std::memory_order_relaxed);
		}
	});

	int calls = 0;
	const auto mainThread = [&] {
		const auto end = std::chrono::steady_clock::now () + std::chrono::seconds (2);
		while (std::chrono::steady_clock::now () < end)
		{
			const double a = (calls % 16) / 32.0;
			const double values[7] = {a, a, a, a, a, a, a};
			ASSERT_EQ (p.restore (values, calls % 2), kResultOk);

			ByteStream out;
			ASSERT_EQ (p->getState (&out), kResultOk);
			const double first = doubleAt (out.bytes (), 8);
			for (size_t f = 1; f < 7; ++f)
				ASSERT_EQ (doubleAt (out.bytes (), 8 + 8 * f), first) << "torn record";
			ASSERT_TRUE (first == a || first >= 0.5) << first;
			++calls;
		}
	};
	mainThread ();
	stop = true;
	audio.join ();
	EXPECT_GT (blocks.load (), 100);
	EXPECT_GT (calls, 100);
}
