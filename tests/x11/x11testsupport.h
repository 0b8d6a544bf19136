#pragma once

#include "host/pollrunloop.h"
#include "host/x11hostwindow.h"
#include "ui/lib/platform/linux/x11window.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovrine {
namespace Test {

// What a child window handed to its delegate, in order.
struct Recorded
{
	std::string kind; // "down", "moved", "up", "cancel", "wheel", "key"
	int x {0};
	int y {0};
	uint32_t buttons {0};
	float distance {0};
	VSTGUI::X11::KeyEvent key {};
};

// Records every call and fills each dirty rectangle with the colour of the moment.
class RecordingDelegate : public VSTGUI::X11::IWindowDelegate
{
public:
	void drawRect (cairo_t* context, const cairo_rectangle_int_t& dirty) override;
	bool onMouseDown (int x, int y, uint32_t buttons) override;
	void onMouseMoved (int x, int y, uint32_t buttons) override;
	void onMouseUp (int x, int y, uint32_t buttons) override;
	void onMouseCancel () override;
	bool onMouseWheel (int x, int y, VSTGUI::X11::WheelAxis axis, float distance, uint32_t buttons) override;
	bool onKeyDown (const VSTGUI::X11::KeyEvent& key) override;

	std::vector<const Recorded*> of (const std::string& kind) const;
	void clear ()
	{
		events.clear ();
		drawn.clear ();
	}

	bool opensDrags {true};
	bool recordHover {false};
	double red {1}, green {0}, blue {0};
	std::vector<Recorded> events;
	std::vector<cairo_rectangle_int_t> drawn;
};

// A host window under a private loop, and a second connection that plays the user with XTest.
class X11Test : public ::testing::Test
{
protected:
	static constexpr int hostWidth = 320;
	static constexpr int hostHeight = 240;

	void SetUp () override;
	void TearDown () override;

	// runs the loop until the condition holds or two seconds pass
	bool runUntil (const std::function<bool ()>& condition);
	// lets the loop handle what is already on its way
	void settle ();

	// user input at window coordinates of the host window
	void moveTo (int x, int y);
	void press (uint8_t button);
	void release (uint8_t button);
	void click (uint8_t button)
	{
		press (button);
		release (button);
	}
	void keyDown (uint32_t keysym);
	void keyUp (uint32_t keysym);
	// makes sure the server has taken the fake input
	void sync ();

	std::vector<uint32_t> childrenOf (uint32_t window);
	// width and height, asked on the given connection (ours when null); empty when none
	std::vector<uint32_t> sizeOf (uint32_t window, xcb_connection_t* connection = nullptr);
	// a pixel of the target window as the server shows it, 0xrrggbb
	uint32_t pixelAt (int x, int y);
	bool otherClientCanGrabPointer ();
	// the window that has the keyboard focus
	uint32_t focusWindow ();

	// the user's connection as the other side of XEmbed: the window's _XEMBED_INFO (empty
	// when it has none), one message to a window's owner, and the numbers of the messages that
	// reached the user's window since the last call, in order
	std::vector<uint32_t> xembedInfo (uint32_t window);
	void sendXEmbed (uint32_t window, uint32_t message, uint32_t detail = 0, uint32_t data1 = 0);
	std::vector<uint32_t> xembedMessagesTo (uint32_t window);
	// a window of the user's connection, not mapped
	uint32_t createUserWindow (uint32_t parent, int x, int y, int width, int height);

	Steinberg::IPtr<Host::PollRunLoop> loop;
	Steinberg::IPtr<Host::X11HostWindow> host;
	// the window that moveTo and pixelAt take; the host window when 0
	uint32_t target {0};
	xcb_connection_t* user {nullptr};
	uint32_t root {0};
	uint32_t xembedAtom {0};
	uint32_t xembedInfoAtom {0};
};

} // namespace Test
} // namespace Tovrine
