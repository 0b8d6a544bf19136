/*
 * Packs the mouse buttons, modifiers and double-click flag of an event into one int32 and defines
 * the codes that mouse and key handlers exchange. CButtonState picks out the button or modifier
 * bits with the two masks. Key events carry their modifiers in a different bit layout, which
 * buttonsFromKeyModifier translates so that both kinds of event can be tested against the same
 * flags.
 */
#pragma once

#include "ui/lib/vstguifwd.h"

namespace VSTGUI {

enum CButton : int32
{
	kLButton = 1 << 1,
	kMButton = 1 << 2,
	kRButton = 1 << 3,
	kShift = 1 << 4,
	kControl = 1 << 5,
	kAlt = 1 << 6,
	kApple = 1 << 7,
	kButton4 = 1 << 8,
	kButton5 = 1 << 9,
	kDoubleClick = 1 << 10,
};

constexpr int32 kButtonMask = kLButton | kMButton | kRButton | kButton4 | kButton5; // 0x30e
constexpr int32 kModifierMask = kShift | kControl | kAlt | kApple;                  // 0xf0

// The double-click bit is in neither mask: a left double click with Shift is 2 + 16 + 1024 = 1042,
// and still gives 2 as button state and 16 as modifier state.
struct CButtonState
{
	constexpr CButtonState (int32 state = 0) : state (state) {}

	int32 getButtonState () const { return state & kButtonMask; }
	int32 getModifierState () const { return state & kModifierMask; }
	// the left button and no other button; modifiers do not count
	bool isLeftButton () const { return getButtonState () == kLButton; }
	bool isRightButton () const { return getButtonState () == kRButton; }
	bool isDoubleClick () const { return (state & kDoubleClick) != 0; }

	int32 operator() () const { return state; }
	int32 operator& (int32 mask) const { return state & mask; }
	CButtonState operator| (int32 bits) const { return state | bits; }
	bool operator== (const CButtonState& o) const { return state == o.state; }
	bool operator!= (const CButtonState& o) const { return state != o.state; }

	int32 state {0};
};

enum CMouseEventResult : int32
{
	kMouseEventNotImplemented = 0,
	kMouseEventHandled = 1,
	kMouseEventNotHandled = 2,
	kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
	kMouseMoveEventHandledButDontNeedMoreEvents = 4,
};

enum CMouseWheelAxis : int32
{
	kMouseWheelAxisX,
	kMouseWheelAxisY,
};

// Numbering starts at 1, so the 0 that VstKeyCode starts with matches no key.
enum VirtualKey : uint8
{
	VKEY_BACK = 1,
	VKEY_TAB,
	VKEY_CLEAR,
	VKEY_RETURN,
	VKEY_PAUSE,
	VKEY_ESCAPE,
	VKEY_SPACE,
	VKEY_NEXT,
	VKEY_END,
	VKEY_HOME,
	VKEY_LEFT,
	VKEY_UP,
	VKEY_RIGHT,
	VKEY_DOWN,
	VKEY_PAGEUP,
	VKEY_PAGEDOWN,
};

enum VstModifier : uint8
{
	MODIFIER_SHIFT = 1 << 0,
	MODIFIER_ALTERNATE = 1 << 1,
	MODIFIER_COMMAND = 1 << 2,
	MODIFIER_CONTROL = 1 << 3,
};

struct VstKeyCode
{
	int32 character {0};
	uint8 virt {0};
	uint8 modifier {0};
};

// the key modifiers as button-state bits
inline int32 buttonsFromKeyModifier (uint8 modifier)
{
	int32 result = 0;
	if (modifier & MODIFIER_SHIFT)
		result |= kShift;
	if (modifier & MODIFIER_ALTERNATE)
		result |= kAlt;
	// Command and control cross over here: shift with command, 1 + 4, becomes kShift | kControl,
	// 16 + 32 = 48.
	if (modifier & MODIFIER_COMMAND)
		result |= kControl;
	if (modifier & MODIFIER_CONTROL)
		result |= kApple;
	return result;
}

} // namespace VSTGUI
