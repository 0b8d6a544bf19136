#pragma once

#include "ui/lib/controls/cknobbase.h"

namespace VSTGUI {

// a knob that shows one of the frames stacked vertically in its background bitmap
class CAnimKnob : public CKnobBase
{
public:
	CAnimKnob (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background);

	void setHeightOfOneImage (CCoord height) { heightOfOneImage = height; }
	CCoord getHeightOfOneImage () const { return heightOfOneImage; }
	void setInverseBitmap (bool state) { inverseBitmap = state; }
	bool getInverseBitmap () const { return inverseBitmap; }
	int32 getNumSubPixmaps () const;

	void draw (CDrawContext* context) override;

private:
	CCoord heightOfOneImage {0};
	bool inverseBitmap {false};
};

} // namespace VSTGUI
