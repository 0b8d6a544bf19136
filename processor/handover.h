#pragma once

#include <atomic>
#include <cstdint>

namespace Steinberg {
namespace Vst {

// Hands the latest value from one writer thread to one reader thread without locks,
// waits or allocation (a triple buffer): the writer fills its own slot and swaps it
// into the middle; the reader swaps the middle out when it is fresh. Neither side ever
// sees a slot the other is touching, so no value arrives torn; older values that the
// reader never took are simply replaced.
template <typename T>
class LatestValue
{
public:
	// writer thread only
	void publish (const T& value)
	{
		slots[back] = value;
		back = middle.exchange (back | kFresh, std::memory_order_acq_rel) & kIndex;
	}

	// reader thread only: true, with the value, when one arrived since the last take
	bool take (T& value)
	{
		if (!(middle.load (std::memory_order_acquire) & kFresh))
			return false;
		front = middle.exchange (front, std::memory_order_acq_rel) & kIndex;
		value = slots[front];
		return true;
	}

	// only while neither thread uses it: empties the hand-over
	void clear ()
	{
		back = 0;
		middle.store (1, std::memory_order_relaxed);
		front = 2;
	}

private:
	static constexpr uint32_t kIndex = 3;
	static constexpr uint32_t kFresh = 4;

	T slots[3] {};
	uint32_t back = 0;
	std::atomic<uint32_t> middle {1};
	uint32_t front = 2;
};

} // namespace Vst
} // namespace Steinberg
