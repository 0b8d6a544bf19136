/*
 * Hosts an editor in an X11 window on a connection of its own, driven by the poll loop. create()
 * opens and registers the window; from then on the loop calls onFDIsSet(), which drains the event
 * queue, answers the window manager and, in XEmbed mode, passes new children to embed(). The
 * loop's reference keeps the object alive until close() unregisters it, so dropping the caller's
 * pointer does not end it. A null connection marks the torn-down state, in which resizeView()
 * refuses.
 */
#include "x11hostwindow.h"

#include "ui/lib/platform/linux/xembed.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace Tovrine {
namespace Host {

using namespace Steinberg;
namespace XEmbed = VSTGUI::X11::XEmbed;

namespace {

// Waits for the server's answer, a full round trip. The 0 asks the server to create the atom if it
// does not exist yet; a failed request yields XCB_ATOM_NONE.
xcb_atom_t internAtom (xcb_connection_t* connection, const char* name)
{
	xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply (
	    connection, xcb_intern_atom (connection, 0, uint16_t (std::strlen (name)), name), nullptr);
	xcb_atom_t atom = reply ? reply->atom : xcb_atom_t (XCB_ATOM_NONE);
	free (reply);
	return atom;
}

} // namespace

IPtr<X11HostWindow> X11HostWindow::create (PollRunLoop* loop, int width, int height, const std::string& title,
                                           bool offerRunLoop, Embedding embedding)
{
	if (!loop)
		return nullptr;
	auto created = owned (new X11HostWindow (loop, offerRunLoop, embedding));
	if (!created->open (width, height, title))
	{
		// open() may fail at any stage, so close() undoes whatever part was reached.
		created->close ();
		return nullptr;
	}
	return created;
}

X11HostWindow::X11HostWindow (PollRunLoop* loop, bool offerRunLoop, Embedding embedding)
: loop (loop), offerRunLoop (offerRunLoop), embedding (embedding)
{
}

X11HostWindow::~X11HostWindow ()
{
	// the loop holds a reference while we are registered, so here we no longer are
	destroyWindow ();
}

bool X11HostWindow::open (int width, int height, const std::string& title)
{
	// X11 carries sizes in 16 bits and positions as signed 16-bit numbers, hence the upper bound
	// of 32767.
	if (width <= 0 || height <= 0 || width > 0x7fff || height > 0x7fff)
		return false;
	int screenNumber = 0;
	connection = xcb_connect (nullptr, &screenNumber);
	// xcb_connect returns an object even on failure, and that object still needs xcb_disconnect;
	// it stays in the member so that close() can release it.
	if (xcb_connection_has_error (connection))
		return false;
	auto screens = xcb_setup_roots_iterator (xcb_get_setup (connection));
	// Steps to the screen that the display name selects; number 0 takes no step.
	for (int i = 0; i < screenNumber && screens.rem; ++i)
		xcb_screen_next (&screens);
	xcb_screen_t* screen = screens.data;

	windowWidth = uint32_t (width);
	windowHeight = uint32_t (height);
	window = xcb_generate_id (connection);
	uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
	// an XEmbed embedder learns of the editor's window when it is created in ours
	if (embedding == Embedding::xembed)
		events |= XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
	uint32_t values[] = {screen->black_pixel, events};
	xcb_create_window (connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, uint16_t (width),
	                   uint16_t (height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
	                   XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
	                     uint32_t (title.size ()), title.data ());
	protocolsAtom = internAtom (connection, "WM_PROTOCOLS");
	deleteAtom = internAtom (connection, "WM_DELETE_WINDOW");
	xembedAtom = internAtom (connection, "_XEMBED");
	xembedInfoAtom = internAtom (connection, "_XEMBED_INFO");
	// Announcing WM_DELETE_WINDOW makes the window manager send a message when the user closes the
	// window, instead of cutting the connection.
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, protocolsAtom, XCB_ATOM_ATOM, 32, 1,
	                     &deleteAtom);
	// Set before mapping, so that the window manager finds the limits when it first handles the
	// window.
	setFixedSize (width, height);
	xcb_map_window (connection, window);
	xcb_flush (connection);
	registered = loop->registerEventHandler (this, xcb_get_file_descriptor (connection)) == kResultOk;
	return registered;
}

// the editor has a fixed size, so the window manager should offer no resizing
void X11HostWindow::setFixedSize (int width, int height)
{
	uint32_t hints[18] = {};
	hints[0] = 16 | 32; // PMinSize | PMaxSize
	// Equal minimum and maximum pin the size: for 800 x 600, slots 5 and 7 hold 800, and slots 6
	// and 8 hold 600.
	hints[5] = hints[7] = uint32_t (width);
	hints[6] = hints[8] = uint32_t (height);
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
	                     XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
}

void X11HostWindow::close ()
{
	destroyWindow ();
	if (registered)
	{
		// Cleared first, because the object may be gone after the call below; it also makes a
		// second close() harmless.
		registered = false;
		// may drop the last reference: nothing may follow
		loop->unregisterEventHandler (this);
	}
}

void X11HostWindow::destroyWindow ()
{
	if (connection)
	{
		if (window)
			xcb_destroy_window (connection, window);
		xcb_disconnect (connection);
	}
	connection = nullptr;
	window = 0;
	closed = true;
}

tresult PLUGIN_API X11HostWindow::resizeView (IPlugView* view, ViewRect* newSize)
{
	if (!view || !newSize || !connection || newSize->getWidth () <= 0 || newSize->getHeight () <= 0)
		return kInvalidArgument;
	// The limits move before the size does, or the window manager could hold the window to the old
	// ones.
	setFixedSize (newSize->getWidth (), newSize->getHeight ());
	windowWidth = uint32_t (newSize->getWidth ());
	windowHeight = uint32_t (newSize->getHeight ());
	uint32_t values[] = {uint32_t (newSize->getWidth ()), uint32_t (newSize->getHeight ())};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
	xcb_flush (connection);
	return view->onSize (newSize);
}

void PLUGIN_API X11HostWindow::onFDIsSet (Linux::FileDescriptor)
{
	// One wake-up may stand for several events, and those xcb has already read into its queue no
	// longer make the descriptor readable, so the queue is emptied here.
	while (connection)
	{
		xcb_generic_event_t* event = xcb_poll_for_event (connection);
		if (!event)
			break;
		// The top bit marks events sent by another client: a client message may arrive as 161,
		// which the mask turns back into 33.
		switch (event->response_type & 0x7f)
		{
			// Errors of requests sent without a check arrive in the event queue as type 0.
			case 0: ++errors; break;
			case XCB_CLIENT_MESSAGE:
			{
				auto* message = reinterpret_cast<xcb_client_message_event_t*> (event);
				if (message->type == protocolsAtom && message->data.data32[0] == deleteAtom)
				{
					// The window itself stays up, so the owner can still remove the view before it
					// calls close().
					closed = true;
					loop->stop ();
				}
				else if (message->type == xembedAtom && message->data.data32[1] == XEmbed::requestFocus && client)
				{
					XEmbed::send (connection, xembedAtom, client, XCB_CURRENT_TIME, XEmbed::focusIn,
					              XEmbed::focusCurrent);
					xcb_flush (connection);
				}
				break;
			}
			case XCB_CREATE_NOTIFY:
			{
				auto* created = reinterpret_cast<xcb_create_notify_event_t*> (event);
				if (embedding == Embedding::xembed && created->parent == window)
					embed (created->window);
				break;
			}
			case XCB_DESTROY_NOTIFY:
				// Forgetting the id keeps later focus requests from being answered to a dead
				// window.
				if (reinterpret_cast<xcb_destroy_notify_event_t*> (event)->window == client)
					client = 0;
				break;
			default: break;
		}
		free (event);
	}
	if (connection && xcb_connection_has_error (connection))
	{
		// the loop holds us for the length of this call
		loop->stop ();
		close ();
	}
}

// the info is read the moment the child is seen, before it could change
void X11HostWindow::embed (uint32_t child)
{
	xcb_generic_error_t* error = nullptr;
	xcb_get_property_reply_t* info = xcb_get_property_reply (
	    connection, xcb_get_property (connection, 0, child, xembedInfoAtom, xembedInfoAtom, 0, 2), &error);
	// BadWindow: the child is gone already
	free (error);
	if (!info)
		return;
	// The property is two 32-bit words, the version and then the flags, so a complete one is 8
	// bytes long.
	const bool complete = info->format == 32 && xcb_get_property_value_length (info) == 8;
	const uint32_t flags = complete ? static_cast<const uint32_t*> (xcb_get_property_value (info))[1] : 0;
	free (info);
	if (!complete || (flags & XEmbed::mapped))
	{
		refused = complete ? "the editor's window has XEMBED_MAPPED set in its _XEMBED_INFO"
		                   : "the editor's window has no _XEMBED_INFO";
		return;
	}

	// The order matters: the child is told of its embedder first, then shown and sized, and it
	// gets the focus only after the activation message.
	client = child;
	XEmbed::send (connection, xembedAtom, child, XCB_CURRENT_TIME, XEmbed::embeddedNotify, 0, window,
	              XEmbed::version);
	xcb_map_window (connection, child);
	uint32_t place[] = {0, 0, windowWidth, windowHeight};
	xcb_configure_window (
	    connection, child,
	    XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, place);
	XEmbed::send (connection, xembedAtom, child, XCB_CURRENT_TIME, XEmbed::windowActivate);
	XEmbed::send (connection, xembedAtom, child, XCB_CURRENT_TIME, XEmbed::focusIn, XEmbed::focusCurrent);
	xcb_flush (connection);
}

tresult PLUGIN_API X11HostWindow::queryInterface (const TUID iid, void** obj)
{
	if (offerRunLoop && FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
	{
		// The caller receives a counted reference to the loop, not to this window, and must
		// release it.
		loop->addRef ();
		*obj = static_cast<Linux::IRunLoop*> (loop.get ());
		return kResultOk;
	}
	QUERY_INTERFACE (iid, obj, IPlugFrame::iid, IPlugFrame)
	QUERY_INTERFACE (iid, obj, Linux::IEventHandler::iid, Linux::IEventHandler)
	return FObject::queryInterface (iid, obj);
}

} // namespace Host
} // namespace Tovrine
