/*
 * Fills an ARGB32 cairo surface with one opaque colour and saves it as a PNG, releasing the
 * context before the surface is written out.
 */
#include "tests/ui/uidescription/descriptionfixture.h"

#include <cairo.h>

namespace Tovrine {
namespace Test {

void writePng (const std::string& path, int width, int height)
{
	cairo_surface_t* s = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	cairo_t* cr = cairo_create (s);
	cairo_set_source_rgb (cr, 0.8, 0.2, 0.1);
	cairo_paint (cr);
	cairo_destroy (cr);
	cairo_surface_write_to_png (s, path.c_str ());
	cairo_surface_destroy (s);
}

} // namespace Test
} // namespace Tovrine
