/*
 * Tests a child window inside a host window with real X input, real pixels and a second client.
 * The fixture creates a 200 by 100 child at the host's origin, waits for its first drawing and
 * clears the delegate, so a test body begins with empty records. Bodies then send input or change
 * the window, run the loop until the expected call arrives, and compare the records with the
 * server's view. Where something must not happen, settle gives it time to show up. On the way out
 * the fixture checks that the count of X errors has not grown.
 */
#include "ui/lib/platform/linux/xembed.h"
#include "x11testsupport.h"

#include <cstdlib>

namespace Tovrine {
namespace Test {
namespace {

using namespace VSTGUI::X11;
using VSTGUI::X11::ChildWindow;

constexpr uint32_t xkShift = 0xffe1, xkControl = 0xffe3, xkAlt = 0xffe9, xkEscape = 0xff1b;

class ChildWindowTest : public X11Test
{
protected:
	void SetUp () override
	{
		X11Test::SetUp ();
		// An ASSERT that failed in the base has ended only the base function, and host may be null
		// here.
		if (HasFatalFailure ())
			return;
		errorsBefore = ChildWindow::errorCount ();
		window = ChildWindow::create (host->getWindow (), 200, 100, delegate, loop);
		ASSERT_TRUE (window);
		ASSERT_TRUE (runUntil ([&] () { return !delegate.drawn.empty (); }));
		// The server may still send exposures after the first drawing; they belong into firstDrawn
		// and not into the test's records.
		settle ();
		firstDrawn = delegate.drawn;
		delegate.clear ();
	}
	void TearDown () override
	{
		// The child goes first: its destructor may still cause X errors that the next line has to
		// count, and the base expects no handler to be left.
		window.reset ();
		EXPECT_EQ (ChildWindow::errorCount (), errorsBefore);
		X11Test::TearDown ();
	}
	RecordingDelegate delegate;
	std::unique_ptr<ChildWindow> window;
	std::vector<cairo_rectangle_int_t> firstDrawn;
	int errorsBefore {0};
};

bool operator== (const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b)
{
	return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST_F (ChildWindowTest, AppearsInTheHostWindowWithItsSizeAndDrawsAllOfItFirst)
{
	EXPECT_EQ (childrenOf (host->getWindow ()), std::vector<uint32_t> {window->id ()});
	EXPECT_EQ (sizeOf (window->id ()), (std::vector<uint32_t> {200, 100}));

	cairo_region_t* covered = cairo_region_create ();
	// The first drawing may come in several rectangles, so their union is compared with the whole
	// area.
	for (const auto& r : firstDrawn)
		cairo_region_union_rectangle (covered, &r);
	cairo_rectangle_int_t whole {0, 0, 200, 100};
	EXPECT_EQ (cairo_region_contains_rectangle (covered, &whole), CAIRO_REGION_OVERLAP_IN);
	cairo_region_destroy (covered);
	// The child lies at the host's origin, so host and child coordinates agree: (199, 99) is its
	// last pixel and (200, 100) the first beyond its corner.
	EXPECT_EQ (pixelAt (199, 99), 0xff0000u);
	EXPECT_EQ (pixelAt (200, 100), 0u) << "the host's black background outside the child";
}

TEST_F (ChildWindowTest, FollowsAnXEmbedEmbedder)
{
	// from its creation on: version 0, without the flag that a strict embedder refuses
	EXPECT_EQ (xembedInfo (window->id ()), (std::vector<uint32_t> {0, 0}));

	// the test plays a toolkit embedder, with a window of its own that gets the client's messages
	uint32_t embedder = createUserWindow (host->getWindow (), 0, 120, 200, 100);
	// X gives the focus to viewable windows only, so the embedder has to be mapped. At y 120 it
	// lies clear of the fixture's child, which ends at 100.
	xcb_map_window (user, embedder);
	sync ();
	RecordingDelegate second;
	auto client = ChildWindow::create (embedder, 200, 100, second, loop);
	ASSERT_TRUE (client);
	sendXEmbed (client->id (), XEmbed::embeddedNotify, 0, embedder);
	ASSERT_TRUE (runUntil ([&] () {
		return xembedInfo (client->id ()) == std::vector<uint32_t> {0, XEmbed::mapped};
	})) << "once embedded it asks to be shown";

	// the X focus follows the focus the embedder gives, while its window is active
	sendXEmbed (client->id (), XEmbed::focusIn);
	settle ();
	// focusIn alone moves nothing, because the embedder's window has not been reported active yet.
	EXPECT_NE (focusWindow (), client->id ());
	sendXEmbed (client->id (), XEmbed::windowActivate);
	ASSERT_TRUE (runUntil ([&] () { return focusWindow () == client->id (); }));
	sendXEmbed (client->id (), XEmbed::focusOut);
	ASSERT_TRUE (runUntil ([&] () { return focusWindow () == embedder; })) << "given back";

	// a press asks the embedder for the focus instead of taking it
	target = embedder;
	moveTo (30, 30);
	click (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return !second.of ("up").empty (); }));
	std::vector<uint32_t> asked;
	EXPECT_TRUE (runUntil ([&] () {
		asked = xembedMessagesTo (embedder);
		return !asked.empty ();
	}));
	// The press must lead to one request and no other message, and the X focus must still be with
	// the embedder.
	EXPECT_EQ (asked, std::vector<uint32_t> {XEmbed::requestFocus});
	EXPECT_EQ (focusWindow (), embedder);
	// The client goes before its parent, since destroying the parent would destroy the client's
	// window with it.
	client.reset ();
	xcb_destroy_window (user, embedder);
}

TEST_F (ChildWindowTest, ButtonsAndModifiersArriveAsButtonStateBits)
{
	struct Case
	{
		uint8_t button;
		std::vector<uint32_t> keys;
		// Button bit and modifier bits are joined: button 1 with Shift and Alt is 0x2 + 0x10 +
		// 0x40 = 0x52.
		uint32_t bits;
	};
	const Case cases[] = {
	    {1, {}, 0x2},
	    {1, {xkShift}, 0x12},
	    // Linux has a right button of its own: Control-click stays a left click with Control
	    {1, {xkControl}, 0x22},
	    {1, {xkAlt}, 0x42},
	    {1, {xkShift, xkAlt}, 0x52},
	    {2, {}, 0x4},
	    {3, {xkControl}, 0x28},
	    {8, {}, 0x100},
	    {9, {}, 0x200},
	};
	int x = 10;
	for (const auto& c : cases)
	{
		SCOPED_TRACE (testing::Message () << "button " << int (c.button) << " bits " << c.bits);
		delegate.clear ();
		// The nine cases press at x 25 to 145, which stays inside the 200 pixels of the window.
		x += 15; // far enough from the last press to be no double click
		moveTo (x, 50);
		for (auto key : c.keys)
			keyDown (key);
		click (c.button);
		// The keys are let go after the click, so the release carries the same modifiers as the
		// press, and the next case starts with none held.
		for (auto key : c.keys)
			keyUp (key);
		sync ();
		ASSERT_TRUE (runUntil ([&] () { return !delegate.of ("up").empty (); }));
		auto downs = delegate.of ("down");
		ASSERT_EQ (downs.size (), 1u);
		EXPECT_EQ (downs[0]->x, x);
		EXPECT_EQ (downs[0]->y, 50);
		EXPECT_EQ (downs[0]->buttons, c.bits);
		EXPECT_EQ (delegate.of ("up")[0]->buttons, c.bits);
	}
}

TEST_F (ChildWindowTest, SecondQuickPressIsADoubleClick)
{
	moveTo (40, 40);
	click (1);
	click (1);
	click (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return delegate.of ("up").size () == 3; }));
	auto downs = delegate.of ("down");
	EXPECT_EQ (downs[0]->buttons, 0x2u);
	EXPECT_EQ (downs[1]->buttons, 0x402u);
	// 0x402 above is the left button with the double click bit 0x400. The double click uses up
	// both presses, so the third one counts as a first press again.
	EXPECT_EQ (downs[2]->buttons, 0x2u);
}

TEST_F (ChildWindowTest, WheelGivesStepsWithModifiersAndNoPress)
{
	moveTo (60, 40);
	// X reports wheel steps as clicks of buttons 4 to 7. Here 4 gives distance 1, 5 gives -1 and 6
	// is horizontal.
	click (4);
	keyDown (xkShift);
	click (5);
	keyUp (xkShift);
	click (6);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return delegate.events.size () >= 3; }));
	// A stray fourth event, such as one for a button release, gets time to arrive before the exact
	// count is checked.
	settle ();
	ASSERT_EQ (delegate.events.size (), 3u);
	EXPECT_EQ (delegate.events[0].kind, "wheel");
	EXPECT_EQ (delegate.events[0].distance, 1.f);
	EXPECT_EQ (delegate.events[0].buttons, 0u);
	EXPECT_EQ (delegate.events[1].distance, -1.f);
	EXPECT_EQ (delegate.events[1].buttons, 0x10u);
	EXPECT_EQ (delegate.events[2].kind, "hwheel");
	EXPECT_EQ (delegate.events[2].x, 60);
}

TEST_F (ChildWindowTest, DragHoldsThePointerAndFollowsItOutsideTheWindow)
{
	moveTo (30, 30);
	press (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return !delegate.of ("down").empty (); }));
	EXPECT_TRUE (window->isDragging ());
	// The server refuses a second client while the drag holds the pointer.
	EXPECT_FALSE (otherClientCanGrabPointer ());

	moveTo (250, 150); // in the host window, outside ours
	moveTo (319, 239);
	release (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return !delegate.of ("up").empty (); }));
	auto moves = delegate.of ("moved");
	ASSERT_GE (moves.size (), 2u);
	// The coordinates stay relative to the child even outside it: 250 lies beyond its width of
	// 200.
	EXPECT_EQ (moves[0]->x, 250);
	EXPECT_EQ (moves[0]->y, 150);
	EXPECT_EQ (moves[0]->buttons, 0x2u);
	EXPECT_EQ (delegate.of ("up")[0]->x, 319);
	// The release still names the button that went up, although it is no longer held.
	EXPECT_EQ (delegate.of ("up")[0]->buttons, 0x2u);
	EXPECT_FALSE (window->isDragging ());
	settle (); // lets our ungrab reach the server before the other client's grab
	EXPECT_TRUE (otherClientCanGrabPointer ());

	// without a drag, the pointer outside is none of our business
	delegate.clear ();
	// Moves without a button are filtered out by the delegate by default, which would hide a wrong
	// report here.
	delegate.recordHover = true;
	moveTo (260, 160);
	moveTo (50, 50);
	settle ();
	// The move to (260, 160) is outside the child and goes unreported; the one to (50, 50) is the
	// single hover.
	ASSERT_EQ (delegate.of ("moved").size (), 1u);
	EXPECT_EQ (delegate.of ("moved")[0]->buttons, 0u);
}

TEST_F (ChildWindowTest, DragEndsWhenTheHostHidesTheWindow)
{
	moveTo (30, 30);
	press (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return window->isDragging (); }));
	// The user's connection plays the host here. Hiding the window ends the drag with a cancel.
	xcb_unmap_window (user, window->id ());
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return !delegate.of ("cancel").empty (); }));
	// This release belongs to the cancelled drag and must not arrive as an up. It also leaves the
	// button free for the click below.
	release (1);
	xcb_map_window (user, window->id ());
	settle ();
	EXPECT_FALSE (window->isDragging ());
	EXPECT_TRUE (delegate.of ("up").empty ());

	delegate.clear ();
	click (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return !delegate.of ("up").empty (); })) << "a new drag opens";
}

TEST_F (ChildWindowTest, PressThatOpensNoDragGetsNoRelease)
{
	delegate.opensDrags = false;
	moveTo (30, 30);
	click (1);
	settle ();
	EXPECT_EQ (delegate.of ("down").size (), 1u);
	EXPECT_TRUE (delegate.of ("up").empty ());
	EXPECT_FALSE (window->isDragging ());
}

TEST_F (ChildWindowTest, EscapeCancelsTheDragAndKeysReachTheDelegate)
{
	moveTo (30, 30);
	press (1);
	moveTo (40, 30);
	settle ();
	keyDown (xkEscape);
	keyUp (xkEscape);
	release (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return !delegate.of ("cancel").empty (); }));
	settle ();
	EXPECT_TRUE (delegate.of ("up").empty ());
	// The Escape that cancels a drag is used up by it and is not handed on as a key; without a
	// drag it arrives, as the last key below shows.
	EXPECT_TRUE (delegate.of ("key").empty ());
	EXPECT_FALSE (window->isDragging ());
	EXPECT_TRUE (otherClientCanGrabPointer ());

	delegate.clear ();
	keyDown ('a');
	keyUp ('a');
	keyDown (xkShift);
	keyDown ('a');
	keyUp ('a');
	keyUp (xkShift);
	keyDown (xkEscape);
	keyUp (xkEscape);
	sync ();
	// Two letters and Escape make three keys: Shift pressed alone is not reported, it shows in the
	// modifiers and the character of the second letter.
	ASSERT_TRUE (runUntil ([&] () { return delegate.of ("key").size () == 3; }));
	auto keys = delegate.of ("key");
	EXPECT_EQ (keys[0]->key.character, uint32_t ('a'));
	EXPECT_EQ (keys[0]->key.modifiers, 0u);
	EXPECT_EQ (keys[1]->key.character, uint32_t ('A'));
	EXPECT_EQ (keys[1]->key.modifiers, 0x10u);
	EXPECT_EQ (keys[2]->key.virt, VirtualKey::escape);
}

TEST_F (ChildWindowTest, OnlyTheInvalidAreaIsRedrawn)
{
	// an invalidation from outside event handling, as from a timer or the host
	delegate.red = 0;
	delegate.green = 1;
	window->invalidate ({10, 20, 30, 40});
	ASSERT_TRUE (runUntil ([&] () { return !delegate.drawn.empty (); }));
	settle ();
	ASSERT_EQ (delegate.drawn.size (), 1u);
	// The extra parentheses keep the commas inside the braces from splitting the macro's argument.
	EXPECT_TRUE ((delegate.drawn[0] == cairo_rectangle_int_t {10, 20, 30, 40}));
	EXPECT_EQ (pixelAt (10, 20), 0x00ff00u);
	// The area ends before x 10 + 30 = 40 and y 20 + 40 = 60, so (39, 59) is its last pixel and x
	// 40 keeps the old red.
	EXPECT_EQ (pixelAt (39, 59), 0x00ff00u);
	EXPECT_EQ (pixelAt (40, 59), 0xff0000u);
	EXPECT_EQ (pixelAt (9, 20), 0xff0000u);

	// the server's exposures, clipped to the window
	delegate.clear ();
	// The 1 asks the server for an exposure of the cleared area, so this redraw starts from an X
	// event instead of invalidate.
	xcb_clear_area (user, 1, window->id (), 100, 50, 20, 10);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return !delegate.drawn.empty (); }));
	settle ();
	ASSERT_EQ (delegate.drawn.size (), 1u);
	EXPECT_TRUE ((delegate.drawn[0] == cairo_rectangle_int_t {100, 50, 20, 10}));

	// several areas in one pass, clipped to them alone
	delegate.clear ();
	delegate.green = 0;
	delegate.blue = 1;
	window->invalidate ({190, 90, 50, 50});
	window->invalidate ({-5, -5, 10, 10});
	window->invalidate ({300, 0, 10, 10}); // wholly outside: nothing to do
	// Draws before it returns, so the record is checked without running the loop.
	window->redrawNow ();
	ASSERT_EQ (delegate.drawn.size (), 1u);
	// Clipped to the window, the areas are 10 by 10 at (190, 90) and 5 by 5 at (0, 0). The
	// delegate gets their bounding box, which is the whole window, while the clip holds the
	// painting to the two areas; hence (5, 5) and (189, 99) stay red.
	EXPECT_TRUE ((delegate.drawn[0] == cairo_rectangle_int_t {0, 0, 200, 100}));
	settle ();
	EXPECT_EQ (pixelAt (4, 4), 0x0000ffu);
	EXPECT_EQ (pixelAt (190, 90), 0x0000ffu);
	EXPECT_EQ (pixelAt (5, 5), 0xff0000u);
	EXPECT_EQ (pixelAt (150, 50), 0xff0000u);
	EXPECT_EQ (pixelAt (189, 99), 0xff0000u);
}

TEST_F (ChildWindowTest, ResizeRedrawsAllOfTheNewSize)
{
	window->resize (150, 120);
	EXPECT_EQ (window->width (), 150);
	ASSERT_TRUE (runUntil ([&] () { return !delegate.drawn.empty (); }));
	settle ();
	// the server may expose the grown part once more after that
	ASSERT_GE (delegate.drawn.size (), 1u);
	EXPECT_TRUE ((delegate.drawn[0] == cairo_rectangle_int_t {0, 0, 150, 120}));
	EXPECT_EQ (pixelAt (149, 119), 0xff0000u);
	// The width shrank from 200 to 150, so the host's black shows where the child was.
	EXPECT_EQ (pixelAt (150, 50), 0u);

	delegate.clear ();
	window->resize (150, 120);
	// A width of 0 refuses the whole call: the height stays 120 and does not become 10.
	window->resize (0, 10);
	settle ();
	EXPECT_TRUE (delegate.drawn.empty ()) << "the same size or none changes nothing";
	EXPECT_EQ (window->height (), 120);
}

TEST_F (ChildWindowTest, DestroyingItMidDragRemovesWindowGrabAndHandler)
{
	uint32_t id = window->id ();
	moveTo (30, 30);
	press (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return window->isDragging (); }));
	window.reset ();
	// Asked on the user's connection with no settle in between, so the destruction has to reach
	// the server before reset returns.
	EXPECT_TRUE (childrenOf (host->getWindow ()).empty ());
	EXPECT_EQ (loop->eventHandlerCount (), 1u) << "the host window's own";
	xcb_generic_error_t* error = nullptr;
	// The window is gone, so the reply is null, which free accepts, and the error is filled in
	// instead.
	free (xcb_get_window_attributes_reply (user, xcb_get_window_attributes (user, id), &error));
	ASSERT_NE (error, nullptr);
	EXPECT_EQ (error->error_code, XCB_WINDOW);
	free (error);
	release (1);
	sync ();
	EXPECT_TRUE (otherClientCanGrabPointer ());
	EXPECT_TRUE (delegate.of ("cancel").empty ()) << "the owner ends its own drag";
}

TEST_F (ChildWindowTest, HostDestroyingItsWindowFirstIsNoError)
{
	// Closing the host destroys the child's X window too, while the child object still exists. Its
	// later destruction must add no X error, which TearDown checks.
	host->close ();
	settle ();
	window.reset ();
	EXPECT_EQ (loop->eventHandlerCount (), 0u);
}

TEST_F (ChildWindowTest, CreationFailsCleanly)
{
	RecordingDelegate other;
	EXPECT_FALSE (ChildWindow::create (host->getWindow (), 100, 100, other, nullptr));
	EXPECT_FALSE (ChildWindow::create (0, 100, 100, other, loop));
	EXPECT_FALSE (ChildWindow::create (0x7fffff0, 100, 100, other, loop));
	EXPECT_FALSE (ChildWindow::create (host->getWindow (), 0, 100, other, loop));
	EXPECT_FALSE (ChildWindow::create (host->getWindow (), 100, 40000, other, loop));
	// The host's handler and the fixture's child make two; the failed attempts must leave neither
	// a handler nor a window behind.
	EXPECT_EQ (loop->eventHandlerCount (), 2u);
	EXPECT_EQ (childrenOf (host->getWindow ()).size (), 1u);
}

TEST_F (ChildWindowTest, TwoWindowsAtOnceEachGetTheirOwnInput)
{
	RecordingDelegate second;
	auto other = ChildWindow::create (host->getWindow (), 100, 100, second, loop);
	ASSERT_TRUE (other);
	uint32_t values[] = {210, 0};
	// Moves the new window to x 210, clear of the first one's 200 pixels. A click at host x 250
	// then arrives as 250 - 210 = 40.
	xcb_configure_window (user, other->id (), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
	sync ();
	moveTo (250, 50);
	click (1);
	moveTo (50, 50);
	click (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return !delegate.of ("up").empty () && !second.of ("up").empty (); }));
	EXPECT_EQ (second.of ("down").size (), 1u);
	EXPECT_EQ (second.of ("down")[0]->x, 40);
	EXPECT_EQ (delegate.of ("down").size (), 1u);
	EXPECT_EQ (delegate.of ("down")[0]->x, 50);
}

} // namespace
} // namespace Test
} // namespace Tovrine
