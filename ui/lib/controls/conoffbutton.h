#pragma once

#include "ui/lib/ccontrol.h"

namespace VSTGUI {

// toggles between min and max on each click; the background bitmap holds the off frame above the on frame
class COnOffButton : public CControl
{
public:
	COnOffButton (const CRect& size, IControlListener* listener = nullptr, int32 tag = -1,
	              CBitmap* background = nullptr);

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	void draw (CDrawContext* context) override;

private:
	void toggle ();
};

} // namespace VSTGUI
