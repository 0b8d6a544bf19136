#pragma once

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include <cstdint>
#include <functional>

namespace VSTGUI {
namespace X11 {

using Steinberg::Linux::IRunLoop;

// The host's run loop for the process's timers, set while an editor is attached. Counted:
// every init needs its exit, and the first loop given stays until the last exit.
// Main thread only.
class RunLoop
{
public:
	static void init (IRunLoop* loop);
	static void exit ();
	static IRunLoop* get ();
};

class CallbackHandler;

// A repeating timer registered with a host run loop. Stopping it, or destroying it, from
// inside its own callback is safe: the handler outlives the call.
class Timer
{
public:
	using Callback = std::function<void ()>;

	Timer () = default;
	~Timer () { stop (); }
	Timer (const Timer&) = delete;
	Timer& operator= (const Timer&) = delete;

	// false when there is no loop or the loop refuses the timer
	bool start (IRunLoop* loop, uint32_t milliseconds, Callback callback);
	void stop ();
	bool isRunning () const { return handler != nullptr; }

private:
	Steinberg::IPtr<IRunLoop> loop;
	CallbackHandler* handler {nullptr};
};

// Calls back whenever a file descriptor is readable, through a host run loop; safe to stop
// from inside the callback like the timer.
class FdWatch
{
public:
	using Callback = std::function<void ()>;

	FdWatch () = default;
	~FdWatch () { stop (); }
	FdWatch (const FdWatch&) = delete;
	FdWatch& operator= (const FdWatch&) = delete;

	bool start (IRunLoop* loop, int fd, Callback callback);
	void stop ();
	bool isRunning () const { return handler != nullptr; }

private:
	Steinberg::IPtr<IRunLoop> loop;
	CallbackHandler* handler {nullptr};
};

} // namespace X11
} // namespace VSTGUI
