/*
 * Runs the timer, the descriptor watch and the shared loop on a real polling loop that the test
 * owns. The timer and watch tests start something, give the loop some milliseconds and then look
 * at a counter. The loop's own counts of timers and handlers show whether stopping or destruction
 * has unregistered them.
 */
#include "host/pollrunloop.h"
#include "ui/lib/platform/linux/x11runloop.h"

#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace VSTGUI {
namespace X11 {
namespace {

using namespace std::chrono_literals;
using Tovrine::Host::PollRunLoop;

TEST (X11RunLoop, TimerTicksOnTheHostLoopUntilStopped)
{
	auto loop = Steinberg::owned (new PollRunLoop);
	Timer timer;
	int ticks = 0;
	EXPECT_FALSE (timer.start (nullptr, 16, [&] () { ++ticks; }));
	EXPECT_FALSE (timer.start (loop, 0, [&] () { ++ticks; }));
	ASSERT_TRUE (timer.start (loop, 16, [&] () { ++ticks; }));
	EXPECT_TRUE (timer.isRunning ());
	EXPECT_EQ (loop->timerCount (), 1u);
	loop->runFor (100ms);
	// About six ticks of 16 ms fit into 100 ms; asking for three leaves room for a busy machine.
	EXPECT_GE (ticks, 3);
	timer.stop ();
	EXPECT_FALSE (timer.isRunning ());
	EXPECT_EQ (loop->timerCount (), 0u);
	int before = ticks;
	loop->runFor (40ms);
	EXPECT_EQ (ticks, before);
}

TEST (X11RunLoop, TimerMayBeDestroyedFromItsOwnCallback)
{
	// the ramp timer of a slider ends itself this way
	auto loop = Steinberg::owned (new PollRunLoop);
	auto timer = std::make_unique<Timer> ();
	int ticks = 0;
	ASSERT_TRUE (timer->start (loop, 5, [&] () {
		++ticks;
		// Destroys the timer while its callback still runs. Nothing captured is used after this.
		timer.reset ();
	}));
	loop->runFor (40ms);
	EXPECT_EQ (ticks, 1);
	EXPECT_EQ (loop->timerCount (), 0u);
}

TEST (X11RunLoop, WatchCallsBackWhileTheDescriptorIsReadable)
{
	int fds[2];
	ASSERT_EQ (pipe (fds), 0);
	auto loop = Steinberg::owned (new PollRunLoop);
	int calls = 0;
	{
		FdWatch watch;
		ASSERT_TRUE (watch.start (loop, fds[0], [&] () {
			char byte;
			// Takes one of the two bytes per call, so the descriptor stays readable after the
			// first call and the loop has to call again.
			EXPECT_EQ (read (fds[0], &byte, 1), 1);
			++calls;
		}));
		EXPECT_FALSE (FdWatch ().start (loop, -1, [] () {}));
		ASSERT_EQ (write (fds[1], "ab", 2), 2);
		loop->runFor (30ms);
		EXPECT_EQ (calls, 2);
		EXPECT_EQ (loop->eventHandlerCount (), 1u);
	}
	EXPECT_EQ (loop->eventHandlerCount (), 0u);
	close (fds[0]);
	close (fds[1]);
}

TEST (X11RunLoop, SharedLoopIsKeptUntilTheLastExit)
{
	auto first = Steinberg::owned (new PollRunLoop);
	auto second = Steinberg::owned (new PollRunLoop);
	EXPECT_EQ (RunLoop::get (), nullptr);
	RunLoop::init (first);
	// Counts a second user but keeps the first loop, so two exits are needed before get returns
	// null.
	RunLoop::init (second);
	EXPECT_EQ (RunLoop::get (), first.get ());
	RunLoop::exit ();
	EXPECT_EQ (RunLoop::get (), first.get ());
	RunLoop::exit ();
	EXPECT_EQ (RunLoop::get (), nullptr);
	RunLoop::exit (); // one exit too many changes nothing
	RunLoop::init (second);
	EXPECT_EQ (RunLoop::get (), second.get ());
	RunLoop::exit ();
}

} // namespace
} // namespace X11
} // namespace VSTGUI
