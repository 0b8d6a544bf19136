/*
 * Switches between minimum and maximum on a left press, Return or Space, each time in a complete
 * edit of its own. No state is carried between events, so the press asks for no moves or release.
 */
#include "ui/lib/controls/conoffbutton.h"

#include "ui/lib/cdrawcontext.h"

namespace VSTGUI {

COnOffButton::COnOffButton (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background)
: CControl (size, listener, tag, background)
{
}

void COnOffButton::toggle ()
{
	beginEdit ();
	// A value between the two ends counts as off and goes to the maximum.
	value = value == getMax () ? getMin () : getMax ();
	invalid ();
	valueChanged ();
	endEdit ();
}

CMouseEventResult COnOffButton::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	toggle ();
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32 COnOffButton::onKeyDown (VstKeyCode& keyCode)
{
	if (keyCode.virt != VKEY_RETURN && keyCode.virt != VKEY_SPACE)
		return -1;
	toggle ();
	return 1;
}

void COnOffButton::draw (CDrawContext* context)
{
	const CRect& size = getViewSize ();
	const bool on = value == getMax ();
	// The lower half of the bitmap is the on image: a height of 60 gives offset 30.
	if (auto bitmap = getBackground ())
		bitmap->draw (context, size, CPoint (0, on ? bitmap->getHeight () / 2. : 0.));
	else
	{
		context->setFillColor (on ? kWhiteCColor : kGreyCColor);
		context->setFrameColor (kBlackCColor);
		context->drawRect (size, kDrawFilledAndStroked);
	}
	setDirty (false);
}

} // namespace VSTGUI
