/*
 * Runs an event loop over file descriptors and timers. Registration fills two lists whose counted
 * references keep a handler alive until it is unregistered. Each round sleeps in poll until a
 * descriptor is ready, a timer falls due or the deadline comes, then serves the descriptors first
 * and the timers after them. Nothing here locks, so registering and running belong on one thread.
 */
#include "pollrunloop.h"

#include <algorithm>
#include <poll.h>

namespace Tovrine {
namespace Host {

using namespace Steinberg;

tresult PLUGIN_API PollRunLoop::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
	// A handler may watch several descriptors, but each pair of handler and descriptor is held
	// only once.
	if (!handler || fd < 0 || isRegistered (handler, fd))
		return kInvalidArgument;
	handlers.push_back ({handler, fd});
	return kResultOk;
}

tresult PLUGIN_API PollRunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
	// Drops the handler with all the descriptors it watches.
	auto end = std::remove_if (handlers.begin (), handlers.end (),
	                           [handler] (const Watch& w) { return w.handler == handler; });
	if (end == handlers.end ())
		return kInvalidArgument;
	handlers.erase (end, handlers.end ());
	return kResultOk;
}

tresult PLUGIN_API PollRunLoop::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
	// An interval of zero would be due in every round and keep the loop from sleeping.
	if (!handler || milliseconds == 0 || isRegistered (handler))
		return kInvalidArgument;
	auto interval = std::chrono::milliseconds (milliseconds);
	timers.push_back ({handler, interval, Clock::now () + interval});
	return kResultOk;
}

tresult PLUGIN_API PollRunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
	auto end = std::remove_if (timers.begin (), timers.end (),
	                           [handler] (const TimerEntry& t) { return t.handler == handler; });
	if (end == timers.end ())
		return kInvalidArgument;
	timers.erase (end, timers.end ());
	return kResultOk;
}

bool PollRunLoop::isRegistered (Linux::IEventHandler* handler, int fd) const
{
	return std::any_of (handlers.begin (), handlers.end (),
	                    [&] (const Watch& w) { return w.handler == handler && w.fd == fd; });
}

bool PollRunLoop::isRegistered (Linux::ITimerHandler* handler) const
{
	return std::any_of (timers.begin (), timers.end (),
	                    [handler] (const TimerEntry& t) { return t.handler == handler; });
}

int PollRunLoop::runOnce (Clock::time_point deadline)
{
	auto wakeUp = deadline;
	for (const auto& timer : timers)
		wakeUp = std::min (wakeUp, timer.due);
	// an hour at most, so that a far deadline does not overflow poll's timeout
	auto wait = std::chrono::ceil<std::chrono::milliseconds> (wakeUp - Clock::now ()).count ();
	// Rounding up turns a remaining 0.4 ms into 1 ms; rounded down to 0, the loop would spin until
	// the time came. A moment already past gives a negative wait, raised to 0 because poll takes a
	// negative timeout as endless.
	wait = std::clamp<decltype (wait)> (wait, 0, 3600 * 1000);

	// the lists may change while handlers run, so work on copies and check before each call
	std::vector<Watch> watched = handlers;
	std::vector<pollfd> fds;
	for (const auto& w : watched)
		fds.push_back ({w.fd, POLLIN, 0});
	// Gives 0 on a timeout and -1 on an error such as an interrupting signal. Both skip the
	// descriptors, but the timers are still run.
	int ready = poll (fds.data (), fds.size (), int (wait));
	int called = 0;
	for (size_t i = 0; ready > 0 && i < fds.size (); ++i)
	{
		if (fds[i].revents & POLLNVAL)
		{
			// a closed descriptor would wake us forever
			unregisterEventHandler (watched[i].handler);
			continue;
		}
		// poll reports POLLHUP and POLLERR without being asked; passing them on lets the handler
		// notice the end of its descriptor.
		if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) && isRegistered (watched[i].handler, watched[i].fd))
		{
			watched[i].handler->onFDIsSet (watched[i].fd);
			++called;
		}
	}
	runDueTimers ();
	return called;
}

void PollRunLoop::runDueTimers ()
{
	auto now = Clock::now ();
	// Holds references of its own, so a handler unregistered by an earlier one still exists when
	// it is checked below.
	std::vector<IPtr<Linux::ITimerHandler>> due;
	for (auto& timer : timers)
	{
		if (timer.due > now)
			continue;
		due.push_back (timer.handler);
		// a late loop skips the ticks it missed instead of firing them in a burst
		timer.due += timer.interval;
		// With an interval of 10 ms and a tick due at 100, a round at 104 sets the next to 110,
		// keeping the rhythm. A round at 135 finds 110 already past and sets 145.
		if (timer.due <= now)
			timer.due = now + timer.interval;
	}
	for (auto& handler : due)
	{
		if (isRegistered (handler))
			handler->onTimer ();
	}
}

void PollRunLoop::runUntil (Clock::time_point deadline)
{
	// A stop () from before this call is forgotten; one made by a handler takes effect once the
	// current round is finished.
	stopped = false;
	while (!stopped && Clock::now () < deadline)
		runOnce (deadline);
}

} // namespace Host
} // namespace Tovrine
