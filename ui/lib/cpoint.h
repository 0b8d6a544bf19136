/*
 * A pair of coordinates used as a position, a distance or a size. The offset methods change the
 * point in place and return it for chaining, while + and - build a new one.
 */
#pragma once

#include "ui/lib/vstguifwd.h"

namespace VSTGUI {

struct CPoint
{
	constexpr CPoint () = default;
	constexpr CPoint (CCoord x, CCoord y) : x (x), y (y) {}

	CPoint& offset (CCoord dx, CCoord dy)
	{
		x += dx;
		y += dy;
		return *this;
	}
	CPoint& offset (const CPoint& p) { return offset (p.x, p.y); }
	CPoint& offsetInverse (const CPoint& p) { return offset (-p.x, -p.y); }

	// Compares exactly, without tolerance, so coordinates that differ by a rounding error are
	// unequal.
	bool operator== (const CPoint& o) const { return x == o.x && y == o.y; }
	bool operator!= (const CPoint& o) const { return !(*this == o); }
	CPoint operator+ (const CPoint& o) const { return {x + o.x, y + o.y}; }
	CPoint operator- (const CPoint& o) const { return {x - o.x, y - o.y}; }

	CCoord x {0};
	CCoord y {0};
};

} // namespace VSTGUI
