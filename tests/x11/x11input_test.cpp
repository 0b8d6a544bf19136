/*
 * Checks the translation of raw X input into the UI layer's modifiers, buttons, wheel steps,
 * double clicks and keys. Plain numbers go in and come out, so no display or window is needed.
 * Most tests walk a table of cases and name the failing one in the message; only the double-click
 * detector carries state from one step to the next.
 */
#include "ui/lib/platform/linux/x11input.h"

#include <gtest/gtest.h>

namespace VSTGUI {
namespace X11 {
namespace {

TEST (X11Input, StateAndButtonsGiveTheButtonStateBits)
{
	struct Case
	{
		uint16_t state;
		uint32_t modifiers;
		uint32_t held;
	};
	const Case cases[] = {
	    {0, 0, 0},
	    {XCB_MOD_MASK_SHIFT, Bits::shift, 0},
	    {XCB_MOD_MASK_CONTROL, Bits::control, 0},
	    {XCB_MOD_MASK_1, Bits::alt, 0},
	    // Lock, Num Lock (Mod2) and Super (Mod4) are no modifiers of the UI layer
	    {XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2 | XCB_MOD_MASK_4, 0, 0},
	    {XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, Bits::shift | Bits::control | Bits::alt, 0},
	    {XCB_BUTTON_MASK_1, 0, Bits::lButton},
	    {XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3, 0, Bits::mButton | Bits::rButton},
	    // the wheel's buttons are never held
	    {XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5, 0, 0},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ (modifierBits (c.state), c.modifiers) << "state " << c.state;
		EXPECT_EQ (heldButtonBits (c.state), c.held) << "state " << c.state;
	}
	// Indexed by X button number: 1 to 3 are left, middle and right, 4 to 7 belong to the wheel
	// and give no bit, 8 and 9 are the extra buttons. 0 and 10 check both ends.
	const uint32_t bits[] = {
	    0, Bits::lButton, Bits::mButton, Bits::rButton, 0, 0, 0, 0, Bits::button4, Bits::button5, 0};
	for (uint8_t detail = 0; detail < 11; ++detail)
		EXPECT_EQ (buttonBit (detail), bits[detail]) << "button " << int (detail);
}

TEST (X11Input, WheelButtonsGiveSteps)
{
	// Filled by each successful call and used again for the next one.
	WheelStep step {};
	ASSERT_TRUE (wheelStep (4, step));
	EXPECT_EQ (step.axis, WheelAxis::vertical);
	EXPECT_EQ (step.distance, 1.f);
	ASSERT_TRUE (wheelStep (5, step));
	EXPECT_EQ (step.distance, -1.f);
	ASSERT_TRUE (wheelStep (6, step));
	EXPECT_EQ (step.axis, WheelAxis::horizontal);
	EXPECT_EQ (step.distance, 1.f);
	ASSERT_TRUE (wheelStep (7, step));
	EXPECT_EQ (step.distance, -1.f);
	// Buttons on either side of the wheel's 4 to 7 are no steps.
	EXPECT_FALSE (wheelStep (1, step));
	EXPECT_FALSE (wheelStep (8, step));
}

TEST (X11Input, DoubleClickNeedsTheSameButtonSoonAndNearby)
{
	struct Press
	{
		uint8_t detail;
		uint32_t time;
		int x, y;
		bool isDouble;
	};
	// The limits are 400 ms and 4 pixels, both still allowed: 1000 to 1400 counts, 1500 to 1901 is
	// 401 ms and does not, and x from 14 to 19 is 5 pixels. Over the wrap, 0x10 - 0xfffffff0 is
	// 0x20 in unsigned 32-bit arithmetic, so only 32 ms have passed.
	const Press sequence[] = {
	    {1, 1000, 10, 10, false}, {1, 1400, 14, 6, true}, // at the limits of time and distance
	    {1, 1500, 14, 6, false},                          // the press after a double click starts anew
	    {1, 1901, 14, 6, false},                          // too late
	    {3, 1950, 14, 6, false},                          // another button
	    {3, 2000, 19, 6, false},                          // too far
	    {3, 2100, 19, 6, true},   {1, 0xfffffff0, 0, 0, false},
	    {1, 0x10, 0, 0, true}, // across the wrap of the server clock
	};
	// One detector for the whole table, so each row depends on those before it and their order
	// matters.
	DoubleClickDetector detector;
	for (const auto& p : sequence)
		EXPECT_EQ (detector.press (p.detail, p.time, p.x, p.y), p.isDouble) << "at time " << p.time;
	detector.press (1, 5000, 0, 0);
	// Forgets the last press; without it the press 1 ms later at the same place would be a double
	// click.
	detector.reset ();
	EXPECT_FALSE (detector.press (1, 5001, 0, 0));
}

TEST (X11Input, KeysymsGiveCharactersAndVirtualKeys)
{
	struct Case
	{
		uint32_t keysym;
		uint16_t state;
		bool known;
		uint32_t character;
		VirtualKey virt;
		uint32_t modifiers;
	};
	// A keysym of the form 0x01000000 plus a code point gives that code point, so 0x010020ac
	// becomes 0x20ac. The keypad's 7 gives the plain character.
	const Case cases[] = {
	    {0xff1b, 0, true, 0, VirtualKey::escape, 0},
	    {0xff1b, XCB_MOD_MASK_SHIFT, true, 0, VirtualKey::escape, Bits::shift},
	    {'a', XCB_MOD_MASK_CONTROL, true, 'a', VirtualKey::none, Bits::control},
	    {'A', XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1, true, 'A', VirtualKey::none, Bits::shift | Bits::alt},
	    {' ', 0, true, ' ', VirtualKey::space, 0},
	    {0xff0d, 0, true, 0, VirtualKey::enter, 0},
	    {0xff8d, 0, true, 0, VirtualKey::keypadEnter, 0},
	    {0xff08, 0, true, 0, VirtualKey::back, 0},
	    {0xffff, 0, true, 0, VirtualKey::remove, 0},
	    {0xff51, 0, true, 0, VirtualKey::left, 0},
	    {0xff56, 0, true, 0, VirtualKey::pageDown, 0},
	    {0xffb7, 0, true, '7', VirtualKey::none, 0},
	    {0xe9, 0, true, 0xe9, VirtualKey::none, 0},                            // Latin-1 e acute
	    {0x010020ac, 0, true, 0x20ac, VirtualKey::none, 0},                    // the euro sign by code point
	    {0xffe1, XCB_MOD_MASK_SHIFT, false, 0, VirtualKey::none, Bits::shift}, // Shift itself
	    {0, 0, false, 0, VirtualKey::none, 0},
	};
	for (const auto& c : cases)
	{
		// A new event for each case, so nothing is left over from the one before.
		KeyEvent key;
		EXPECT_EQ (keyEventFromKeysym (c.keysym, c.state, key), c.known) << std::hex << c.keysym;
		EXPECT_EQ (key.character, c.character) << std::hex << c.keysym;
		EXPECT_EQ (key.virt, c.virt) << std::hex << c.keysym;
		// Checked for unknown keys too: Shift alone returns false but still reports the shift
		// modifier.
		EXPECT_EQ (key.modifiers, c.modifiers) << std::hex << c.keysym;
	}
}

} // namespace
} // namespace X11
} // namespace VSTGUI
