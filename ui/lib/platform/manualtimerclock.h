#pragma once

#include "ui/lib/cvstguitimer.h"

#include <cstdint>
#include <vector>

namespace VSTGUI {

// a clock that moves only when told: tests drive timers with it, and until a
// platform run loop takes over it is the default driver
class ManualTimerClock : public ITimerDriver
{
public:
	static ManualTimerClock& instance ();

	// fires every timer that falls due within the next ms milliseconds, in order of time
	void advance (uint32 ms);
	uint64_t now () const { return time; }
	size_t runningTimers () const { return entries.size (); }

	void timerStarted (CVSTGUITimer* timer) override;
	void timerStopped (CVSTGUITimer* timer) override;

private:
	struct Entry
	{
		CVSTGUITimer* timer;
		uint64_t due;
	};
	std::vector<Entry> entries;
	uint64_t time {0};
};

} // namespace VSTGUI
