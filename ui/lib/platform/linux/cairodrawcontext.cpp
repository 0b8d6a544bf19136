/*
 * Turns the drawing calls of the UI layer into cairo paths, text and image paints. Shapes build a
 * path and hand it to finishPath, which fills and strokes it with the current colours and line
 * width and leaves the path empty for the next shape. Text calls select the font first, so that
 * measuring and drawing use the same one. Clip and translation live in the cairo state, which the
 * save and restore calls stack.
 */
#include "ui/lib/platform/linux/cairodrawcontext.h"

#include "ui/lib/cbitmap.h"
#include "ui/lib/platform/linux/cairobitmap.h"

#include <cairo.h>
#include <cmath>

namespace VSTGUI {

CairoDrawContext::CairoDrawContext (cairo_t* cr) : cr (cr) {}

void CairoDrawContext::setSource (const CColor& c)
{
	cairo_set_source_rgba (cr, c.red / 255., c.green / 255., c.blue / 255., c.alpha / 255.);
}

void CairoDrawContext::finishPath (CDrawStyle style)
{
	if (style != kDrawStroked)
	{
		setSource (getFillColor ());
		// Filling normally consumes the path; it is preserved here because the stroke below still
		// needs it.
		if (style == kDrawFilledAndStroked)
			cairo_fill_preserve (cr);
		else
			cairo_fill (cr);
	}
	if (style != kDrawFilled)
	{
		setSource (getFrameColor ());
		cairo_set_line_width (cr, getLineWidth ());
		cairo_stroke (cr);
	}
}

void CairoDrawContext::drawRect (const CRect& r, CDrawStyle style)
{
	// strokes sit on half pixels so that one-pixel lines stay sharp
	const double h = style == kDrawFilled ? 0. : getLineWidth () / 2.;
	// A stroke covers half its width on either side of the path. With line width 1, a rectangle
	// from 0 to 10 becomes a path from 0.5 to 9.5, and the line fills the pixels just inside the
	// edge.
	cairo_rectangle (cr, r.left + h, r.top + h, r.getWidth () - 2 * h, r.getHeight () - 2 * h);
	finishPath (style);
}

void CairoDrawContext::drawRoundRect (const CRect& r, CCoord radius, CDrawStyle style)
{
	const double h = style == kDrawFilled ? 0. : getLineWidth () / 2.;
	const double l = r.left + h, t = r.top + h, rt = r.right - h, b = r.bottom - h;
	// At most half the shorter side, or the corner arcs would overlap. A 20 by 10 rectangle with
	// line width 2 leaves 18 by 8, so a radius of 6 becomes 4.
	radius = std::min (radius, std::min (rt - l, b - t) / 2.);
	// Starts without a current point; otherwise cairo would draw a line from it to the first arc.
	cairo_new_sub_path (cr);
	cairo_arc (cr, rt - radius, t + radius, radius, -M_PI / 2, 0);
	cairo_arc (cr, rt - radius, b - radius, radius, 0, M_PI / 2);
	cairo_arc (cr, l + radius, b - radius, radius, M_PI / 2, M_PI);
	cairo_arc (cr, l + radius, t + radius, radius, M_PI, 3 * M_PI / 2);
	cairo_close_path (cr);
	finishPath (style);
}

// Builds an arc of the unit circle under a scale that stretches it to r. Callers rule out empty
// rectangles first, as a zero scale cannot be inverted and would put the cairo context into an
// error state.
void CairoDrawContext::ellipsePath (const CRect& r, double startRadians, double endRadians)
{
	cairo_save (cr);
	cairo_translate (cr, r.left + r.getWidth () / 2., r.top + r.getHeight () / 2.);
	cairo_scale (cr, r.getWidth () / 2., r.getHeight () / 2.);
	cairo_new_path (cr);
	cairo_arc (cr, 0, 0, 1, startRadians, endRadians);
	// the path keeps its shape; the line width does not take the scale
	cairo_restore (cr);
}

void CairoDrawContext::drawEllipse (const CRect& r, CDrawStyle style)
{
	if (r.isEmpty ())
		return;
	ellipsePath (r, 0, 2 * M_PI);
	finishPath (style);
}

void CairoDrawContext::drawArc (const CRect& r, double startAngle, double endAngle)
{
	if (r.isEmpty ())
		return;
	ellipsePath (r, startAngle * M_PI / 180., endAngle * M_PI / 180.);
	finishPath (kDrawStroked);
}

void CairoDrawContext::drawLine (const CPoint& from, const CPoint& to)
{
	cairo_move_to (cr, from.x, from.y);
	cairo_line_to (cr, to.x, to.y);
	finishPath (kDrawStroked);
}

void CairoDrawContext::selectFont ()
{
	const auto& font = getFont ();
	cairo_select_font_face (cr, font.name.c_str (),
	                        font.style & kItalicFace ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
	                        font.style & kBoldFace ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size (cr, font.size);
}

CCoord CairoDrawContext::getStringWidth (const UTF8String& text)
{
	selectFont ();
	cairo_text_extents_t extents;
	cairo_text_extents (cr, text.data (), &extents);
	return extents.x_advance;
}

void CairoDrawContext::drawString (const UTF8String& text, const CRect& r, CHoriTxtAlign align)
{
	if (text.empty ())
		return;
	selectFont ();
	cairo_font_extents_t fontExtents;
	cairo_font_extents (cr, &fontExtents);
	cairo_text_extents_t extents;
	cairo_text_extents (cr, text.data (), &extents);
	double x = r.left;
	if (align == kCenterText)
		x = r.left + (r.getWidth () - extents.x_advance) / 2.;
	else if (align == kRightText)
		x = r.right - extents.x_advance;
	// Centres ascent plus descent in r and gives the baseline: with top 0, height 20, ascent 12
	// and descent 4, y is 14 and the text spans 2 to 18.
	const double y = r.top + (r.getHeight () + fontExtents.ascent - fontExtents.descent) / 2.;
	setSource (getFontColor ());
	cairo_move_to (cr, std::round (x), std::round (y));
	cairo_show_text (cr, text.data ());
	// Showing text leaves a current point behind its last glyph; this drops it.
	cairo_new_path (cr);
}

void CairoDrawContext::drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
	auto platform = bitmap ? dynamic_cast<CairoBitmap*> (bitmap->getPlatformBitmap ()) : nullptr;
	if (!platform)
		return;
	cairo_save (cr);
	cairo_rectangle (cr, dest.left, dest.top, dest.getWidth (), dest.getHeight ());
	cairo_clip (cr);
	// The bitmap is shifted, not scaled: with dest.left 100 and offset.x 40 its origin lies at 60,
	// so its column 40 appears at 100.
	cairo_set_source_surface (cr, platform->getSurface (), dest.left - offset.x, dest.top - offset.y);
	cairo_paint_with_alpha (cr, alpha);
	cairo_restore (cr);
}

void CairoDrawContext::saveGlobalState () { cairo_save (cr); }

void CairoDrawContext::restoreGlobalState () { cairo_restore (cr); }

void CairoDrawContext::clipRect (const CRect& r)
{
	cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
	// Intersects with the clip in force, so only restoreGlobalState can widen it again.
	cairo_clip (cr);
}

void CairoDrawContext::translate (const CPoint& offset) { cairo_translate (cr, offset.x, offset.y); }

} // namespace VSTGUI
