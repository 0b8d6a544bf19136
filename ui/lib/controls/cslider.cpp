/*
 * Paints a slider in layers: background bitmap, back colour, value bar, frame and finally the
 * handle, so that the handle stays on top. The geometry comes from the base class, which learns
 * the handle's size through setHandle and returns its rectangle for the current value. The
 * vertical and horizontal classes only add their orientation bit to the style.
 */
#include "ui/lib/controls/cslider.h"

#include "ui/lib/cdrawcontext.h"

namespace VSTGUI {

CSlider::CSlider (const CRect& size, IControlListener* listener, int32 tag, CBitmap* handle, CBitmap* background,
                  const CPoint& offset, int32 style)
: CSliderBase (size, listener, tag)
{
	setBackground (background);
	setStyle (style);
	setOffsetHandle (offset);
	setHandle (handle);
	// The setters above mark the view dirty; this leaves a newly built slider with the flag clear.
	setDirty (false);
}

void CSlider::setHandle (CBitmap* bitmap)
{
	handle = bitmap;
	// Without a bitmap the handle still measures 1 x 1, so the value bar has a position to end at.
	setHandleSize (bitmap ? CPoint (bitmap->getWidth (), bitmap->getHeight ()) : CPoint (1, 1));
}

void CSlider::setDrawStyle (int32 style)
{
	drawStyle = style;
	setDirty (true);
}

void CSlider::draw (CDrawContext* context)
{
	const CRect& size = getViewSize ();
	if (auto bitmap = getBackground ())
		bitmap->draw (context, size);
	if (drawStyle & kDrawBack)
	{
		context->setFillColor (backColor);
		context->drawRect (size, kDrawFilled);
	}
	const CRect handleRect = calculateHandleRect (getValueNormalized ());
	if (drawStyle & kDrawValue)
	{
		// from the minimum's end of the track to the handle's centre
		CRect r (size);
		const CPoint c = handleRect.getCenter ();
		const int32 style = getStyle ();
		// Only the edge away from the minimum moves. On a kLeft slider from 0 to 100 with a handle
		// 20 wide, value 0.5 puts the handle at 40 to 60 and the bar at 0 to 50.
		if ((style & kHorizontal) && (style & kRight))
			r.left = c.x;
		else if (style & kHorizontal)
			r.right = c.x;
		else if (style & kTop)
			r.bottom = c.y;
		else
			r.top = c.y;
		context->setFillColor (valueColor);
		context->drawRect (r, kDrawFilled);
	}
	if (drawStyle & kDrawFrame)
	{
		context->setFrameColor (frameColor);
		context->setLineWidth (1);
		context->drawRect (size, kDrawStroked);
	}
	if (handle)
		handle->draw (context, handleRect);
	setDirty (false);
}

// The caller's style only needs to name the minimum's end. It must not carry kHorizontal, because
// that bit alone decides the axis.
CVerticalSlider::CVerticalSlider (const CRect& size, IControlListener* listener, int32 tag, CBitmap* handle,
                                  CBitmap* background, const CPoint& offset, int32 style)
: CSlider (size, listener, tag, handle, background, offset, style | kVertical)
{
}

CHorizontalSlider::CHorizontalSlider (const CRect& size, IControlListener* listener, int32 tag, CBitmap* handle,
                                      CBitmap* background, const CPoint& offset, int32 style)
: CSlider (size, listener, tag, handle, background, offset, style | kHorizontal)
{
}

} // namespace VSTGUI
