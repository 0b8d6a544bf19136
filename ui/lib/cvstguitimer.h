#pragma once

#include "ui/lib/cbaseobject.h"

#include <functional>

namespace VSTGUI {

class CVSTGUITimer;

// what drives running timers: the platform's run loop, or a manual clock in tests
class ITimerDriver
{
public:
	virtual ~ITimerDriver () = default;
	virtual void timerStarted (CVSTGUITimer* timer) = 0;
	virtual void timerStopped (CVSTGUITimer* timer) = 0;
};

// fires on the main thread every fireTime milliseconds while running
class CVSTGUITimer : public CBaseObject
{
public:
	using CallbackFunc = std::function<void (CVSTGUITimer*)>;

	CVSTGUITimer (CallbackFunc callback, uint32 fireTime = 100, bool doStart = true);
	~CVSTGUITimer () override;

	bool start ();
	bool stop ();
	bool isRunning () const { return driver != nullptr; }
	uint32 getFireTime () const { return fireTime; }

	// called by the driver; the timer keeps itself alive while its callback runs
	void fire ();

	// the driver for timers started from now on; null means the default manual clock
	static void setDriver (ITimerDriver* driver);
	static ITimerDriver* getDriver ();

private:
	CallbackFunc callback;
	uint32 fireTime;
	ITimerDriver* driver {nullptr};
};

} // namespace VSTGUI
