#include "ui/lib/platform/linux/x11timerdriver.h"

namespace VSTGUI {

namespace {
X11TimerDriver driver;
}

void X11TimerDriver::install () { CVSTGUITimer::setDriver (&driver); }

void X11TimerDriver::uninstallWithoutLoop ()
{
	if (!X11::RunLoop::get () && CVSTGUITimer::getDriver () == &driver)
		CVSTGUITimer::setDriver (nullptr);
}

void X11TimerDriver::timerStarted (CVSTGUITimer* timer)
{
	auto& entry = timers[timer];
	entry = std::make_unique<X11::Timer> ();
	// without a loop the timer stays silent, as a timer of a closed editor should
	entry->start (X11::RunLoop::get (), timer->getFireTime (), [timer] () { timer->fire (); });
}

void X11TimerDriver::timerStopped (CVSTGUITimer* timer)
{
	// may come from inside the timer's own callback: X11::Timer allows that
	timers.erase (timer);
}

} // namespace VSTGUI
