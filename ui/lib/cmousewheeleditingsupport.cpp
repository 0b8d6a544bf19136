/*
 * Turns wheel events into value changes grouped in one edit: the first step opens it and sets a
 * timer, later ones restart the timer, and its expiry closes the edit.
 */
#include "ui/lib/cmousewheeleditingsupport.h"

#include "ui/lib/ccontrol.h"

namespace VSTGUI {

void CMouseWheelEditingSupport::onMouseWheelEditing (CControl* control)
{
	// an edit closed while the timer ran (Escape) is opened anew, so no step goes out unbracketed
	if (!wheelEditTimer || !control->isEditing ())
	{
		control->beginEdit ();
		// The callback holds plain pointers, so this and control have to outlive the timer.
		wheelEditTimer = makeOwned<CVSTGUITimer> (
		    [this, control] (CVSTGUITimer*) { invalidMouseWheelEditTimer (control); }, kWheelEditTimeout);
		return;
	}
	wheelEditTimer->stop ();
	wheelEditTimer->start ();
}

bool CMouseWheelEditingSupport::onMouseWheel (CControl* control, float distance, const CButtonState& buttons)
{
	if (!control->getMouseEnabled ())
		return false;
	onMouseWheelEditing (control);
	float step = distance * control->getWheelInc ();
	if (buttons & CControl::kZoomModifier)
		step *= 0.1f;
	control->setValueNormalized (control->getValueNormalized () + step);
	control->reportValueChange ();
	return true;
}

void CMouseWheelEditingSupport::invalidMouseWheelEditTimer (CControl* control)
{
	// No timer means no wheel edit, so an edit opened by a drag is left alone.
	if (!wheelEditTimer)
		return;
	wheelEditTimer->stop ();
	wheelEditTimer = nullptr;
	if (control->isEditing ())
		control->endEdit ();
}

} // namespace VSTGUI
