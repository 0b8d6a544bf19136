/*
 * Fixes the edge rules of CRect and the bit layout of the button state, on which hit tests and
 * mouse handling rest.
 */
#include "ui/lib/cbuttonstate.h"
#include "ui/lib/crect.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

TEST (CRectTest, LeftAndTopEdgesAreInsideRightAndBottomAreNot)
{
	const CRect r (10, 20, 30, 50);
	struct Case
	{
		CPoint p;
		bool inside;
	} cases[] = {
	    {{10, 20}, true},     {{29.999, 49.999}, true}, {{30, 20}, false}, {{10, 50}, false},
	    {{9.999, 30}, false}, {{20, 19.999}, false},    {{20, 35}, true},
	};
	for (const auto& c : cases)
		EXPECT_EQ (r.pointInside (c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST (CRectTest, UniteAndBound)
{
	CRect r;
	// The empty rectangle adds nothing to the union: had its corner (0, 0) counted, the top would
	// be 0 and not 5.
	r.unite (CRect (5, 5, 10, 10)).unite (CRect (0, 8, 6, 20));
	EXPECT_EQ (r, CRect (0, 5, 10, 20));
	r.bound (CRect (2, 0, 8, 8));
	EXPECT_EQ (r, CRect (2, 5, 8, 8));
	EXPECT_TRUE (CRect (0, 0, 0, 5).isEmpty ());
}

TEST (CButtonStateTest, MasksAndBits)
{
	// Of all the bits in 0x7fe below, this leaves out the modifiers 0xf0 and the double click
	// 0x400.
	EXPECT_EQ (kButtonMask, 0x30e);
	EXPECT_EQ (kModifierMask, 0xf0);
	EXPECT_EQ (kLButton | kMButton | kRButton | kShift | kControl | kAlt | kApple | kButton4 | kButton5 |
	               kDoubleClick,
	           0x7fe);
	// Modifiers and the double-click bit are ignored, but a second button held down makes it
	// false.
	EXPECT_TRUE (CButtonState (kLButton | kAlt | kDoubleClick).isLeftButton ());
	EXPECT_FALSE (CButtonState (kLButton | kButton4).isLeftButton ());
	EXPECT_EQ (buttonsFromKeyModifier (MODIFIER_SHIFT | MODIFIER_CONTROL), kShift | kApple);
}
