// The slider's mouse handling. For now every slider drags absolutely: a click on the handle
// keeps it where it stands, a click elsewhere brings the handle's centre to the pointer.
#include "ui/lib/controls/csliderbase.h"

namespace VSTGUI {

CSliderBase::Mode CSliderBase::globalMode = CSliderBase::kZSFreeClick;

void CSliderBase::setSliderMode (Mode mode) { impl->mode = mode; }

CSliderBase::Mode CSliderBase::getSliderMode () const { return impl->mode; }

CSliderBase::Mode CSliderBase::getEffectiveSliderMode () const
{
	return impl->mode == kUseGlobal ? globalMode : impl->mode;
}

void CSliderBase::setGlobalMode (Mode mode) { globalMode = mode; }

CSliderBase::Mode CSliderBase::getGlobalMode () { return globalMode; }

float CSliderBase::calculateDelta (const CPoint& where, CRect* handleRect) const
{
	const CCoord base = getBase ();
	const CCoord freeClickBase = base + getExtent () * 0.5 - 1;
	float v = getValueNormalized ();
	if (isReversed ())
		v = 1.f - v;
	const CCoord pos = base + static_cast<int32> (v * impl->handleRange);
	CRect r;
	if (isHorizontal ())
		r = CRect (pos, getViewSize ().top + impl->offsetHandle.y, 0, 0);
	else
		r = CRect (getViewSize ().left + impl->offsetHandle.x, pos, 0, 0);
	r.setWidth (impl->handleWidth).setHeight (impl->handleHeight);
	if (handleRect)
		*handleRect = r;
	if (!r.pointInside (where))
		return static_cast<float> (freeClickBase);
	return static_cast<float> (base + ((isHorizontal () ? where.x : where.y) - pos));
}

CMouseEventResult CSliderBase::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	invalidMouseWheelEditTimer (this);
	impl->delta = calculateDelta (where);
	impl->lastButtons = buttons;
	if (checkDefaultValue (buttons))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	impl->startValue = getValue ();
	impl->hasStartValue = true;
	beginEdit ();
	impl->lastPointer = where;
	return onMouseMoved (where, buttons);
}

CMouseEventResult CSliderBase::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton () || !isEditing ())
		return kMouseEventNotHandled;
	const CCoord axis = isHorizontal () ? where.x : where.y;
	float v = static_cast<float> (axis - impl->delta) / static_cast<float> (impl->handleRange);
	if (isReversed ())
		v = 1.f - v;
	setValueNormalized (v);
	if (isDirty ())
	{
		valueChanged ();
		invalid ();
	}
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
		if (isDirty ())
		{
			valueChanged ();
			invalid ();
		}
		impl->lastButtons = 0;
		impl->rampTimer = nullptr;
		endEdit ();
	}
	return kMouseEventHandled;
}

void CSliderBase::rampTowardsPointer () {}

} // namespace VSTGUI
