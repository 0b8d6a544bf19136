#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include <chrono>
#include <vector>

namespace Tovrine {
namespace Host {

// The host's main loop: waits in poll() for registered descriptors and the next due timer,
// and calls their handlers. It never spins: with nothing due it sleeps until the deadline.
// Handlers may register and unregister (themselves too) from inside their calls.
class PollRunLoop : public Steinberg::FObject, public Steinberg::Linux::IRunLoop
{
public:
	using Clock = std::chrono::steady_clock;

	Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
	                                                    Steinberg::Linux::FileDescriptor fd) override;
	Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
	Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
	                                             Steinberg::Linux::TimerInterval milliseconds) override;
	Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

	// one round: waits at most until the deadline, then runs what is ready and due; answers
	// how many descriptor handlers it called
	int runOnce (Clock::time_point deadline);
	// rounds until stop () or the deadline
	void runUntil (Clock::time_point deadline);
	void runFor (std::chrono::milliseconds duration) { runUntil (Clock::now () + duration); }
	void stop () { stopped = true; }

	size_t eventHandlerCount () const { return handlers.size (); }
	size_t timerCount () const { return timers.size (); }

	OBJ_METHODS (PollRunLoop, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Linux::IRunLoop)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	struct Watch
	{
		Steinberg::IPtr<Steinberg::Linux::IEventHandler> handler;
		int fd;
	};
	struct TimerEntry
	{
		Steinberg::IPtr<Steinberg::Linux::ITimerHandler> handler;
		Clock::duration interval;
		Clock::time_point due;
	};
	bool isRegistered (Steinberg::Linux::IEventHandler* handler, int fd) const;
	bool isRegistered (Steinberg::Linux::ITimerHandler* handler) const;
	void runDueTimers ();

	std::vector<Watch> handlers;
	std::vector<TimerEntry> timers;
	bool stopped {false};
};

} // namespace Host
} // namespace Tovrine
