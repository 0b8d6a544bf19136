#pragma once

#include "ui/lib/ccolor.h"
#include "ui/lib/controls/cknobbase.h"

namespace VSTGUI {

// a knob drawn as a ring with a value arc and a pointer line, over an optional background bitmap
class CKnob : public CKnobBase
{
public:
	CKnob (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background = nullptr);

	void setHandleColor (const CColor& c) { handleColor = c; }
	const CColor& getHandleColor () const { return handleColor; }
	void setCoronaColor (const CColor& c) { coronaColor = c; }
	const CColor& getCoronaColor () const { return coronaColor; }
	void setInsetValue (CCoord val) { inset = val; }
	CCoord getInsetValue () const { return inset; }

	void draw (CDrawContext* context) override;

private:
	CColor handleColor {kWhiteCColor};
	CColor coronaColor {kWhiteCColor};
	CCoord inset {3};
};

} // namespace VSTGUI
