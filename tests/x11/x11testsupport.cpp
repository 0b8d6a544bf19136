/*
 * Works a window from both ends: the loop dispatches events inside the process, while a second X
 * connection fakes input and asks the server what really happened. The delegate stores what
 * reaches it, so a test compares input with recorded calls. Fake input sits in the connection's
 * buffer until a request that waits for a reply pushes it out, so a test sends input, calls sync
 * and then runs the loop with runUntil or settle. Derived fixtures have to release their own
 * windows before TearDown counts the handlers that are left.
 */
#include "x11testsupport.h"

#include "host/x11screenshot.h"
#include "ui/lib/platform/linux/xembed.h"

#include <cstdlib>
#include <cstring>
#include <xcb/xtest.h>

namespace Tovrine {
namespace Test {

using namespace VSTGUI::X11;
using namespace std::chrono_literals;

void RecordingDelegate::drawRect (cairo_t* context, const cairo_rectangle_int_t& dirty)
{
	drawn.push_back (dirty);
	// cairo_paint fills the whole current clip, so the clip set by the caller decides which pixels
	// change, not the dirty rectangle.
	cairo_set_source_rgb (context, red, green, blue);
	cairo_paint (context);
}

bool RecordingDelegate::onMouseDown (int x, int y, uint32_t buttons)
{
	events.push_back ({"down", x, y, buttons});
	return opensDrags;
}

void RecordingDelegate::onMouseMoved (int x, int y, uint32_t buttons)
{
	// The mask holds the button bits 0x2, 0x4, 0x8, 0x100 and 0x200. A move with 0x12 (button and
	// Shift) is recorded, one with 0x10 (Shift alone) counts as hover and is dropped unless
	// recordHover is set.
	if (recordHover || (buttons & 0x30e))
		events.push_back ({"moved", x, y, buttons});
}

void RecordingDelegate::onMouseUp (int x, int y, uint32_t buttons) { events.push_back ({"up", x, y, buttons}); }

void RecordingDelegate::onMouseCancel () { events.push_back ({"cancel"}); }

bool RecordingDelegate::onMouseWheel (int x, int y, WheelAxis axis, float distance, uint32_t buttons)
{
	events.push_back ({axis == WheelAxis::vertical ? "wheel" : "hwheel", x, y, buttons, distance});
	return true;
}

bool RecordingDelegate::onKeyDown (const KeyEvent& key)
{
	Recorded r {"key"};
	r.key = key;
	events.push_back (r);
	return true;
}

// The pointers lead into events, so they are valid until the next recorded call or clear. Fetch
// them again after running the loop.
std::vector<const Recorded*> RecordingDelegate::of (const std::string& kind) const
{
	std::vector<const Recorded*> found;
	for (const auto& e : events)
	{
		if (e.kind == kind)
			found.push_back (&e);
	}
	return found;
}

void X11Test::SetUp ()
{
	// A failed ASSERT leaves this function only; a derived SetUp has to ask HasFatalFailure before
	// it goes on.
	ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "needs an X server: run under scripts/with-xvfb.sh";
	loop = Steinberg::owned (new Host::PollRunLoop);
	host = Host::X11HostWindow::create (loop, hostWidth, hostHeight, "test");
	ASSERT_TRUE (host);
	// A connection of its own makes the user a different client to the server, which the grab and
	// focus checks depend on.
	user = xcb_connect (nullptr, nullptr);
	ASSERT_FALSE (xcb_connection_has_error (user));
	root = xcb_setup_roots_iterator (xcb_get_setup (user)).data->root;
	for (auto [name, atom] : {std::pair {"_XEMBED", &xembedAtom}, std::pair {"_XEMBED_INFO", &xembedInfoAtom}})
	{
		xcb_intern_atom_reply_t* reply =
		    xcb_intern_atom_reply (user, xcb_intern_atom (user, 0, uint16_t (std::strlen (name)), name), nullptr);
		ASSERT_NE (reply, nullptr);
		*atom = reply->atom;
		free (reply);
	}
	// Parks the pointer in the corner at (319, 239), because its position on the server outlives a
	// test and could otherwise lie over a new child window.
	moveTo (hostWidth - 1, hostHeight - 1);
	sync ();
}

void X11Test::TearDown ()
{
	// SetUp may have stopped halfway, so each part is tested before it is taken down.
	if (user)
		xcb_disconnect (user);
	if (host)
		host->close ();
	if (loop)
	{
		EXPECT_EQ (loop->eventHandlerCount (), 0u);
	}
}

bool X11Test::runUntil (const std::function<bool ()>& condition)
{
	auto deadline = Host::PollRunLoop::Clock::now () + 2s;
	while (!condition ())
	{
		if (Host::PollRunLoop::Clock::now () >= deadline)
			return false;
		// Waits in slices of at most 20 ms, since a condition may depend on the server's state and
		// come true without an event that would wake the loop.
		loop->runOnce (std::min (deadline, Host::PollRunLoop::Clock::now () + 20ms));
	}
	return true;
}

void X11Test::settle ()
{
	// Puts the fake input through the server first, so that the 60 ms are spent on events already
	// sent.
	sync ();
	loop->runFor (60ms);
}

void X11Test::moveTo (int x, int y)
{
	// XTest moves the pointer in root coordinates, so the point is translated from the target
	// window first, wherever that window lies on the screen.
	xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply (
	    user,
	    xcb_translate_coordinates (user, target ? target : host->getWindow (), root, int16_t (x), int16_t (y)),
	    nullptr);
	ASSERT_NE (at, nullptr);
	xcb_test_fake_input (user, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, at->dst_x, at->dst_y, 0);
	free (at);
}

void X11Test::press (uint8_t button)
{
	// XTest ignores the coordinates of a button event: the press happens where the pointer is, so
	// moveTo comes first.
	xcb_test_fake_input (user, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void X11Test::release (uint8_t button)
{
	xcb_test_fake_input (user, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

namespace {

uint8_t keycodeOf (xcb_connection_t* connection, uint32_t keysym)
{
	const xcb_setup_t* setup = xcb_get_setup (connection);
	// X keycodes run from 8 to 255 at most, so the count is at most 248 and fits into a byte.
	uint8_t count = setup->max_keycode - setup->min_keycode + 1;
	xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply (
	    connection, xcb_get_keyboard_mapping (connection, setup->min_keycode, count), nullptr);
	uint8_t found = 0;
	if (reply)
	{
		const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms (reply);
		int length = xcb_get_keyboard_mapping_keysyms_length (reply);
		for (int i = 0; i < length && !found; ++i)
		{
			// The table has one row of keysyms per keycode. With a first keycode of 8 and 7
			// keysyms per row, index 215 lies in row 30, which is keycode 38. The column is
			// ignored, so a shifted character needs Shift held by a keyDown of its own.
			if (syms[i] == keysym)
				found = uint8_t (setup->min_keycode + i / reply->keysyms_per_keycode);
		}
		free (reply);
	}
	return found;
}

} // namespace

void X11Test::keyDown (uint32_t keysym)
{
	uint8_t keycode = keycodeOf (user, keysym);
	ASSERT_NE (keycode, 0) << "no key for keysym " << std::hex << keysym;
	xcb_test_fake_input (user, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void X11Test::keyUp (uint32_t keysym)
{
	uint8_t keycode = keycodeOf (user, keysym);
	ASSERT_NE (keycode, 0) << "no key for keysym " << std::hex << keysym;
	xcb_test_fake_input (user, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

// The server handles one connection's requests in order, so once this reply is here the earlier
// requests have been carried out. The answer itself is of no interest.
void X11Test::sync () { free (xcb_get_input_focus_reply (user, xcb_get_input_focus (user), nullptr)); }

std::vector<uint32_t> X11Test::childrenOf (uint32_t window)
{
	std::vector<uint32_t> children;
	xcb_query_tree_reply_t* tree = xcb_query_tree_reply (user, xcb_query_tree (user, window), nullptr);
	if (tree)
	{
		xcb_window_t* first = xcb_query_tree_children (tree);
		children.assign (first, first + xcb_query_tree_children_length (tree));
		free (tree);
	}
	return children;
}

std::vector<uint32_t> X11Test::sizeOf (uint32_t window, xcb_connection_t* connection)
{
	// Asking on another client's connection puts the question behind the requests that client has
	// already queued.
	connection = connection ? connection : user;
	xcb_get_geometry_reply_t* geometry =
	    xcb_get_geometry_reply (connection, xcb_get_geometry (connection, window), nullptr);
	std::vector<uint32_t> size;
	if (geometry)
		size = {geometry->width, geometry->height};
	free (geometry);
	return size;
}

uint32_t X11Test::pixelAt (int x, int y)
{
	cairo_surface_t* picture = Host::captureWindow (user, target ? target : host->getWindow ());
	// Pixels are masked to 24 bits below, so this value cannot be mistaken for a colour.
	if (!picture)
		return 0xdeadbeef;
	// The stride is in bytes and may include padding, so the row is found on the byte pointer
	// before the cast to pixels. The point has to lie inside the picture.
	auto* row = cairo_image_surface_get_data (picture) + y * cairo_image_surface_get_stride (picture);
	uint32_t pixel = reinterpret_cast<uint32_t*> (row)[x] & 0xffffff;
	cairo_surface_destroy (picture);
	return pixel;
}

bool X11Test::otherClientCanGrabPointer ()
{
	xcb_grab_pointer_reply_t* reply =
	    xcb_grab_pointer_reply (user,
	                            xcb_grab_pointer (user, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
	                                              XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
	                            nullptr);
	bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
	free (reply);
	if (granted)
	{
		// A granted grab was just a question. It is given back, and the sync makes sure the
		// pointer is free before the next step.
		xcb_ungrab_pointer (user, XCB_CURRENT_TIME);
		sync ();
	}
	return granted;
}

uint32_t X11Test::focusWindow ()
{
	xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply (user, xcb_get_input_focus (user), nullptr);
	uint32_t focus = reply ? reply->focus : 0;
	free (reply);
	return focus;
}

std::vector<uint32_t> X11Test::xembedInfo (uint32_t window)
{
	xcb_get_property_reply_t* reply = xcb_get_property_reply (
	    user, xcb_get_property (user, 0, window, xembedInfoAtom, xembedInfoAtom, 0, 8), nullptr);
	std::vector<uint32_t> info;
	// A missing property has format 0 and gives an empty list.
	if (reply && reply->format == 32)
	{
		auto* values = static_cast<const uint32_t*> (xcb_get_property_value (reply));
		// The length is in bytes: 8 bytes make two values.
		info.assign (values, values + xcb_get_property_value_length (reply) / 4);
	}
	free (reply);
	return info;
}

void X11Test::sendXEmbed (uint32_t window, uint32_t message, uint32_t detail, uint32_t data1)
{
	VSTGUI::X11::XEmbed::send (user, xembedAtom, window, XCB_CURRENT_TIME, VSTGUI::X11::XEmbed::Message (message),
	                           detail, data1);
	sync ();
}

std::vector<uint32_t> X11Test::xembedMessagesTo (uint32_t window)
{
	std::vector<uint32_t> messages;
	// Empties the whole queue; other events are dropped, so a second call sees just what came
	// later.
	while (xcb_generic_event_t* event = xcb_poll_for_event (user))
	{
		auto* message = reinterpret_cast<xcb_client_message_event_t*> (event);
		// An event sent by a client has the top bit of its type set, hence the mask. The message
		// number is in the second data word, after the time.
		if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == xembedAtom &&
		    message->window == window)
			messages.push_back (message->data.data32[1]);
		free (event);
	}
	return messages;
}

uint32_t X11Test::createUserWindow (uint32_t parent, int x, int y, int width, int height)
{
	// The id is made on the client side, so it can be used before the server has handled the
	// request. No event mask is set: a client message sent with an empty mask goes to the client
	// that created the window.
	uint32_t window = xcb_generate_id (user);
	xcb_create_window (user, XCB_COPY_FROM_PARENT, window, parent, int16_t (x), int16_t (y), uint16_t (width),
	                   uint16_t (height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
	return window;
}

} // namespace Test
} // namespace Tovrine
