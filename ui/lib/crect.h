/*
 * A rectangle stored as four edges, with width and height derived from them. The methods that
 * change it work in place and return the rectangle, so calls can be chained. Edges are not put in
 * order on construction, so a rectangle can be inverted; isEmpty covers that case too.
 */
#pragma once

#include "ui/lib/cpoint.h"

#include <algorithm>

namespace VSTGUI {

struct CRect
{
	constexpr CRect () = default;
	constexpr CRect (CCoord left, CCoord top, CCoord right, CCoord bottom)
	: left (left), top (top), right (right), bottom (bottom)
	{
	}
	// The second point is a size, not the opposite corner: origin (10, 10) with size (20, 5) gives
	// right 30 and bottom 15.
	CRect (const CPoint& origin, const CPoint& size)
	: left (origin.x), top (origin.y), right (origin.x + size.x), bottom (origin.y + size.y)
	{
	}

	CCoord getWidth () const { return right - left; }
	CCoord getHeight () const { return bottom - top; }
	CPoint getTopLeft () const { return {left, top}; }
	CPoint getSize () const { return {getWidth (), getHeight ()}; }
	CPoint getCenter () const { return {left + getWidth () / 2., top + getHeight () / 2.}; }
	bool isEmpty () const { return right <= left || bottom <= top; }

	CRect& setWidth (CCoord w)
	{
		right = left + w;
		return *this;
	}
	CRect& setHeight (CCoord h)
	{
		bottom = top + h;
		return *this;
	}
	CRect& offset (CCoord dx, CCoord dy)
	{
		left += dx;
		right += dx;
		top += dy;
		bottom += dy;
		return *this;
	}
	CRect& offset (const CPoint& p) { return offset (p.x, p.y); }
	CRect& moveTo (const CPoint& p) { return offset (p.x - left, p.y - top); }
	// Each side moves in, so the width shrinks by twice dx. Nothing is clamped: an inset of 6 on a
	// width of 10 leaves -2, which isEmpty reports; negative amounts enlarge.
	CRect& inset (CCoord dx, CCoord dy)
	{
		left += dx;
		right -= dx;
		top += dy;
		bottom -= dy;
		return *this;
	}

	// left and top edges are inside, right and bottom edges are outside
	bool pointInside (const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
	// The comparisons are strict, so rectangles that only share an edge, such as 0 to 10 and 10 to
	// 20, do not overlap.
	bool rectOverlap (const CRect& r) const
	{
		return r.left < right && r.right > left && r.top < bottom && r.bottom > top;
	}
	CRect& bound (const CRect& r)
	{
		left = std::max (left, r.left);
		top = std::max (top, r.top);
		// Uses the left edge just updated. For disjoint spans 0 to 10 and 20 to 30 this gives 20
		// to 20, a width of zero rather than a negative one.
		right = std::max (left, std::min (right, r.right));
		bottom = std::max (top, std::min (bottom, r.bottom));
		return *this;
	}
	CRect& unite (const CRect& r)
	{
		// Empty rectangles are left out of the union; a default one at the origin would otherwise
		// stretch the result to (0, 0).
		if (isEmpty ())
			return *this = r;
		if (r.isEmpty ())
			return *this;
		left = std::min (left, r.left);
		top = std::min (top, r.top);
		right = std::max (right, r.right);
		bottom = std::max (bottom, r.bottom);
		return *this;
	}

	bool operator== (const CRect& o) const
	{
		return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
	}
	bool operator!= (const CRect& o) const { return !(*this == o); }

	CCoord left {0};
	CCoord top {0};
	CCoord right {0};
	CCoord bottom {0};
};

} // namespace VSTGUI
