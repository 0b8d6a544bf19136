#pragma once

#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

namespace VSTGUI {
namespace X11 {

// The UI layer's button-state bits (CButtonState), as the platform produces them.
namespace Bits {
constexpr uint32_t lButton = 0x2;
constexpr uint32_t mButton = 0x4;
constexpr uint32_t rButton = 0x8;
constexpr uint32_t shift = 0x10;
constexpr uint32_t control = 0x20; // the Control key: it stands for Command on Linux
constexpr uint32_t alt = 0x40;
constexpr uint32_t apple = 0x80; // never produced on Linux
constexpr uint32_t button4 = 0x100;
constexpr uint32_t button5 = 0x200;
constexpr uint32_t doubleClick = 0x400;
} // namespace Bits

// Shift, Control and Alt (Mod1) of an X event's state.
uint32_t modifierBits (uint16_t state);
// The buttons held according to an X event's state (the wheel's buttons 4 and 5 are not buttons).
uint32_t heldButtonBits (uint16_t state);
// The bit of a pressed or released X button: 1 to 3, and 8 and 9 (back and forward) as
// buttons 4 and 5; 0 for the wheel (4 to 7) and anything else.
uint32_t buttonBit (uint8_t detail);

enum class WheelAxis
{
	vertical,
	horizontal
};

// A wheel step of X buttons 4 to 7: up and left are +1, down and right -1.
struct WheelStep
{
	WheelAxis axis;
	float distance;
};
bool wheelStep (uint8_t detail, WheelStep& step);

// Tells the second press of a double click: the same button again within the time and
// distance below. The press after a double click starts a new pair.
class DoubleClickDetector
{
public:
	static constexpr uint32_t maxInterval = 400; // ms, X server time
	static constexpr int maxDistance = 4;        // pixels on each axis

	bool press (uint8_t detail, uint32_t time, int x, int y);
	void reset () { pending = false; }

private:
	bool pending {false};
	uint8_t lastDetail {0};
	uint32_t lastTime {0};
	int lastX {0};
	int lastY {0};
};

enum class VirtualKey : uint8_t
{
	none,
	back,
	tab,
	enter,
	escape,
	space,
	end,
	home,
	left,
	up,
	right,
	down,
	pageUp,
	pageDown,
	insert,
	remove,
	keypadEnter,
};

struct KeyEvent
{
	uint32_t character {0}; // unicode code point, 0 for keys that type none
	VirtualKey virt {VirtualKey::none};
	uint32_t modifiers {0}; // Bits::shift, control, alt
};

// The key of a keysym with the modifiers of the event's state; false for keys that carry
// neither a character nor a virtual key (the modifier keys themselves, among them).
bool keyEventFromKeysym (uint32_t keysym, uint16_t state, KeyEvent& key);

// The server's keycode-to-keysym table, loaded once and again on a MappingNotify.
class KeyboardMap
{
public:
	bool load (xcb_connection_t* connection);
	// The keysym of a keycode at the level that Shift (or Lock for letters) selects.
	uint32_t keysym (uint8_t keycode, uint16_t state) const;

private:
	std::vector<uint32_t> keysyms;
	uint8_t minKeycode {0};
	uint8_t perKeycode {0};
};

} // namespace X11
} // namespace VSTGUI
