#pragma once

#include "ui/lib/cvstguitimer.h"
#include "ui/lib/platform/linux/x11runloop.h"

#include <map>
#include <memory>

namespace VSTGUI {

// Runs the UI layer's timers on the host's run loop (X11::RunLoop): installed while an editor
// is open there. Timers started before keep the driver they started with.
class X11TimerDriver : public ITimerDriver
{
public:
	static void install ();
	// puts back the default driver once no editor holds the host's loop
	static void uninstallWithoutLoop ();

	void timerStarted (CVSTGUITimer* timer) override;
	void timerStopped (CVSTGUITimer* timer) override;

private:
	std::map<CVSTGUITimer*, std::unique_ptr<X11::Timer>> timers;
};

} // namespace VSTGUI
