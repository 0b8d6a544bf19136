/*
 * Holds an 8-bit RGBA colour, opaque black by default, and a few constants.
 */
#pragma once

#include "ui/lib/vstguifwd.h"

namespace VSTGUI {

struct CColor
{
	constexpr CColor () = default;
	constexpr CColor (uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
	: red (red), green (green), blue (blue), alpha (alpha)
	{
	}

	// The colour channels count even at alpha 0, so kTransparentCColor differs from {0, 0, 0, 0}.
	bool operator== (const CColor& o) const
	{
		return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
	}
	bool operator!= (const CColor& o) const { return !(*this == o); }

	uint8 red {0};
	uint8 green {0};
	uint8 blue {0};
	uint8 alpha {255};
};

constexpr CColor kTransparentCColor {255, 255, 255, 0};
constexpr CColor kBlackCColor {0, 0, 0, 255};
constexpr CColor kWhiteCColor {255, 255, 255, 255};
constexpr CColor kGreyCColor {127, 127, 127, 255};

} // namespace VSTGUI
