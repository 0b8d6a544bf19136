/*
 * Turns drags, wheel steps and arrow keys into changes of a knob's value. A press opens an edit
 * and fills mouseState, moves work from that state, and release or cancel closes the edit; a press
 * that resets to the default closes it at once. Linear drags compute the value from the distance
 * to the first point, while circular ones add up the differences between successive pointer
 * angles. Both write value directly, clamp it and report it.
 */
#include "ui/lib/controls/cknobbase.h"

#include "ui/lib/cframe.h"

#include <cmath>

namespace VSTGUI {

CKnobBase::CKnobBase (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background)
: CControl (size, listener, tag, background)
{
}

void CKnobBase::setStartAngle (float val)
{
	startAngle = val;
	setDirty (true);
}

void CKnobBase::setRangeAngle (float val)
{
	rangeAngle = val;
	setDirty (true);
}

double CKnobBase::valueAngle () const { return startAngle + getValueNormalized () * rangeAngle; }

float CKnobBase::valueFromPoint (const CPoint& where) const
{
	const CPoint c (getViewSize ().getWidth () / 2., getViewSize ().getHeight () / 2.);
	double angle = std::atan2 (where.y - c.y, where.x - c.x) * 180. / M_PI;
	// measured from the start angle, in 0..360
	angle = std::fmod (angle - startAngle + 720., 360.);
	// An angle in the gap goes to the nearer end. With start 135 and range 270, straight up is 135
	// and gives 0.5, while 285 lies 15 past the end, less than half the gap of 90, and gives the
	// maximum.
	if (angle > rangeAngle)
		angle = angle - rangeAngle < (360. - rangeAngle) / 2. ? rangeAngle : 0.;
	float norm = rangeAngle > 0 ? static_cast<float> (angle / rangeAngle) : 0.f;
	return getMin () + norm * getRange ();
}

CMouseEventResult CKnobBase::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// A pending wheel edit ends first; otherwise its timer would later close one level of the
	// drag's edit.
	invalidMouseWheelEditTimer (this);
	beginEdit ();
	if (checkDefaultValue (buttons))
	{
		endEdit ();
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	mouseState.firstPoint = where;
	mouseState.lastPoint = where;
	mouseState.startValue = value;
	mouseState.entryValue = value;
	mouseState.cancelValue = value;
	mouseState.oldButton = buttons;
	mouseState.range = static_cast<float> (kKnobRange);
	const int32 knobMode = getFrame () ? getFrame ()->getKnobMode () : kCircularMode;
	// Alt turns the host's knob mode into the other kind of drag
	bool linear = knobMode == kLinearMode;
	if (buttons & kAlt)
		linear = !linear;
	mouseState.modeLinear = linear;
	if (linear && (buttons & kZoomModifier))
		mouseState.range *= zoomFactor;
	// Over a range of 0..1 a pixel is worth 1 / 200 = 0.005, or 0.0005 with the zoom modifier and
	// a factor of 10.
	mouseState.coef = getRange () / mouseState.range;
	if (!linear)
	{
		CPoint p = where - getViewSize ().getTopLeft ();
		mouseState.startValue = valueFromPoint (p);
		// relative circular keeps the value until the pointer moves
		if (knobMode == kCircularMode)
		{
			value = mouseState.startValue;
			reportValueChange ();
		}
	}
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!isEditing () || !buttons.isLeftButton ())
		return kMouseEventNotHandled;
	if (where == mouseState.lastPoint)
		return kMouseEventHandled;
	if (mouseState.modeLinear)
	{
		// Up and right both raise the value: 30 up and 10 right count as 40.
		const CCoord diff = (mouseState.firstPoint.y - where.y) + (where.x - mouseState.firstPoint.x);
		if (buttons != mouseState.oldButton)
		{
			// a modifier change keeps the value and rescales the rest of the drag
			mouseState.range = static_cast<float> (kKnobRange);
			if (buttons & kZoomModifier)
				mouseState.range *= zoomFactor;
			const float coef2 = getRange () / mouseState.range;
			// At 40 pixels from 0.5 the value is 0.7. Going from 0.005 to 0.0005 makes the entry
			// 0.5 + 40 * 0.0045 = 0.68, and 0.68 + 40 * 0.0005 is 0.7 again.
			mouseState.entryValue += static_cast<float> (diff) * (mouseState.coef - coef2);
			mouseState.coef = coef2;
			mouseState.oldButton = buttons;
		}
		value = mouseState.entryValue + static_cast<float> (diff) * mouseState.coef;
		bounceValue ();
	}
	else
	{
		CPoint p = where - getViewSize ().getTopLeft ();
		const float v = valueFromPoint (p);
		const float delta = v - mouseState.startValue;
		// Follows the pointer even when the step below is skipped, so the next move counts from
		// the new side: going from 0.98 to 0.02 leaves value alone.
		mouseState.startValue = v;
		// no jump across the gap between the two ends
		if (std::fabs (delta) < getRange () / 2.f)
		{
			value += delta;
			bounceValue ();
		}
	}
	mouseState.lastPoint = where;
	reportValueChange ();
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseUp (CPoint&, const CButtonState&)
{
	if (isEditing ())
		endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseCancel ()
{
	if (isEditing ())
	{
		value = mouseState.cancelValue;
		reportValueChange ();
		endEdit ();
	}
	return kMouseEventHandled;
}

bool CKnobBase::onWheel (const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState& buttons)
{
	return onMouseWheel (this, distance, buttons);
}

int32 CKnobBase::onKeyDown (VstKeyCode& keyCode)
{
	float distance = 0.f;
	switch (keyCode.virt)
	{
		case VKEY_UP:
		case VKEY_RIGHT: distance = 1.f; break;
		case VKEY_DOWN:
		case VKEY_LEFT: distance = -1.f; break;
		case VKEY_ESCAPE:
			if (isEditing ())
			{
				onMouseCancel ();
				return 1;
			}
			return -1;
		default: return -1;
	}
	if (buttonsFromKeyModifier (keyCode.modifier) & kZoomModifier)
		distance *= 0.1f;
	stepValueInOwnEdit (distance * getWheelInc ());
	return 1;
}

} // namespace VSTGUI
