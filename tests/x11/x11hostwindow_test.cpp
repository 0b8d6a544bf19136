/*
 * Checks the host's side of the window: the frame it offers a plug-in, resizing, closing, taking
 * in an XEmbed client and saving pictures. A second X connection, user, plays the window manager,
 * the embedded client or the onlooker, so what the host does is seen from outside. Requests on two
 * connections have no order between them, so the tests sync, run the loop or ask on the host's own
 * connection before they compare.
 */
#include "host/x11screenshot.h"
#include "pluginterfaces/gui/iplugview.h"
#include "ui/lib/platform/linux/xembed.h"
#include "x11testsupport.h"

#include <cstdlib>
#include <filesystem>

namespace Tovrine {
namespace Test {
namespace {

using namespace Steinberg;

// answers onSize only: what resizeView passes on
class SizeRecordingView : public FObject, public IPlugView
{
public:
	ViewRect lastSize {};
	int onSizeCalls {0};
	tresult PLUGIN_API isPlatformTypeSupported (FIDString) override { return kResultFalse; }
	tresult PLUGIN_API attached (void*, FIDString) override { return kResultFalse; }
	tresult PLUGIN_API removed () override { return kResultOk; }
	tresult PLUGIN_API onWheel (float) override { return kResultFalse; }
	tresult PLUGIN_API onKeyDown (char16, int16, int16) override { return kResultFalse; }
	tresult PLUGIN_API onKeyUp (char16, int16, int16) override { return kResultFalse; }
	tresult PLUGIN_API getSize (ViewRect*) override { return kResultFalse; }
	tresult PLUGIN_API onSize (ViewRect* newSize) override
	{
		// Copied, because the rectangle belongs to the caller and may be gone after the call.
		lastSize = *newSize;
		++onSizeCalls;
		return kResultOk;
	}
	tresult PLUGIN_API onFocus (TBool) override { return kResultOk; }
	tresult PLUGIN_API setFrame (IPlugFrame*) override { return kResultOk; }
	tresult PLUGIN_API canResize () override { return kResultFalse; }
	tresult PLUGIN_API checkSizeConstraint (ViewRect*) override { return kResultOk; }
	OBJ_METHODS (SizeRecordingView, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IPlugView)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

using HostWindowTest = X11Test;

TEST_F (HostWindowTest, FrameHandsOutTheRunLoopUnlessToldNotTo)
{
	// Asks the frame for the interface as a plug-in does, and expects the very loop the window was
	// made with.
	FUnknownPtr<Linux::IRunLoop> runLoop (static_cast<IPlugFrame*> (host));
	EXPECT_EQ (runLoop.get (), static_cast<Linux::IRunLoop*> (loop));
	FUnknownPtr<IPlugFrame> frame (static_cast<IPlugFrame*> (host));
	EXPECT_TRUE (frame);

	auto bare = Host::X11HostWindow::create (loop, 100, 100, "bare", false);
	ASSERT_TRUE (bare);
	FUnknownPtr<Linux::IRunLoop> none (static_cast<IPlugFrame*> (bare));
	EXPECT_FALSE (none);
	bare->close ();
}

TEST_F (HostWindowTest, ResizeViewResizesTheWindowAndTellsTheView)
{
	// Lives on the stack with the one reference an FObject starts with, so pairs of addRef and
	// release never bring it to deletion.
	SizeRecordingView view;
	ViewRect size (0, 0, 400, 300);
	EXPECT_EQ (host->resizeView (&view, &size), kResultOk);
	EXPECT_EQ (view.onSizeCalls, 1);
	EXPECT_EQ (view.lastSize.getWidth (), 400);
	// asked on the host's own connection, which orders it after the resize
	EXPECT_EQ (sizeOf (host->getWindow (), host->getConnection ()), (std::vector<uint32_t> {400, 300}));
	// A size without area and a missing view are both refused.
	ViewRect empty (0, 0, 0, 0);
	EXPECT_EQ (host->resizeView (&view, &empty), kInvalidArgument);
	EXPECT_EQ (host->resizeView (nullptr, &size), kInvalidArgument);
}

TEST_F (HostWindowTest, ClosingByTheWindowManagerStopsTheLoop)
{
	// The numbers 12 and 16 are the lengths of the names, which xcb takes without a terminating
	// zero.
	xcb_intern_atom_reply_t* protocols =
	    xcb_intern_atom_reply (user, xcb_intern_atom (user, 0, 12, "WM_PROTOCOLS"), nullptr);
	xcb_intern_atom_reply_t* remove =
	    xcb_intern_atom_reply (user, xcb_intern_atom (user, 0, 16, "WM_DELETE_WINDOW"), nullptr);
	ASSERT_TRUE (protocols && remove);
	// Built as a window manager asks a window to close: the type is WM_PROTOCOLS, the format is 32
	// bits and the first value is WM_DELETE_WINDOW.
	xcb_client_message_event_t message {};
	message.response_type = XCB_CLIENT_MESSAGE;
	message.format = 32;
	message.window = host->getWindow ();
	message.type = protocols->atom;
	message.data.data32[0] = remove->atom;
	// xcb replies belong to the caller. The atoms have been copied into the message, so both can
	// go.
	free (protocols);
	free (remove);
	// With an empty event mask the server sends the event to the client that created the window,
	// which is the host.
	xcb_send_event (user, 0, host->getWindow (), XCB_EVENT_MASK_NO_EVENT,
	                reinterpret_cast<const char*> (&message));
	sync ();
	auto start = Host::PollRunLoop::Clock::now ();
	loop->runFor (std::chrono::seconds (10));
	EXPECT_TRUE (host->isClosed ());
	// The run may last 10 s; ending within 5 s shows that the close request stopped it.
	EXPECT_LT (Host::PollRunLoop::Clock::now () - start, std::chrono::seconds (5));
}

TEST_F (HostWindowTest, XEmbedEmbedderTakesInOnlyAChildWithInfoThatDoesNotAskToBeMapped)
{
	using namespace VSTGUI::X11;
	struct Case
	{
		const char* name;
		// Two 32-bit values, the version and then the flags. A single one counts as no info.
		std::vector<uint32_t> info; // none when empty
		const char* refusal;        // taken in when null
	};
	const Case cases[] = {
	    {"no info", {}, "no _XEMBED_INFO"},
	    {"half an info", {0}, "no _XEMBED_INFO"},
	    {"the mapped flag", {0, XEmbed::mapped}, "XEMBED_MAPPED set"},
	    {"version 0, no flags", {0, 0}, nullptr},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.name);
		auto embedder = Host::X11HostWindow::create (loop, 200, 100, "xembed", true, Host::Embedding::xembed);
		ASSERT_TRUE (embedder);
		// a client of the test's own, which gets the embedder's messages
		uint32_t client = createUserWindow (embedder->getWindow (), 5, 5, 50, 40);
		if (!c.info.empty ())
			xcb_change_property (user, XCB_PROP_MODE_REPLACE, client, xembedInfoAtom, xembedInfoAtom, 32,
			                     uint32_t (c.info.size ()), c.info.data ());
		sync ();
		// Either outcome ends the wait, so a client wrongly taken in or refused fails in the
		// checks below instead of timing out here.
		ASSERT_TRUE (runUntil ([&] () { return embedder->embeddedClient () || !embedder->refusal ().empty (); }));
		settle ();
		xcb_get_window_attributes_reply_t* attributes =
		    xcb_get_window_attributes_reply (user, xcb_get_window_attributes (user, client), nullptr);
		ASSERT_NE (attributes, nullptr);
		// Read before the reply is freed.
		const bool mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
		free (attributes);
		if (c.refusal)
		{
			EXPECT_EQ (embedder->embeddedClient (), 0u);
			EXPECT_NE (embedder->refusal ().find (c.refusal), std::string::npos) << embedder->refusal ();
			// A refused client is left alone: it gets no message and stays unmapped.
			EXPECT_TRUE (xembedMessagesTo (client).empty ());
			EXPECT_FALSE (mapped);
		}
		else
		{
			EXPECT_EQ (embedder->embeddedClient (), client);
			EXPECT_EQ (embedder->refusal (), "");
			// The order counts too: the client learns of its embedder before it is told of
			// activation and focus.
			EXPECT_EQ (xembedMessagesTo (client),
			           (std::vector<uint32_t> {XEmbed::embeddedNotify, XEmbed::windowActivate, XEmbed::focusIn}));
			EXPECT_TRUE (mapped);
			// The client was created with 50 x 40, so this shows that the embedder resized it.
			EXPECT_EQ (sizeOf (client), (std::vector<uint32_t> {200, 100})) << "the embedder's size";
			sendXEmbed (embedder->getWindow (), XEmbed::requestFocus);
			std::vector<uint32_t> answer;
			EXPECT_TRUE (runUntil ([&] () {
				answer = xembedMessagesTo (client);
				return !answer.empty ();
			}));
			// Only the answer to the request is expected here; the three messages read above must
			// not turn up again.
			EXPECT_EQ (answer, std::vector<uint32_t> {XEmbed::focusIn});
		}
		EXPECT_EQ (embedder->errorCount (), 0);
		embedder->close ();
	}
}

TEST_F (HostWindowTest, PictureHoldsTheChildWindowsAndGoesToPng)
{
	RecordingDelegate delegate;
	// Makes the child draw in blue, which stands out from the black of the host window.
	delegate.red = 0;
	delegate.blue = 1;
	auto child = VSTGUI::X11::ChildWindow::create (host->getWindow (), 50, 40, delegate, loop);
	ASSERT_TRUE (child);
	// The child has to have drawn before the picture is taken.
	ASSERT_TRUE (runUntil ([&] () { return !delegate.drawn.empty (); }));

	cairo_surface_t* picture = Host::captureWindow (user, host->getWindow ());
	ASSERT_NE (picture, nullptr);
	EXPECT_EQ (cairo_image_surface_get_width (picture), hostWidth);
	EXPECT_EQ (cairo_image_surface_get_height (picture), hostHeight);
	auto* pixels = reinterpret_cast<uint32_t*> (cairo_image_surface_get_data (picture));
	// The stride is in bytes and a pixel takes four, so this is the step from one row to the next
	// in pixels.
	int perRow = cairo_image_surface_get_stride (picture) / 4;
	// (10, 10) lies in the 50 x 40 child and is blue; (60, 50), checked next, lies outside it and
	// shows the host window.
	EXPECT_EQ (pixels[10 * perRow + 10] & 0xffffff, 0x0000ffu);
	EXPECT_EQ (pixels[50 * perRow + 60] & 0xffffff, 0u);
	cairo_surface_destroy (picture);

	auto path =
	    std::filesystem::temp_directory_path () / ("x11hostwindow_test_" + std::to_string (getpid ()) + ".png");
	ASSERT_TRUE (Host::writeWindowPng (user, host->getWindow (), path.string ()));
	cairo_surface_t* read = cairo_image_surface_create_from_png (path.c_str ());
	EXPECT_EQ (cairo_surface_status (read), CAIRO_STATUS_SUCCESS);
	EXPECT_EQ (cairo_image_surface_get_width (read), hostWidth);
	cairo_surface_destroy (read);
	std::filesystem::remove (path);

	// An id that names no window gives null, and a path that cannot be written gives false, so
	// callers can report both.
	EXPECT_EQ (Host::captureWindow (user, 0x7fffff0), nullptr);
	EXPECT_FALSE (Host::writeWindowPng (user, host->getWindow (), "/nonexistent-dir/picture.png"));
}

} // namespace
} // namespace Test
} // namespace Tovrine
