/*
 * Describes a font by name, size and style bits, and holds a few ready-made ones.
 */
#pragma once

#include "ui/lib/vstguifwd.h"

#include <string>

namespace VSTGUI {

// kNormalFace has no bit of its own; bold and italic together are 2 | 4 = 6.
enum CTxtFace : int32
{
	kNormalFace = 0,
	kBoldFace = 1 << 1,
	kItalicFace = 1 << 2,
};

struct CFontDesc
{
	std::string name {"Sans"};
	CCoord size {12};
	int32 style {kNormalFace};
};

inline const CFontDesc kNormalFont {"Sans", 12, kNormalFace};
inline const CFontDesc kNormalFontSmall {"Sans", 11, kNormalFace};
inline const CFontDesc kNormalFontBig {"Sans", 14, kNormalFace};
inline const CFontDesc kSystemFont {"Sans", 12, kBoldFace};

} // namespace VSTGUI
