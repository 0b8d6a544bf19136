#pragma once

#include "ui/lib/controls/cparamdisplay.h"

namespace VSTGUI {

// shows a fixed text instead of its value
class CTextLabel : public CParamDisplay
{
public:
	CTextLabel (const CRect& size, UTF8StringPtr txt = nullptr, CBitmap* background = nullptr, int32 style = 0);

	// does nothing when the text is unchanged; otherwise asks for a redraw
	virtual void setText (const UTF8String& txt);
	const UTF8String& getText () const { return text; }

	void draw (CDrawContext* context) override;

private:
	UTF8String text;
};

} // namespace VSTGUI
