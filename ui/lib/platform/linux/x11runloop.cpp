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

IRunLoop* RunLoop::get () { return sharedLoop; }

// The host may hold a reference to a handler after we unregister it, so a stopped handler
// goes quiet, and a running callback keeps its handler alive until it returns.
class CallbackHandler : public Steinberg::FObject,
                        public Steinberg::Linux::ITimerHandler,
                        public Steinberg::Linux::IEventHandler
{
public:
	explicit CallbackHandler (std::function<void ()> callback) : callback (std::move (callback)) {}

	// on the main thread, from the host's run loop
	void PLUGIN_API onTimer () override { call (); }
	void PLUGIN_API onFDIsSet (Steinberg::Linux::FileDescriptor) override { call (); }

	// unregisters and drops our reference; the loop's own, if any, may outlive it
	template <typename Unregister>
	static void stop (CallbackHandler*& handler, Steinberg::IPtr<IRunLoop>& loop, Unregister unregister)
	{
		if (!handler)
			return;
		handler->active = false;
		unregister (loop.get (), handler);
		handler->release ();
		handler = nullptr;
		loop = nullptr;
	}

	OBJ_METHODS (CallbackHandler, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Linux::ITimerHandler)
		DEF_INTERFACE (Steinberg::Linux::IEventHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	void call ()
	{
		if (!active)
			return;
		Steinberg::IPtr<CallbackHandler> keep (this);
		callback ();
	}

	bool active {true};
	std::function<void ()> callback;
};

bool Timer::start (IRunLoop* newLoop, uint32_t milliseconds, Callback callback)
{
	stop ();
	if (!newLoop || !callback || milliseconds == 0)
		return false;
	auto created = Steinberg::owned (new CallbackHandler (std::move (callback)));
	if (newLoop->registerTimer (created, milliseconds) != Steinberg::kResultOk)
		return false;
	loop = newLoop;
	handler = created.take ();
	return true;
}

void Timer::stop ()
{
	CallbackHandler::stop (handler, loop, [] (IRunLoop* l, CallbackHandler* h) { l->unregisterTimer (h); });
}

bool FdWatch::start (IRunLoop* newLoop, int fd, Callback callback)
{
	stop ();
	if (!newLoop || !callback || fd < 0)
		return false;
	auto created = Steinberg::owned (new CallbackHandler (std::move (callback)));
	if (newLoop->registerEventHandler (created, fd) != Steinberg::kResultOk)
		return false;
	loop = newLoop;
	handler = created.take ();
	return true;
}

void FdWatch::stop ()
{
	CallbackHandler::stop (handler, loop, [] (IRunLoop* l, CallbackHandler* h) { l->unregisterEventHandler (h); });
}

} // namespace X11
} // namespace VSTGUI
