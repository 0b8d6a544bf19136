#pragma once

#include "ui/lib/ccolor.h"
#include "ui/lib/cfont.h"
#include "ui/lib/crect.h"
#include "ui/lib/cstring.h"

namespace VSTGUI {

enum CDrawStyle : int32
{
	kDrawStroked = 0,
	kDrawFilled,
	kDrawFilledAndStroked,
};

enum CHoriTxtAlign : int32
{
	kLeftText = 0,
	kCenterText,
	kRightText,
};

// drawing, in the coordinates of the view being drawn; the platform supplies the implementation
class CDrawContext
{
public:
	virtual ~CDrawContext () = default;

	void setFillColor (const CColor& c) { fillColor = c; }
	void setFrameColor (const CColor& c) { frameColor = c; }
	void setFontColor (const CColor& c) { fontColor = c; }
	void setLineWidth (CCoord w) { lineWidth = w; }
	void setFont (const CFontDesc& f) { font = f; }
	const CColor& getFillColor () const { return fillColor; }
	const CColor& getFrameColor () const { return frameColor; }
	const CColor& getFontColor () const { return fontColor; }
	CCoord getLineWidth () const { return lineWidth; }
	const CFontDesc& getFont () const { return font; }

	virtual void drawRect (const CRect& rect, CDrawStyle style = kDrawStroked) = 0;
	virtual void drawRoundRect (const CRect& rect, CCoord radius, CDrawStyle style = kDrawStroked) = 0;
	virtual void drawEllipse (const CRect& rect, CDrawStyle style = kDrawStroked) = 0;
	// angles in degrees, clockwise from 3 o'clock
	virtual void drawArc (const CRect& rect, double startAngle, double endAngle) = 0;
	virtual void drawLine (const CPoint& from, const CPoint& to) = 0;
	// one line of text in the current font and font colour, centred vertically in rect
	virtual void drawString (const UTF8String& text, const CRect& rect, CHoriTxtAlign align = kCenterText) = 0;
	virtual CCoord getStringWidth (const UTF8String& text) = 0;
	// draws the part of the bitmap that starts at offset into dest
	virtual void drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset = {}, float alpha = 1.f) = 0;

	// clip and offset scopes nest
	virtual void saveGlobalState () = 0;
	virtual void restoreGlobalState () = 0;
	virtual void clipRect (const CRect& rect) = 0;
	virtual void translate (const CPoint& offset) = 0;

private:
	CColor fillColor {kWhiteCColor};
	CColor frameColor {kBlackCColor};
	CColor fontColor {kBlackCColor};
	CCoord lineWidth {1};
	CFontDesc font {kNormalFont};
};

} // namespace VSTGUI
