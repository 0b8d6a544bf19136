#pragma once

#include <cairo/cairo.h>
#include <xcb/xcb.h>
#include <string>

namespace Tovrine {
namespace Host {

// The picture of a mapped window with its child windows as an RGB24 image surface, or
// nullptr when the window cannot be read or its pixel format is not 32-bit true colour.
// The caller destroys the surface.
cairo_surface_t* captureWindow (xcb_connection_t* connection, xcb_window_t window);
bool writeWindowPng (xcb_connection_t* connection, xcb_window_t window, const std::string& path);

} // namespace Host
} // namespace Tovrine
