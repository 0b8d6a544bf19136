/*
 * Works out where a slider's handle stands and steps the value by wheel and keys. Style, handle
 * offset, handle size and view rectangle feed updateInternalHandleValues, which caches the travel
 * length and its limits in impl. calculateHandleRect reads that cache, so a change to one of those
 * inputs has to be followed by an update. Positions run along one axis, chosen by kHorizontal, and
 * are in the parent's coordinates.
 */
#include "ui/lib/controls/csliderbase.h"

namespace VSTGUI {

CSliderBase::CSliderBase (const CRect& size, IControlListener* listener, int32 tag)
: CControl (size, listener, tag), impl (std::make_unique<Impl> ())
{
	// Set before the update, which reads the style to choose the axis.
	impl->style = kVertical | kBottom;
	updateInternalHandleValues ();
}

CSliderBase::~CSliderBase () = default;

void CSliderBase::setStyle (int32 style)
{
	impl->style = style;
	updateInternalHandleValues ();
	setDirty (true);
}

int32 CSliderBase::getStyle () const { return impl->style; }

// The handle's position does not depend on the zoom factor, so neither an update nor a redraw
// follows.
void CSliderBase::setZoomFactor (float val) { impl->zoomFactor = val; }

float CSliderBase::getZoomFactor () const { return impl->zoomFactor; }

void CSliderBase::setOffsetHandle (const CPoint& val)
{
	impl->offsetHandle = val;
	updateInternalHandleValues ();
	setDirty (true);
}

CPoint CSliderBase::getOffsetHandle () const { return impl->offsetHandle; }

void CSliderBase::setHandleSize (const CPoint& size)
{
	// A size of zero or less becomes 1, so the handle keeps some extent on both axes.
	impl->handleWidth = size.x > 0 ? size.x : 1;
	impl->handleHeight = size.y > 0 ? size.y : 1;
	updateInternalHandleValues ();
	setDirty (true);
}

CCoord CSliderBase::getHandleRange () const { return impl->handleRange; }

bool CSliderBase::isHorizontal () const { return (impl->style & kHorizontal) != 0; }

CCoord CSliderBase::getBase () const
{
	return isHorizontal () ? getViewSize ().left + impl->offsetHandle.x
	                       : getViewSize ().top + impl->offsetHandle.y;
}

CCoord CSliderBase::getExtent () const { return isHorizontal () ? impl->handleWidth : impl->handleHeight; }

// Coordinates grow to the right and downwards, so a minimum at the right or bottom end means that
// value 0 lies at the largest coordinate.
bool CSliderBase::isReversed () const { return (impl->style & (kRight | kBottom)) != 0; }

void CSliderBase::updateInternalHandleValues ()
{
	const CRect& size = getViewSize ();
	// The offset is taken off at both ends. A view 100 wide with a handle 20 wide and an offset of
	// 5 leaves a travel of 70, so the handle's left edge runs from 5 to 75 past the view's left.
	if (isHorizontal ())
		impl->handleRange = size.getWidth () - impl->handleWidth - 2 * impl->offsetHandle.x;
	else
		impl->handleRange = size.getHeight () - impl->handleHeight - 2 * impl->offsetHandle.y;
	impl->trackStart = getBase ();
	impl->handleMinPos = impl->trackStart;
	// A handle longer than its track makes the range negative. The maximum then equals the
	// minimum, which keeps the limits in order for the clamp in calculateHandleRect.
	impl->handleMaxPos = impl->trackStart + std::max<CCoord> (0, impl->handleRange);
}

void CSliderBase::setViewSize (const CRect& rect, bool invalid)
{
	// The base class must store the new rectangle first, as the update reads it. A mere move
	// matters too, because the cached limits include the view's origin.
	CControl::setViewSize (rect, invalid);
	updateInternalHandleValues ();
}

CRect CSliderBase::calculateHandleRect (float normValue) const
{
	// With a base of 5 and a travel of 70, value 0.25 on a kBottom slider becomes 0.75 and puts
	// the handle's top at 57.5.
	if (isReversed ())
		normValue = 1.f - normValue;
	CCoord pos = getBase () + normValue * impl->handleRange;
	// Holds the handle on its track even when the normalised value lies outside 0 to 1.
	return handleRectAt (std::max (impl->handleMinPos, std::min (impl->handleMaxPos, pos)));
}

CRect CSliderBase::handleRectAt (CCoord pos) const
{
	CRect r;
	if (isHorizontal ())
	{
		r.left = pos;
		r.top = getViewSize ().top + impl->offsetHandle.y;
	}
	else
	{
		r.left = getViewSize ().left + impl->offsetHandle.x;
		r.top = pos;
	}
	// Width and height are measured from left and top, so those edges have to be set before this.
	r.setWidth (impl->handleWidth).setHeight (impl->handleHeight);
	return r;
}

bool CSliderBase::onWheel (const CPoint&, const CMouseWheelAxis&, const float& distance,
                           const CButtonState& buttons)
{
	return onMouseWheel (this, distance, buttons);
}

int32 CSliderBase::onKeyDown (VstKeyCode& keyCode)
{
	switch (keyCode.virt)
	{
		case VKEY_UP:
		case VKEY_RIGHT:
		case VKEY_DOWN:
		case VKEY_LEFT:
		{
			// up and right raise the value, except on a slider whose top or right end is its minimum
			const bool inverse = isHorizontal () ? (impl->style & kRight) != 0 : (impl->style & kTop) != 0;
			float distance = (keyCode.virt == VKEY_UP || keyCode.virt == VKEY_RIGHT) ? 1.f : -1.f;
			if (inverse)
				distance = -distance;
			// The zoom modifier makes a fine step: with a wheel increment of 0.1 the step passed
			// on is 0.01 instead of 0.1.
			if (buttonsFromKeyModifier (keyCode.modifier) & kZoomModifier)
				distance *= 0.1f;
			stepValueInOwnEdit (distance * getWheelInc ());
			return 1;
		}
		case VKEY_ESCAPE:
			// Escape counts as used only while an edit is running; otherwise it is answered with
			// -1 like other unused keys.
			if (isEditing ())
			{
				onMouseCancel ();
				return 1;
			}
			break;
		default: break;
	}
	return -1;
}

} // namespace VSTGUI
