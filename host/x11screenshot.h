#pragma once

#include <cstdint>
#include <string>

// the libraries' own declarations: both stay opaque here
typedef struct _cairo_surface cairo_surface_t;
typedef struct xcb_connection_t xcb_connection_t;

namespace Tovrine {
namespace Host {

// The picture of a mapped window with its child windows as an RGB24 image surface, or
// nullptr when the window cannot be read or its pixel format is not 32-bit true colour.
// The caller destroys the surface.
cairo_surface_t* captureWindow (xcb_connection_t* connection, uint32_t window);
bool writeWindowPng (xcb_connection_t* connection, uint32_t window, const std::string& path);

} // namespace Host
} // namespace Tovrine
