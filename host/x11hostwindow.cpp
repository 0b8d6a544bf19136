#include "x11hostwindow.h"

#include <cstdlib>
#include <cstring>

namespace Tovrine {
namespace Host {

using namespace Steinberg;

namespace {

xcb_atom_t internAtom (xcb_connection_t* connection, const char* name)
{
	xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply (
	    connection, xcb_intern_atom (connection, 0, uint16_t (std::strlen (name)), name), nullptr);
	xcb_atom_t atom = reply ? reply->atom : xcb_atom_t (XCB_ATOM_NONE);
	free (reply);
	return atom;
}

} // namespace

IPtr<X11HostWindow> X11HostWindow::create (PollRunLoop* loop, int width, int height,
                                           const std::string& title, bool offerRunLoop)
{
	if (!loop)
		return nullptr;
	auto created = owned (new X11HostWindow (loop, offerRunLoop));
	if (!created->open (width, height, title))
	{
		created->close ();
		return nullptr;
	}
	return created;
}

X11HostWindow::X11HostWindow (PollRunLoop* loop, bool offerRunLoop) : loop (loop), offerRunLoop (offerRunLoop) {}

X11HostWindow::~X11HostWindow ()
{
	// the loop holds a reference while we are registered, so here we no longer are
	destroyWindow ();
}

bool X11HostWindow::open (int width, int height, const std::string& title)
{
	if (width <= 0 || height <= 0 || width > 0x7fff || height > 0x7fff)
		return false;
	int screenNumber = 0;
	connection = xcb_connect (nullptr, &screenNumber);
	if (xcb_connection_has_error (connection))
		return false;
	auto screens = xcb_setup_roots_iterator (xcb_get_setup (connection));
	for (int i = 0; i < screenNumber && screens.rem; ++i)
		xcb_screen_next (&screens);
	xcb_screen_t* screen = screens.data;

	window = xcb_generate_id (connection);
	uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
	xcb_create_window (connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, uint16_t (width),
	                   uint16_t (height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
	                   XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
	                     uint32_t (title.size ()), title.data ());
	protocolsAtom = internAtom (connection, "WM_PROTOCOLS");
	deleteAtom = internAtom (connection, "WM_DELETE_WINDOW");
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, protocolsAtom, XCB_ATOM_ATOM, 32, 1,
	                     &deleteAtom);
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
	setFixedSize (newSize->getWidth (), newSize->getHeight ());
	uint32_t values[] = {uint32_t (newSize->getWidth ()), uint32_t (newSize->getHeight ())};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
	xcb_flush (connection);
	return view->onSize (newSize);
}

void PLUGIN_API X11HostWindow::onFDIsSet (Linux::FileDescriptor)
{
	while (connection)
	{
		xcb_generic_event_t* event = xcb_poll_for_event (connection);
		if (!event)
			break;
		if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
		{
			auto* message = reinterpret_cast<xcb_client_message_event_t*> (event);
			if (message->type == protocolsAtom && message->data.data32[0] == deleteAtom)
			{
				closed = true;
				loop->stop ();
			}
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

tresult PLUGIN_API X11HostWindow::queryInterface (const TUID iid, void** obj)
{
	if (offerRunLoop && FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
	{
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
