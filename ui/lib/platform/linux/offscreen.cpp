/*
 * Draws a view into a memory image and saves it as PNG, without a window.
 */
#include "ui/lib/platform/linux/offscreen.h"

#include "ui/lib/cview.h"
#include "ui/lib/platform/linux/cairodrawcontext.h"

#include <cairo.h>
#include <cmath>
#include <fontconfig/fontconfig.h>

namespace VSTGUI {

bool renderViewToPng (CView* view, const std::string& path)
{
	if (!view)
		return false;
	const CRect& size = view->getViewSize ();
	// Rounded up so that a fractional edge keeps its pixels: 100.2 gives 101.
	const int width = static_cast<int> (std::ceil (size.getWidth ()));
	const int height = static_cast<int> (std::ceil (size.getHeight ()));
	if (width <= 0 || height <= 0)
		return false;
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	cairo_t* cr = cairo_create (surface);
	// Moves the view's own corner to the image's origin.
	cairo_translate (cr, -size.left, -size.top);
	{
		CairoDrawContext context (cr);
		view->draw (&context);
	}
	cairo_destroy (cr);
	cairo_surface_flush (surface);
	bool ok = cairo_surface_write_to_png (surface, path.c_str ()) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy (surface);
	return ok;
}

void releaseFontCaches ()
{
	// Cairo goes first, because its font caches hold fontconfig objects that FcFini expects to be
	// released.
	cairo_debug_reset_static_data ();
	FcFini ();
}

} // namespace VSTGUI
