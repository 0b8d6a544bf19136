/*
 * Loads PNG files into cairo image surfaces and frees each surface with its bitmap.
 */
#include "ui/lib/platform/linux/cairobitmap.h"

#include <cairo.h>

namespace VSTGUI {

CairoBitmap::CairoBitmap (cairo_surface_t* surface) : surface (surface) {}

CairoBitmap::~CairoBitmap () { cairo_surface_destroy (surface); }

CPoint CairoBitmap::getSize () const
{
	return {double (cairo_image_surface_get_width (surface)), double (cairo_image_surface_get_height (surface))};
}

std::unique_ptr<IPlatformBitmap> IPlatformBitmap::createFromPath (const std::string& path)
{
	cairo_surface_t* surface = cairo_image_surface_create_from_png (path.c_str ());
	// Cairo reports a failed load through the status of an error surface, not a null pointer, and
	// that surface is destroyed like others.
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		return nullptr;
	}
	return std::make_unique<CairoBitmap> (surface);
}

} // namespace VSTGUI
