/*
 * Wraps a cairo image surface as a platform bitmap; the surface lives as long as the bitmap, so
 * getSurface only lends it.
 */
#pragma once

#include "ui/lib/cbitmap.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class CairoBitmap : public IPlatformBitmap
{
public:
	// takes over the surface's reference
	explicit CairoBitmap (cairo_surface_t* surface);
	~CairoBitmap () override;

	CPoint getSize () const override;
	cairo_surface_t* getSurface () const { return surface; }

private:
	cairo_surface_t* surface;
};

} // namespace VSTGUI
