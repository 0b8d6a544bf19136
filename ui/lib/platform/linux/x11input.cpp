/*
 * Translates raw X11 input into the UI layer's own terms. State masks and button numbers become
 * button bits or wheel steps, and a small detector pairs presses into double clicks. For keys,
 * KeyboardMap first loads the server's table, then turns a keycode and state into a keysym, from
 * which keyEventFromKeysym makes the key event.
 */
#include "x11input.h"

#include <cstdlib>

namespace VSTGUI {
namespace X11 {

uint32_t modifierBits (uint16_t state)
{
	uint32_t bits = 0;
	if (state & XCB_MOD_MASK_SHIFT)
		bits |= Bits::shift;
	if (state & XCB_MOD_MASK_CONTROL)
		bits |= Bits::control;
	if (state & XCB_MOD_MASK_1)
		bits |= Bits::alt;
	return bits;
}

// Covers the first three buttons only: the core protocol's state has masks for buttons 1 to 5, and
// 4 and 5 are wheel steps here.
uint32_t heldButtonBits (uint16_t state)
{
	uint32_t bits = 0;
	if (state & XCB_BUTTON_MASK_1)
		bits |= Bits::lButton;
	if (state & XCB_BUTTON_MASK_2)
		bits |= Bits::mButton;
	if (state & XCB_BUTTON_MASK_3)
		bits |= Bits::rButton;
	return bits;
}

uint32_t buttonBit (uint8_t detail)
{
	switch (detail)
	{
		case 1: return Bits::lButton;
		case 2: return Bits::mButton;
		case 3: return Bits::rButton;
		case 8: return Bits::button4;
		case 9: return Bits::button5;
		default: return 0;
	}
}

// X11 reports wheel turns as presses of buttons 4 to 7. For other buttons the result is false and
// step stays untouched.
bool wheelStep (uint8_t detail, WheelStep& step)
{
	switch (detail)
	{
		case 4: step = {WheelAxis::vertical, 1.f}; return true;
		case 5: step = {WheelAxis::vertical, -1.f}; return true;
		case 6: step = {WheelAxis::horizontal, 1.f}; return true;
		case 7: step = {WheelAxis::horizontal, -1.f}; return true;
		default: return false;
	}
}

// True when this press completes a double click: same button, close in time and place. The time
// difference survives a clock wrap: from 0xfffffff0 to 0x10 it is 32 ms.
bool DoubleClickDetector::press (uint8_t detail, uint32_t time, int x, int y)
{
	// unsigned difference: the server's millisecond clock wraps
	bool isDouble = pending && detail == lastDetail && time - lastTime <= maxInterval &&
	                std::abs (x - lastX) <= maxDistance && std::abs (y - lastY) <= maxDistance;
	// A completed pair is used up, so a third quick press starts a new pair instead of counting as
	// another double click.
	pending = !isDouble;
	lastDetail = detail;
	lastTime = time;
	lastX = x;
	lastY = y;
	return isDouble;
}

namespace {

// keysyms from the X protocol's keysym encoding
enum : uint32_t
{
	xkBackSpace = 0xff08,
	xkTab = 0xff09,
	xkReturn = 0xff0d,
	xkEscape = 0xff1b,
	xkHome = 0xff50,
	xkLeft = 0xff51,
	xkUp = 0xff52,
	xkRight = 0xff53,
	xkDown = 0xff54,
	xkPageUp = 0xff55,
	xkPageDown = 0xff56,
	xkEnd = 0xff57,
	xkInsert = 0xff63,
	xkKpEnter = 0xff8d,
	xkKp0 = 0xffb0,
	xkKp9 = 0xffb9,
	xkDelete = 0xffff,
	xkLeftTab = 0xfe20,
	unicodeBase = 0x01000000,
};

VirtualKey virtualKey (uint32_t keysym)
{
	switch (keysym)
	{
		case xkBackSpace: return VirtualKey::back;
		case xkTab:
		case xkLeftTab: return VirtualKey::tab;
		case xkReturn: return VirtualKey::enter;
		case xkEscape: return VirtualKey::escape;
		case 0x20: return VirtualKey::space;
		case xkHome: return VirtualKey::home;
		case xkEnd: return VirtualKey::end;
		case xkLeft: return VirtualKey::left;
		case xkUp: return VirtualKey::up;
		case xkRight: return VirtualKey::right;
		case xkDown: return VirtualKey::down;
		case xkPageUp: return VirtualKey::pageUp;
		case xkPageDown: return VirtualKey::pageDown;
		case xkInsert: return VirtualKey::insert;
		case xkDelete: return VirtualKey::remove;
		case xkKpEnter: return VirtualKey::keypadEnter;
		default: return VirtualKey::none;
	}
}

uint32_t character (uint32_t keysym)
{
	if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
		return keysym; // Latin-1 keysyms are their code points
	// The keypad digits are consecutive: 0xffb5 is 5 above xkKp0 and gives '5'.
	if (keysym >= xkKp0 && keysym <= xkKp9)
		return '0' + (keysym - xkKp0);
	// Other Unicode characters are their code point plus the base: 0x010020ac gives 0x20ac, the
	// euro sign.
	if (keysym > unicodeBase && keysym <= unicodeBase + 0x10ffff)
		return keysym - unicodeBase;
	return 0;
}

} // namespace

bool keyEventFromKeysym (uint32_t keysym, uint16_t state, KeyEvent& key)
{
	key.virt = virtualKey (keysym);
	// Named keys carry no character, except space, which has both so that it can be typed and also
	// act as a key.
	key.character = key.virt == VirtualKey::none || key.virt == VirtualKey::space ? character (keysym) : 0;
	key.modifiers = modifierBits (state);
	return key.virt != VirtualKey::none || key.character != 0;
}

bool KeyboardMap::load (xcb_connection_t* connection)
{
	const xcb_setup_t* setup = xcb_get_setup (connection);
	// Fits a byte, since the protocol's keycodes start at 8 or above: 8 to 255 makes 248.
	uint8_t count = setup->max_keycode - setup->min_keycode + 1;
	xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply (
	    connection, xcb_get_keyboard_mapping (connection, setup->min_keycode, count), nullptr);
	if (!reply)
		return false;
	const xcb_keysym_t* first = xcb_get_keyboard_mapping_keysyms (reply);
	// Copied out because the reply is freed below; xcb leaves that to the caller.
	keysyms.assign (first, first + xcb_get_keyboard_mapping_keysyms_length (reply));
	minKeycode = setup->min_keycode;
	perKeycode = reply->keysyms_per_keycode;
	free (reply);
	return true;
}

uint32_t KeyboardMap::keysym (uint8_t keycode, uint16_t state) const
{
	if (keycode < minKeycode || perKeycode == 0)
		return 0;
	// Each keycode owns a row of perKeycode entries: with minKeycode 8 and 4 per row, keycode 10
	// starts at index 8.
	size_t base = size_t (keycode - minKeycode) * perKeycode;
	if (base + perKeycode > keysyms.size ())
		return 0;
	uint32_t lower = keysyms[base];
	uint32_t upper = perKeycode > 1 ? keysyms[base + 1] : 0;
	// A key without a shifted symbol gives its plain one under Shift too.
	if (upper == 0)
		upper = lower;
	bool letter = lower >= 'a' && lower <= 'z';
	bool shifted = (state & XCB_MOD_MASK_SHIFT) != 0;
	// Caps Lock reverses Shift for a to z, so both together give lower case, while digits ignore
	// the lock.
	if (letter && (state & XCB_MOD_MASK_LOCK))
		shifted = !shifted;
	return shifted ? upper : lower;
}

} // namespace X11
} // namespace VSTGUI
