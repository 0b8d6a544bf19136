/*
 * Runs the host's poll-based loop for short, real stretches of time and checks when it calls timer
 * and descriptor handlers. Two small reference-counted handlers pass each call on to a function
 * the test sets, so a test can count calls, stop the loop or unregister handlers from inside a
 * call. The time limits are wide on purpose, and each test has a loop of its own.
 */
#include "host/pollrunloop.h"

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Tovrine {
namespace Host {
namespace {

using namespace Steinberg;
using namespace std::chrono_literals;

// An FObject starts with one reference, which owned() takes over; a test that uses plain new has
// to release it itself.
class FunctionTimer : public FObject, public Linux::ITimerHandler
{
public:
	std::function<void ()> onTick;
	int ticks {0};
	void PLUGIN_API onTimer () override
	{
		// Counted before the callback, and no member is touched after it, because onTick may
		// unregister this very timer.
		++ticks;
		if (onTick)
			onTick ();
	}
	OBJ_METHODS (FunctionTimer, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Linux::ITimerHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

class FunctionHandler : public FObject, public Linux::IEventHandler
{
public:
	std::function<void (int)> onReady;
	// onReady is called without a check, so it has to be set before the descriptor can become
	// ready.
	void PLUGIN_API onFDIsSet (Linux::FileDescriptor fd) override { onReady (fd); }
	OBJ_METHODS (FunctionHandler, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Linux::IEventHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

TEST (PollRunLoop, TimersFireAtTheirIntervalUntilUnregistered)
{
	auto loop = owned (new PollRunLoop);
	auto fast = owned (new FunctionTimer);
	auto slow = owned (new FunctionTimer);
	ASSERT_EQ (loop->registerTimer (fast, 10), kResultOk);
	ASSERT_EQ (loop->registerTimer (slow, 50), kResultOk);
	// In 125 ms at most 12 ticks of 10 ms and 2 of 50 ms fit, which gives the upper bounds below.
	loop->runFor (125ms);
	// generous bounds: a loaded machine delays ticks, and late ticks are skipped, not bunched
	EXPECT_GE (fast->ticks, 5);
	EXPECT_LE (fast->ticks, 12);
	EXPECT_GE (slow->ticks, 1);
	EXPECT_LE (slow->ticks, 2);

	EXPECT_EQ (loop->unregisterTimer (fast), kResultOk);
	int before = fast->ticks;
	// Long enough for about three more ticks, had the timer stayed registered.
	loop->runFor (30ms);
	EXPECT_EQ (fast->ticks, before);
	EXPECT_EQ (loop->timerCount (), 1u);
}

TEST (PollRunLoop, RefusesBadRegistrations)
{
	auto loop = owned (new PollRunLoop);
	auto timer = owned (new FunctionTimer);
	auto handler = owned (new FunctionHandler);
	EXPECT_EQ (loop->registerTimer (nullptr, 10), kInvalidArgument);
	EXPECT_EQ (loop->registerTimer (timer, 0), kInvalidArgument);
	EXPECT_EQ (loop->registerTimer (timer, 10), kResultOk);
	// The same handler a second time is refused, so one unregister is enough to remove it.
	EXPECT_EQ (loop->registerTimer (timer, 10), kInvalidArgument);
	EXPECT_EQ (loop->registerEventHandler (nullptr, 0), kInvalidArgument);
	EXPECT_EQ (loop->registerEventHandler (handler, -1), kInvalidArgument);
	EXPECT_EQ (loop->unregisterEventHandler (handler), kInvalidArgument);
	EXPECT_EQ (loop->unregisterTimer (timer), kResultOk);
	EXPECT_EQ (loop->unregisterTimer (timer), kInvalidArgument);
}

TEST (PollRunLoop, HandlerMayDropItselfAndOthersFromItsOwnCall)
{
	auto loop = owned (new PollRunLoop);
	// the loop holds the only references, so unregistering destroys the handlers
	auto* self = new FunctionTimer;
	auto* other = new FunctionTimer;
	int otherTicks = 0;
	other->onTick = [&] () { ++otherTicks; };
	// Both timers have the same interval and self was registered first, so other can be due in the
	// pass that removes it. It must not be called any more.
	self->onTick = [&] () {
		loop->unregisterTimer (other);
		loop->unregisterTimer (self);
	};
	loop->registerTimer (self, 5);
	loop->registerTimer (other, 5);
	self->release ();
	other->release ();
	loop->runFor (40ms);
	EXPECT_EQ (loop->timerCount (), 0u);
	EXPECT_EQ (otherTicks, 0);
}

TEST (PollRunLoop, CallsHandlersOfReadableDescriptorsAndStopsOnRequest)
{
	int fds[2];
	ASSERT_EQ (pipe (fds), 0);
	auto loop = owned (new PollRunLoop);
	auto handler = owned (new FunctionHandler);
	int calls = 0;
	handler->onReady = [&] (int fd) {
		char byte;
		// Takes the byte out of the pipe; left there, it would keep the descriptor readable.
		EXPECT_EQ (read (fd, &byte, 1), 1);
		++calls;
		loop->stop ();
	};
	ASSERT_EQ (loop->registerEventHandler (handler, fds[0]), kResultOk);

	auto start = PollRunLoop::Clock::now ();
	loop->runFor (30ms); // nothing readable: it sleeps to the deadline
	EXPECT_EQ (calls, 0);
	EXPECT_GE (PollRunLoop::Clock::now () - start, 30ms);

	ASSERT_EQ (write (fds[1], "x", 1), 1);
	loop->runFor (10s);
	EXPECT_EQ (calls, 1);
	// Measured from before the first run. Staying far below 10 s shows that stop() ended the
	// second run, not its deadline.
	EXPECT_LT (PollRunLoop::Clock::now () - start, 5s);

	EXPECT_EQ (loop->unregisterEventHandler (handler), kResultOk);
	close (fds[0]);
	close (fds[1]);
}

TEST (PollRunLoop, DropsAHandlerWhoseDescriptorWasClosed)
{
	int fds[2];
	ASSERT_EQ (pipe (fds), 0);
	// Closed before registering: the number is still not negative, so only running the loop can
	// show that it is dead.
	close (fds[0]);
	close (fds[1]);
	auto loop = owned (new PollRunLoop);
	auto handler = owned (new FunctionHandler);
	handler->onReady = [] (int) { FAIL () << "a closed descriptor is never ready"; };
	loop->registerEventHandler (handler, fds[0]);
	loop->runFor (10ms);
	EXPECT_EQ (loop->eventHandlerCount (), 0u);
}

} // namespace
} // namespace Host
} // namespace Tovrine
