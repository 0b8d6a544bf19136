#pragma once

#include "ui/lib/vstguifwd.h"

#include <string>

namespace VSTGUI {

// draws view (a frame, or any view at its own size) into an image and writes it as PNG
bool renderViewToPng (CView* view, const std::string& path);

// drops the font caches that cairo and fontconfig keep for the process; only at the very end
// of a program (for the leak checker), when no drawing can follow
void releaseFontCaches ();

} // namespace VSTGUI
