/*
 * Checks that processing makes no heap calls and that activation copes with failing allocations.
 * The global operators new and delete are replaced by versions that pass through allocate and
 * release, which count calls and can be told to fail. The tests steer them through the atomics
 * below, which act on the whole program, so a limit or countdown must be reset before ordinary
 * code runs again.
 */
#include "tests/processor/blocks.h"

#include "module/plugids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ActiveProcessor;
using Tovrine::Test::StereoBlock;
using Tovrine::Test::TestChanges;
using Tovrine::Test::TestQueue;

// This executable replaces the global allocation functions to count what happens
// while `counting` is set, and to fail allocations as a machine out of memory would.
namespace {

std::atomic<bool> counting {false};
std::atomic<int> heapCalls {0};
// the allocation that fails: 0 the next one, 1 the one after, -1 none
std::atomic<int> failingAllocation {-1};
// allocations of more bytes than this fail
std::atomic<std::size_t> largestAllocation {SIZE_MAX};

// Counts first, so an allocation that then fails is counted too. An alignment of 0 means plain
// malloc.
void* allocate (std::size_t n, std::size_t alignment = 0)
{
	if (counting.load (std::memory_order_relaxed))
		heapCalls.fetch_add (1, std::memory_order_relaxed);
	const int failing = failingAllocation.load (std::memory_order_relaxed);
	// Counts down once per allocation: from 1, the first call succeeds and leaves 0, the second
	// throws and leaves -1, which ends the failing.
	if (failing >= 0)
		failingAllocation.store (failing - 1, std::memory_order_relaxed);
	if (failing == 0 || n > largestAllocation.load (std::memory_order_relaxed))
		throw std::bad_alloc ();
	// operator new must return a non-null pointer even for a size of 0.
	n = n ? n : 1;
	// aligned_alloc wants a multiple of the alignment, so the size is rounded up: 100 bytes at
	// alignment 64 become 128.
	void* p =
	    alignment ? std::aligned_alloc (alignment, (n + alignment - 1) / alignment * alignment) : std::malloc (n);
	if (!p)
		throw std::bad_alloc ();
	return p;
}

// free takes memory from both malloc and aligned_alloc, so one function serves all the delete
// operators. Deleting null is not counted.
void release (void* p) noexcept
{
	if (p && counting.load (std::memory_order_relaxed))
		heapCalls.fetch_add (1, std::memory_order_relaxed);
	std::free (p);
}

} // namespace

void* operator new (std::size_t n) { return allocate (n); }
void* operator new[] (std::size_t n) { return allocate (n); }
void* operator new (std::size_t n, std::align_val_t a) { return allocate (n, static_cast<std::size_t> (a)); }
void* operator new[] (std::size_t n, std::align_val_t a) { return allocate (n, static_cast<std::size_t> (a)); }
// This form may not throw, so a failure, real or simulated, becomes a null pointer.
void* operator new (std::size_t n, const std::nothrow_t&) noexcept
{
	try
	{
		return allocate (n);
	}
	catch (...)
	{
		return nullptr;
	}
}
void* operator new[] (std::size_t n, const std::nothrow_t& t) noexcept { return operator new (n, t); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }

namespace {

// Counting is on for the process call alone; attaching the changes and reading the result stay
// outside.
template <typename Sample>
int heapCallsInProcess (PlugProcessor& p, StereoBlock<Sample>& block, TestChanges* changes)
{
	block.data.inputParameterChanges = changes;
	heapCalls = 0;
	counting = true;
	p.process (block.data);
	counting = false;
	return heapCalls.load ();
}

} // namespace

// Drives 1200 blocks through parameter changes, bypass switching and a restored state, so that the
// rarer paths of process are counted as well.
TEST (Allocation, NoneInsideProcess)
{
	// Proves first that the replaced operators are in use: one new and one delete make 2.
	counting = true;
	delete new int (1);
	counting = false;
	ASSERT_EQ (heapCalls.load (), 2) << "the counter counts";

	ActiveProcessor p (48000.0);
	StereoBlock<Sample32> block32 (512);
	// In place, with output over input, while the 32-bit block has separate buffers.
	StereoBlock<Sample64> block64 (512, true);
	TestChanges delayChange ({TestQueue (kDelayId, {0.2, 0.8})});
	TestChanges bypassOn ({TestQueue (kBypassId, {1.0}), TestQueue (kMixId, {0.3})});
	TestChanges bypassOff ({TestQueue (kBypassId, {0.0}), TestQueue (kRateId, {0.9})});
	TestChanges everything ({TestQueue (kLevelId, {0.6}), TestQueue (kDepthId, {0.4}),
	                         TestQueue (kDegreeId, {0.0}), TestQueue (kFeedbackId, {1.0}), TestQueue (42, {1.0})});
	const double restored[7] = {0.7, 0.1, 0.5, 0.5, 0.5, 0.5, 0.5};

	int inProcess = 0;
	for (int n = 0; n < 1200; ++n)
	{
		// The first matching case wins: blocks 0 and 97 switch bypass on, 5 and 102 switch it off,
		// and other multiples of 13, such as 13 and 26, get everything.
		TestChanges* changes = nullptr;
		if (n == 100 || n == 700)
			changes = &delayChange; // each cycle clears the echo lines 60 ms later
		else if (n % 97 == 0)
			changes = &bypassOn;
		else if (n % 97 == 5)
			changes = &bypassOff;
		else if (n % 13 == 0)
			changes = &everything;
		if (n == 400)
			p.restore (restored); // taken by the next process call
		// Odd blocks run in 32 bits and even ones in 64, on the same processor.
		inProcess += n % 2 ? heapCallsInProcess (*p, block32, changes) : heapCallsInProcess (*p, block64, changes);
	}
	// 60 ms at 48 kHz are 2880 samples, under six blocks of 512, so the change from block 700 is
	// long finished.
	EXPECT_FALSE (p->delayChangePending);
	EXPECT_EQ (inProcess, 0);
}

namespace {

// A failed activation must not keep some of its lines: all four have to be empty.
void expectNoLines (PlugProcessor& p)
{
	EXPECT_FALSE (p.linesAllocated ());
	for (int c = 0; c < 2; ++c)
	{
		EXPECT_TRUE (p.fixedLine[c].empty ());
		EXPECT_TRUE (p.echoLine[c].empty ());
	}
}

// a block of noise passes unchanged, as through an inactive engine
void expectPassThrough (PlugProcessor& p)
{
	StereoBlock<Sample32> block (256);
	for (int c = 0; c < 2; ++c)
	{
		// The channel number is the seed, so the two channels differ and a swap would show.
		const auto in = Tovrine::Test::noise (256, static_cast<uint32_t> (c));
		std::copy (in.begin (), in.end (), block.in[c].begin ());
	}
	ASSERT_EQ (p.process (block.data), kResultOk);
	for (int c = 0; c < 2; ++c)
		EXPECT_EQ (block.out[c], block.in[c]);
}

} // namespace

TEST (Allocation, ActivationWithoutMemoryKeepsNoLineAndPassesAudioThrough)
{
	ActiveProcessor p (48000.0);
	// each of the four lines in turn fails, on a processor that was active
	for (int failing = 0; failing < 4; ++failing)
	{
		// With 2, for example, two lines are allocated before the third fails, and activation has
		// to give those two up again.
		failingAllocation = failing;
		EXPECT_EQ (p->setActive (true), kOutOfMemory) << failing;
		// A countdown that has struck is at -1 already. The reset matters if activation made fewer
		// allocations than expected, as the checks below allocate too.
		failingAllocation = -1;
		expectNoLines (*p);
		expectPassThrough (*p);
		ASSERT_EQ (p->setActive (true), kResultOk);
		EXPECT_TRUE (p->linesAllocated ());
	}
	ASSERT_EQ (p->setActive (false), kResultOk);
}

TEST (Allocation, HugeRateWithoutMemoryIsOutOfMemory)
{
	// lines of 16 GB each, on a machine that has no such allocation to give
	largestAllocation = std::size_t (1) << 30;
	// The constructor activates the processor too and ignores the result, so the limit must be in
	// place before it; the explicit call then shows the code returned.
	ActiveProcessor p (1e9);
	EXPECT_EQ (p->setActive (true), kOutOfMemory);
	// Lifted before the checks, which allocate memory of their own.
	largestAllocation = SIZE_MAX;
	expectNoLines (*p);
	expectPassThrough (*p);
}
