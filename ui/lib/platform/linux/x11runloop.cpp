#include "x11runloop.h"

#include "base/source/fobject.h"

namespace VSTGUI {
namespace X11 {

namespace {
Steinberg::IPtr<IRunLoop> sharedLoop;
int sharedCount = 0;
} // namespace

void RunLoop::init (IRunLoop* loop)
{
	if (sharedCount++ == 0)
		sharedLoop = loop;
}

void RunLoop::exit ()
{
	if (sharedCount > 0 && --sharedCount == 0)
		sharedLoop = nullptr;
}

IRunLoop* RunLoop::get ()
{
	return sharedLoop;
}

// The host may hold a reference to a handler after we unregister it, so the callback is
// cleared on stop and the handler keeps itself alive while its callback runs.
class Timer::Handler : public Steinberg::FObject, public Steinberg::Linux::ITimerHandler
{
public:
	explicit Handler (Callback callback) : callback (std::move (callback)) {}

	// on the main thread, from the host's run loop
	void PLUGIN_API onTimer () override
	{
		if (!active)
			return;
		Steinberg::IPtr<Handler> keep (this);
		callback ();
	}

	bool active {true};
	Callback callback;

	OBJ_METHODS (Handler, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Linux::ITimerHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

bool Timer::start (IRunLoop* newLoop, uint32_t milliseconds, Callback callback)
{
	stop ();
	if (!newLoop || !callback)
		return false;
	auto* created = new Handler (std::move (callback));
	if (newLoop->registerTimer (created, milliseconds) != Steinberg::kResultOk)
	{
		created->release ();
		return false;
	}
	loop = newLoop;
	handler = created;
	return true;
}

void Timer::stop ()
{
	if (!handler)
		return;
	handler->active = false;
	loop->unregisterTimer (handler);
	handler->release ();
	handler = nullptr;
	loop = nullptr;
}

class FdWatch::Handler : public Steinberg::FObject, public Steinberg::Linux::IEventHandler
{
public:
	explicit Handler (Callback callback) : callback (std::move (callback)) {}

	// on the main thread, from the host's run loop, when the descriptor is readable
	void PLUGIN_API onFDIsSet (Steinberg::Linux::FileDescriptor) override
	{
		if (!active)
			return;
		Steinberg::IPtr<Handler> keep (this);
		callback ();
	}

	bool active {true};
	Callback callback;

	OBJ_METHODS (Handler, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Linux::IEventHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

bool FdWatch::start (IRunLoop* newLoop, int fd, Callback callback)
{
	stop ();
	if (!newLoop || !callback || fd < 0)
		return false;
	auto* created = new Handler (std::move (callback));
	if (newLoop->registerEventHandler (created, fd) != Steinberg::kResultOk)
	{
		created->release ();
		return false;
	}
	loop = newLoop;
	handler = created;
	return true;
}

void FdWatch::stop ()
{
	if (!handler)
		return;
	handler->active = false;
	loop->unregisterEventHandler (handler);
	handler->release ();
	handler = nullptr;
	loop = nullptr;
}

} // namespace X11
} // namespace VSTGUI
