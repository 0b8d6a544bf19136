#include "ui/lib/cmousewheeleditingsupport.h"

#include "ui/lib/ccontrol.h"

namespace VSTGUI {

void CMouseWheelEditingSupport::onMouseWheelEditing (CControl* control)
{
	if (!wheelEditTimer)
	{
		control->beginEdit ();
		wheelEditTimer = makeOwned<CVSTGUITimer> (
		    [this, control] (CVSTGUITimer*) { invalidMouseWheelEditTimer (control); }, kWheelEditTimeout);
		return;
	}
	wheelEditTimer->stop ();
	wheelEditTimer->start ();
}

void CMouseWheelEditingSupport::invalidMouseWheelEditTimer (CControl* control)
{
	if (!wheelEditTimer)
		return;
	wheelEditTimer->stop ();
	wheelEditTimer = nullptr;
	if (control->isEditing ())
		control->endEdit ();
}

} // namespace VSTGUI
