#pragma once

#include "ui/lib/cbuttonstate.h"
#include "ui/lib/cvstguitimer.h"
#include "ui/lib/vstguifwd.h"

namespace VSTGUI {

// keeps an edit open while wheel steps follow each other, and closes it 500 ms after the last
class CMouseWheelEditingSupport
{
public:
	static constexpr uint32 kWheelEditTimeout = 500;

protected:
	~CMouseWheelEditingSupport () = default;
	// opens the edit on the first step and restarts the timeout on every step
	void onMouseWheelEditing (CControl* control);
	// one wheel event: distance wheel increments of the normalised value, a tenth of it with the
	// zoom modifier, inside the wheel edit
	bool onMouseWheel (CControl* control, float distance, const CButtonState& buttons);
	// drops a pending wheel edit and closes one level of the control's edit
	void invalidMouseWheelEditTimer (CControl* control);

private:
	SharedPointer<CVSTGUITimer> wheelEditTimer;
};

} // namespace VSTGUI
