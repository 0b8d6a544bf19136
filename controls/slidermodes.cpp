// The slider's mouse handling in its six modes. Every handler runs on the main thread, called by
// the frame; the ramp timer fires on the main run loop.
#include "ui/lib/controls/csliderbase.h"
#include "ui/lib/vstguidebug.h"

#include <cmath>
#include <limits>

namespace VSTGUI {

namespace {

constexpr uint32 kRampInterval = 16; // milliseconds

// travel in whole pixels, truncated toward zero; a travel no int32 holds is pinned to its limit
int32 wholePixels (double travel)
{
	if (std::isnan (travel))
		return 0;
	if (travel >= static_cast<double> (std::numeric_limits<int32>::max ()))
		return std::numeric_limits<int32>::max ();
	if (travel <= static_cast<double> (std::numeric_limits<int32>::min ()))
		return std::numeric_limits<int32>::min ();
	return static_cast<int32> (travel);
}

} // namespace

CSliderBase::Mode CSliderBase::globalMode = CSliderBase::kZSFreeClick;

void CSliderBase::setSliderMode (Mode mode) { impl->mode = mode; }

CSliderBase::Mode CSliderBase::getSliderMode () const { return impl->mode; }

CSliderBase::Mode CSliderBase::getEffectiveSliderMode () const
{
	return impl->mode == kUseGlobal ? globalMode : impl->mode;
}

void CSliderBase::setGlobalMode (Mode mode)
{
	vstgui_assert (mode != kUseGlobal, "do not set the global mode to use global");
	globalMode = mode;
}

CSliderBase::Mode CSliderBase::getGlobalMode () { return globalMode; }

CCoord CSliderBase::axisCoordinate (const CPoint& p) const { return isHorizontal () ? p.x : p.y; }

float CSliderBase::freeClickBase () const { return static_cast<float> (getBase () + getExtent () * 0.5 - 1); }

float CSliderBase::pointerToNormalized (CCoord axis, double dragBase) const
{
	float v = static_cast<float> (axis - dragBase) / static_cast<float> (impl->handleRange);
	return isReversed () ? 1.f - v : v;
}

float CSliderBase::calculateDelta (const CPoint& where, CRect* handleRect) const
{
	const Mode mode = getEffectiveSliderMode ();
	if (mode == kFreeClick)
		return freeClickBase ();
	float v = getValueNormalized ();
	if (isReversed ())
		v = 1.f - v;
	const CCoord base = getBase ();
	const CCoord pos = base + wholePixels (v * impl->handleRange);
	const CRect r = handleRectAt (pos);
	if (handleRect)
		*handleRect = r;
	if (mode == kZSFreeClick && !r.pointInside (where))
		return freeClickBase ();
	return static_cast<float> (base + (axisCoordinate (where) - pos));
}

CMouseEventResult CSliderBase::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	invalidMouseWheelEditTimer (this);

	CRect rect (0, 0, 0, 0);
	if (getEffectiveSliderMode () == kFreeClick)
		impl->delta = calculateDelta (where);
	else
		impl->delta = calculateDelta (where, &rect);
	const bool onHandle = rect.pointInside (where);
	if (getEffectiveSliderMode () == kTouch && !onHandle)
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;

	impl->zoomBaseValue = getMin () - 1;
	impl->lastButtons = buttons;
	if (!(getEffectiveSliderMode () == kRelativeTouch && !onHandle) && checkDefaultValue (buttons))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;

	if (getEffectiveSliderMode () == kRamp && !onHandle)
		impl->rampTimer =
		    makeOwned<CVSTGUITimer> ([this] (CVSTGUITimer*) { rampTowardsPointer (); }, kRampInterval, true);

	impl->startValue = getValue ();
	impl->hasStartValue = true;
	beginEdit ();
	impl->lastPointer = where;

	if (buttons & kZoomModifier)
		return kMouseEventHandled;
	return onMouseMoved (where, buttons);
}

CMouseEventResult CSliderBase::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton () || !isEditing ())
		return kMouseEventNotHandled;
	if (impl->rampTimer)
	{
		// only the ramp moves the value; the pointer is its goal
		impl->lastPointer = where;
		return kMouseEventHandled;
	}

	const bool zoom = (buttons & kZoomModifier) != 0;
	const float normValue = (value - getMin ()) / (getMax () - getMin ());
	if (impl->zoomBaseValue == getMin () - 1)
		impl->zoomBaseValue = normValue;
	if (impl->lastButtons != buttons && zoom)
	{
		// the fine drag starts afresh from here whenever the buttons change
		impl->zoomBaseValue = normValue;
		impl->lastButtons = buttons;
	}
	else if (!zoom)
		impl->zoomBaseValue = normValue;

	float v = pointerToNormalized (axisCoordinate (where), impl->delta);
	if (zoom)
		v = impl->zoomBaseValue + (v - impl->zoomBaseValue) / impl->zoomFactor;
	setValueNormalized (v);
	reportValueChange ();
	return kMouseEventHandled;
}

CMouseEventResult CSliderBase::onMouseUp (CPoint&, const CButtonState&)
{
	if (isEditing ())
	{
		impl->lastButtons = 0;
		impl->rampTimer = nullptr;
		endEdit ();
	}
	return kMouseEventHandled;
}

CMouseEventResult CSliderBase::onMouseCancel ()
{
	if (isEditing ())
	{
		// an edit the wheel opened before any mouse-down has nothing to put back
		if (impl->hasStartValue)
			value = impl->startValue;
		reportValueChange ();
		impl->lastButtons = 0;
		impl->rampTimer = nullptr;
		endEdit ();
	}
	return kMouseEventHandled;
}

// one tick of the ramp timer, on the main run loop; it may drop the timer that calls it, which
// stays alive until its callback returns
void CSliderBase::rampTowardsPointer ()
{
	const float v = getValueNormalized ();
	const CPoint centre = calculateHandleRect (v).getCenter ();
	float step;
	if (isHorizontal ())
	{
		step = centre.x > impl->lastPointer.x ? -0.1f : 0.1f;
		if (impl->style & kRight)
			step = -step;
	}
	else
	{
		step = centre.y > impl->lastPointer.y ? 0.1f : -0.1f;
		if (impl->style & kTop)
			step = -step;
	}
	const float newDelta = freeClickBase ();
	const float goal = pointerToNormalized (axisCoordinate (impl->lastPointer), newDelta);
	float next = v + step * getWheelInc ();
	if ((step < 0.f && goal > next) || (step > 0.f && !(goal >= next)))
	{
		// passed the goal: from here on the handle follows the pointer
		impl->rampTimer = nullptr;
		impl->delta = newDelta;
		next = goal;
	}
	setValueNormalized (next);
	reportValueChange ();
}

} // namespace VSTGUI
