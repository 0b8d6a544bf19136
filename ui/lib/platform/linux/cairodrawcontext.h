/*
 * Declares the cairo version of the drawing context: public calls set up a path, text or image,
 * and the private helpers apply font, colour, fill and stroke.
 */
#pragma once

#include "ui/lib/cdrawcontext.h"

typedef struct _cairo cairo_t;

namespace VSTGUI {

// draws into a cairo context that the caller owns
class CairoDrawContext : public CDrawContext
{
public:
	explicit CairoDrawContext (cairo_t* cr);

	void drawRect (const CRect& rect, CDrawStyle style) override;
	void drawRoundRect (const CRect& rect, CCoord radius, CDrawStyle style) override;
	void drawEllipse (const CRect& rect, CDrawStyle style) override;
	// Angles are in degrees and grow clockwise from the right, as y points down.
	void drawArc (const CRect& rect, double startAngle, double endAngle) override;
	void drawLine (const CPoint& from, const CPoint& to) override;
	void drawString (const UTF8String& text, const CRect& rect, CHoriTxtAlign align) override;
	CCoord getStringWidth (const UTF8String& text) override;
	void drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha) override;
	void saveGlobalState () override;
	void restoreGlobalState () override;
	void clipRect (const CRect& rect) override;
	void translate (const CPoint& offset) override;

private:
	void setSource (const CColor& color);
	void finishPath (CDrawStyle style);
	// Replaces the current path; finishPath must follow to make it visible.
	void ellipsePath (const CRect& r, double startRadians, double endRadians);
	void selectFont ();

	cairo_t* cr;
};

} // namespace VSTGUI
