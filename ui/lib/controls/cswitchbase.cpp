/*
 * Lets a click or drag choose one of several fixed positions and draws the chosen one. A left
 * press opens an edit and goes straight on to the move handler, which sets and reports the value;
 * release closes the edit, while cancel or Escape first restores the value from before the press.
 * Subclasses supply the axis and the mapping from pointer to value, for which positionOf gives the
 * index.
 */
#include "ui/lib/controls/cswitchbase.h"

#include "ui/lib/cdrawcontext.h"

#include <cmath>

namespace VSTGUI {

CSwitchBase::CSwitchBase (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background)
: CControl (size, listener, tag, background)
{
}

// With an extent of 90 and 3 positions each cell is 30 long, so coordinate 65 falls in position 2.
// Coordinates outside the view go to the nearest end.
int32 CSwitchBase::positionOf (CCoord coord, CCoord extent) const
{
	if (extent <= 0)
		return 0;
	// bounded before the conversion, which a far pointer would overflow
	const double pos = std::floor (coord / (extent / subPixmaps));
	// Written as a negation so that NaN lands here as well as negative positions.
	if (!(pos >= 0))
		return 0;
	return pos >= subPixmaps ? subPixmaps - 1 : static_cast<int32> (pos);
}

CMouseEventResult CSwitchBase::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	beginEdit ();
	// Checked inside the open edit, which then has to be closed here because no mouse-up will
	// follow.
	if (checkDefaultValue (buttons))
	{
		endEdit ();
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	// Kept for onMouseCancel, so it must be read before the move below changes the value.
	mouseStartValue = value;
	return onMouseMoved (where, buttons);
}

CMouseEventResult CSwitchBase::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!isEditing () || !(buttons & kLButton))
		return kMouseEventNotHandled;
	// The pointer arrives in the parent's coordinates, while the mapping expects it relative to
	// the view.
	setValueNormalized (calcNormFromPoint (where - getViewSize ().getTopLeft ()));
	reportValueChange ();
	return kMouseEventHandled;
}

CMouseEventResult CSwitchBase::onMouseUp (CPoint&, const CButtonState&)
{
	if (isEditing ())
		endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CSwitchBase::onMouseCancel ()
{
	if (isEditing ())
	{
		// The old value is restored and reported while the edit is still open.
		value = mouseStartValue;
		reportValueChange ();
		endEdit ();
	}
	return kMouseEventHandled;
}

int32 CSwitchBase::onKeyDown (VstKeyCode& keyCode)
{
	if (keyCode.virt == VKEY_ESCAPE && isEditing ())
	{
		onMouseCancel ();
		return 1;
	}
	return -1;
}

void CSwitchBase::draw (CDrawContext* context)
{
	const CRect& size = getViewSize ();
	// Rounds to the nearest position, as the value may lie between two: with 3 positions 0.6 gives
	// 1.2 and so position 1.
	const int32 pos = static_cast<int32> (std::lround (getValueNormalized () * (subPixmaps - 1)));
	if (auto bitmap = getBackground ())
	{
		// An unset frame height falls back to the view's height. Position 2 with frames 40 high
		// then starts 80 down the bitmap.
		const CCoord h = heightOfOneImage > 0 ? heightOfOneImage : size.getHeight ();
		bitmap->draw (context, size, CPoint (0, pos * h));
	}
	else
	{
		// one cell per position, the chosen one filled
		for (int32 i = 0; i < subPixmaps; ++i)
		{
			CRect cell (size);
			if (isHorizontal ())
			{
				cell.left = size.left + size.getWidth () * i / subPixmaps;
				cell.setWidth (size.getWidth () / subPixmaps);
			}
			else
			{
				cell.top = size.top + size.getHeight () * i / subPixmaps;
				cell.setHeight (size.getHeight () / subPixmaps);
			}
			context->setFillColor (i == pos ? kWhiteCColor : kGreyCColor);
			context->setFrameColor (kBlackCColor);
			context->drawRect (cell, kDrawFilledAndStroked);
		}
	}
	setDirty (false);
}

} // namespace VSTGUI
