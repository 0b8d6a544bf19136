/*
 * Runs a callback through a driver, which is told when a timer starts and stops and calls fire in
 * between.
 */
#include "ui/lib/cvstguitimer.h"

#include "ui/lib/platform/manualtimerclock.h"

namespace VSTGUI {

namespace {
ITimerDriver* currentDriver = nullptr;
}

CVSTGUITimer::CVSTGUITimer (CallbackFunc callback, uint32 fireTime, bool doStart)
: callback (std::move (callback)), fireTime (fireTime)
{
	if (doStart)
		start ();
}

CVSTGUITimer::~CVSTGUITimer () { stop (); }

bool CVSTGUITimer::start ()
{
	if (driver)
		return false;
	// The driver is remembered, so that stop reaches the same one even if setDriver has changed
	// the current driver since.
	driver = getDriver ();
	driver->timerStarted (this);
	return true;
}

bool CVSTGUITimer::stop ()
{
	if (!driver)
		return false;
	std::exchange (driver, nullptr)->timerStopped (this);
	return true;
}

void CVSTGUITimer::fire ()
{
	SharedPointer<CVSTGUITimer> guard (this);
	if (callback)
		callback (this);
}

void CVSTGUITimer::setDriver (ITimerDriver* driver) { currentDriver = driver; }

ITimerDriver* CVSTGUITimer::getDriver () { return currentDriver ? currentDriver : &ManualTimerClock::instance (); }

} // namespace VSTGUI
