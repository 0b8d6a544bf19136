/*
 * Copies the pixels of an X11 window into a cairo image and can save that as a PNG.
 * captureWindow() asks for the geometry, checks that the server's pixel layout matches cairo's,
 * and only then fetches the image and copies it row by row. Each xcb reply is freed here, while
 * the finished surface passes to the caller.
 */
#include "x11screenshot.h"

#include <cairo/cairo.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace Tovrine {
namespace Host {

namespace {

// cairo's RGB24 is a native-endian 32-bit word 0x00rrggbb; so is the server's image in
// that case
bool isCairoLayout (xcb_connection_t* connection, uint8_t depth)
{
	const xcb_setup_t* setup = xcb_get_setup (connection);
	if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (depth != 24 && depth != 32))
		return false;
	for (auto formats = xcb_setup_pixmap_formats_iterator (setup); formats.rem; xcb_format_next (&formats))
	{
		// The depth alone does not give the pixel size: 24-bit colour may be packed into 3 bytes,
		// and then rows of width * 4 bytes would be wrong.
		if (formats.data->depth == depth)
			return formats.data->bits_per_pixel == 32;
	}
	return false;
}

} // namespace

cairo_surface_t* captureWindow (xcb_connection_t* connection, uint32_t window)
{
	xcb_get_geometry_reply_t* geometry =
	    xcb_get_geometry_reply (connection, xcb_get_geometry (connection, window), nullptr);
	if (!geometry)
		return nullptr;
	int width = geometry->width;
	int height = geometry->height;
	uint8_t depth = geometry->depth;
	free (geometry);
	if (!isCairoLayout (connection, depth))
		return nullptr;

	// Asks for all colour planes. The server refuses a window that is not viewable, and the reply
	// is then null.
	xcb_get_image_reply_t* image =
	    xcb_get_image_reply (connection,
	                         xcb_get_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t (width),
	                                        uint16_t (height), ~0u),
	                         nullptr);
	if (!image)
		return nullptr;
	const uint8_t* pixels = xcb_get_image_data (image);
	// Pixels of 32 bits need no padding at the row end, so 800 pixels take exactly 3200 bytes.
	size_t rowBytes = size_t (width) * 4;
	if (size_t (xcb_get_image_data_length (image)) < rowBytes * size_t (height))
	{
		free (image);
		return nullptr;
	}
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_RGB24, width, height);
	cairo_surface_flush (surface);
	unsigned char* target = cairo_image_surface_get_data (surface);
	// Cairo chooses its own row length, so rows are copied one at a time, each to its own offset.
	int stride = cairo_image_surface_get_stride (surface);
	for (int y = 0; y < height; ++y)
		std::memcpy (target + size_t (y) * size_t (stride), pixels + size_t (y) * rowBytes, rowBytes);
	// Cairo must be told of pixels written behind its back, as it must be flushed before they are
	// touched.
	cairo_surface_mark_dirty (surface);
	free (image);
	return surface;
}

bool writeWindowPng (xcb_connection_t* connection, uint32_t window, const std::string& path)
{
	cairo_surface_t* surface = captureWindow (connection, window);
	if (!surface)
		return false;
	bool written = cairo_surface_write_to_png (surface, path.c_str ()) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy (surface);
	return written;
}

} // namespace Host
} // namespace Tovrine
