/*
 * Keeps a list of running timers with their due times and fires them as virtual time is moved
 * forward. Timers enter and leave the list through timerStarted and timerStopped, also from inside
 * a firing callback.
 */
#include "ui/lib/platform/manualtimerclock.h"

#include <algorithm>

namespace VSTGUI {

ManualTimerClock& ManualTimerClock::instance ()
{
	static ManualTimerClock clock;
	return clock;
}

void ManualTimerClock::advance (uint32 ms)
{
	// With a 30 ms timer started at 0, advance (100) fires at 30, 60 and 90 and leaves the time at
	// 100.
	const uint64_t target = time + ms;
	while (true)
	{
		auto next = std::min_element (entries.begin (), entries.end (),
		                              [] (const Entry& a, const Entry& b) { return a.due < b.due; });
		if (next == entries.end () || next->due > target)
			break;
		time = next->due;
		// Rescheduled before firing, because the callback may change entries and invalidate next.
		// The minimum step of 1 keeps a zero fire time from looping forever.
		next->due += std::max<uint32> (1, next->timer->getFireTime ());
		// may stop or destroy any timer, this one included
		next->timer->fire ();
	}
	time = target;
}

void ManualTimerClock::timerStarted (CVSTGUITimer* timer)
{
	entries.push_back ({timer, time + std::max<uint32> (1, timer->getFireTime ())});
}

void ManualTimerClock::timerStopped (CVSTGUITimer* timer)
{
	entries.erase (
	    std::remove_if (entries.begin (), entries.end (), [&] (const Entry& e) { return e.timer == timer; }),
	    entries.end ());
}

} // namespace VSTGUI
