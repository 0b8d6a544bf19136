/*
 * Draws the value as an arc from the start angle and a line pointing to its end, on top of the
 * bitmap if there is one.
 */
#include "ui/lib/controls/cknob.h"

#include "ui/lib/cdrawcontext.h"

#include <cmath>

namespace VSTGUI {

CKnob::CKnob (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background)
: CKnobBase (size, listener, tag, background)
{
}

void CKnob::draw (CDrawContext* context)
{
	const CRect& size = getViewSize ();
	if (auto bitmap = getBackground ())
		bitmap->draw (context, size);
	CRect ring (size);
	ring.inset (inset, inset);
	const double angle = valueAngle ();
	context->setLineWidth (3);
	context->setFrameColor (coronaColor);
	context->drawArc (ring, getStartAngle (), angle);
	const CPoint c = ring.getCenter ();
	const double r = ring.getWidth () / 2. - 4;
	const double rad = angle * M_PI / 180.;
	context->setFrameColor (handleColor);
	context->setLineWidth (2);
	// y grows downwards, so growing angles turn clockwise. A ring 34 wide gives r = 13, and the
	// line runs from 3.9 to 13 from the centre.
	context->drawLine ({c.x + r * 0.3 * std::cos (rad), c.y + r * 0.3 * std::sin (rad)},
	                   {c.x + r * std::cos (rad), c.y + r * std::sin (rad)});
	setDirty (false);
}

} // namespace VSTGUI
