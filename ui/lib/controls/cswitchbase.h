#pragma once

#include "ui/lib/ccontrol.h"

namespace VSTGUI {

// a control with a few fixed positions, shown as frames stacked vertically in its background
// bitmap (or as drawn segments without one); a drag picks the position under the pointer
class CSwitchBase : public CControl
{
public:
	CSwitchBase (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background);

	void setHeightOfOneImage (CCoord height) { heightOfOneImage = height; }
	CCoord getHeightOfOneImage () const { return heightOfOneImage; }
	// the number of positions; at least 2
	void setNumSubPixmaps (int32 count) { subPixmaps = count < 2 ? 2 : count; }
	int32 getNumSubPixmaps () const { return subPixmaps; }

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	int32 onKeyDown (VstKeyCode& keyCode) override;

	void draw (CDrawContext* context) override;

protected:
	// the normalised value of the position under where (view-relative)
	virtual float calcNormFromPoint (const CPoint& where) const = 0;
	virtual bool isHorizontal () const = 0;
	int32 positionOf (CCoord coord, CCoord extent) const;

private:
	float mouseStartValue {0.f};
	CCoord heightOfOneImage {0};
	int32 subPixmaps {2};
};

} // namespace VSTGUI
