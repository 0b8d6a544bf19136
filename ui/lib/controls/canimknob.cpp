/*
 * Picks the bitmap frame that matches the value and draws it; without a usable frame it draws
 * nothing.
 */
#include "ui/lib/controls/canimknob.h"

#include "ui/lib/cdrawcontext.h"

#include <cmath>

namespace VSTGUI {

CAnimKnob::CAnimKnob (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background)
: CKnobBase (size, listener, tag, background), heightOfOneImage (size.getHeight ())
{
}

int32 CAnimKnob::getNumSubPixmaps () const
{
	auto bitmap = getBackground ();
	if (!bitmap || heightOfOneImage <= 0)
		return 0;
	// Rounds down, so an incomplete last frame is not counted: 100 / 40 gives 2.
	return static_cast<int32> (bitmap->getHeight () / heightOfOneImage);
}

void CAnimKnob::draw (CDrawContext* context)
{
	const int32 frames = getNumSubPixmaps ();
	if (frames > 0)
	{
		float norm = getValueNormalized ();
		if (inverseBitmap)
			norm = 1.f - norm;
		// With 31 frames of height 40, a value of 0.5 picks frame 15, at offset 600.
		const int32 frame = static_cast<int32> (std::lround (norm * (frames - 1)));
		getBackground ()->draw (context, getViewSize (), CPoint (0, frame * heightOfOneImage));
	}
	setDirty (false);
}

} // namespace VSTGUI
