#include "x11window.h"

#include "xembed.h"

#include <cairo/cairo-xcb.h>
#include <cstdlib>
#include <cstring>

namespace VSTGUI {
namespace X11 {

namespace {

int errors = 0;

xcb_visualtype_t* findVisual (xcb_connection_t* connection, xcb_visualid_t id)
{
	for (auto screens = xcb_setup_roots_iterator (xcb_get_setup (connection)); screens.rem;
	     xcb_screen_next (&screens))
	{
		for (auto depths = xcb_screen_allowed_depths_iterator (screens.data); depths.rem; xcb_depth_next (&depths))
		{
			for (auto visuals = xcb_depth_visuals_iterator (depths.data); visuals.rem;
			     xcb_visualtype_next (&visuals))
			{
				if (visuals.data->visual_id == id)
					return visuals.data;
			}
		}
	}
	return nullptr;
}

// made when it does not exist yet, as on a fresh server
xcb_atom_t internAtom (xcb_connection_t* connection, const char* name)
{
	xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply (
	    connection, xcb_intern_atom (connection, 0, uint16_t (std::strlen (name)), name), nullptr);
	xcb_atom_t atom = reply ? reply->atom : xcb_atom_t (XCB_ATOM_NONE);
	free (reply);
	return atom;
}

void addRegionPath (cairo_t* context, const cairo_region_t* region)
{
	for (int i = 0, count = cairo_region_num_rectangles (region); i < count; ++i)
	{
		cairo_rectangle_int_t rect;
		cairo_region_get_rectangle (region, i, &rect);
		cairo_rectangle (context, rect.x, rect.y, rect.width, rect.height);
	}
}

} // namespace

std::unique_ptr<ChildWindow> ChildWindow::create (uint32_t parent, int width, int height,
                                                  IWindowDelegate& delegate, IRunLoop* loop)
{
	std::unique_ptr<ChildWindow> created (new ChildWindow (delegate));
	if (!created->open (parent, width, height, loop))
		return nullptr;
	return created;
}

ChildWindow::ChildWindow (IWindowDelegate& delegate) : delegate (delegate) {}

bool ChildWindow::open (uint32_t parent, int width, int height, IRunLoop* loop)
{
	if (!loop || parent == 0 || width <= 0 || height <= 0 || width > 0x7fff || height > 0x7fff)
		return false;
	connection = xcb_connect (nullptr, nullptr);
	if (xcb_connection_has_error (connection))
		return false;
	xcb_get_window_attributes_reply_t* parentAttributes =
	    xcb_get_window_attributes_reply (connection, xcb_get_window_attributes (connection, parent), nullptr);
	if (!parentAttributes)
		return false;
	visual = findVisual (connection, parentAttributes->visual);
	free (parentAttributes);
	if (!visual || !keyboard.load (connection))
		return false;
	wakeAtom = internAtom (connection, "TOVRINE_REDRAW");
	xembedAtom = internAtom (connection, "_XEMBED");
	xembedInfoAtom = internAtom (connection, "_XEMBED_INFO");

	window = xcb_generate_id (connection);
	// no background: exposed areas are left alone until we draw them, which avoids flicker
	uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0,
	                     XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
	                         XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_KEY_PRESS |
	                         XCB_EVENT_MASK_STRUCTURE_NOTIFY};
	// A strict embedder reads the info the moment it is told of the new window, and refuses
	// a window without it: the grab holds every other client back until the window has it.
	xcb_grab_server (connection);
	xcb_void_cookie_t created =
	    xcb_create_window_checked (connection, XCB_COPY_FROM_PARENT, window, parent, 0, 0, uint16_t (width),
	                               uint16_t (height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
	                               XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK, values);
	const uint32_t info[] = {XEmbed::version, 0};
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, xembedInfoAtom, xembedInfoAtom, 32, 2, info);
	xcb_ungrab_server (connection);
	xcb_generic_error_t* error = xcb_request_check (connection, created);
	if (error)
	{
		free (error);
		window = 0;
		return false;
	}
	size = {0, 0, width, height};
	surface = cairo_xcb_surface_create (connection, window, visual, width, height);
	backBuffer = cairo_surface_create_similar (surface, CAIRO_CONTENT_COLOR, width, height);
	dirty = cairo_region_create ();
	if (cairo_surface_status (backBuffer) != CAIRO_STATUS_SUCCESS)
		return false;
	if (!watch.start (loop, xcb_get_file_descriptor (connection), [this] () { onReadable (); }))
		return false;
	// shown at once for a host that only hands over a parent; an embedder goes by the info
	// alone, which mapping does not change, so it maps us itself or once the flag asks for it
	xcb_map_window (connection, window);
	xcb_flush (connection);
	return true;
}

ChildWindow::~ChildWindow ()
{
	watch.stop ();
	if (dragging)
		xcb_ungrab_pointer (connection, XCB_CURRENT_TIME);
	if (surface)
	{
		// cairo keeps a device per connection; finish it before the connection goes away
		cairo_device_t* device = cairo_device_reference (cairo_surface_get_device (surface));
		cairo_surface_destroy (backBuffer);
		cairo_surface_destroy (surface);
		cairo_device_finish (device);
		cairo_device_destroy (device);
	}
	if (dirty)
		cairo_region_destroy (dirty);
	if (window && !destroyedByServer)
	{
		xcb_generic_error_t* error =
		    xcb_request_check (connection, xcb_destroy_window_checked (connection, window));
		// BadWindow: the host destroyed its window, and ours with it, before removing us
		if (error && error->error_code != XCB_WINDOW)
			++errors;
		free (error);
	}
	if (connection)
		xcb_disconnect (connection);
}

void ChildWindow::resize (int width, int height)
{
	if (width <= 0 || height <= 0 || width > 0x7fff || height > 0x7fff ||
	    (width == size.width && height == size.height))
		return;
	uint32_t values[] = {uint32_t (width), uint32_t (height)};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
	cairo_xcb_surface_set_size (surface, width, height);
	cairo_surface_destroy (backBuffer);
	backBuffer = cairo_surface_create_similar (surface, CAIRO_CONTENT_COLOR, width, height);
	size = {0, 0, width, height};
	cairo_region_destroy (dirty);
	dirty = cairo_region_create ();
	invalidateAll ();
}

void ChildWindow::invalidate (const cairo_rectangle_int_t& rect)
{
	cairo_region_t* area = cairo_region_create_rectangle (&rect);
	cairo_region_intersect_rectangle (area, &size);
	if (!cairo_region_is_empty (area))
	{
		cairo_region_union (dirty, area);
		wake ();
	}
	cairo_region_destroy (area);
}

void ChildWindow::invalidateAll () { invalidate (size); }

void ChildWindow::redrawNow () { drawInvalid (); }

// an invalidation from outside event handling (a timer, the host) needs the loop to come
// back to us: a message to our own window makes our descriptor readable
void ChildWindow::wake ()
{
	if (inEvents || wakePending)
		return;
	xcb_client_message_event_t message {};
	message.response_type = XCB_CLIENT_MESSAGE;
	message.format = 32;
	message.window = window;
	message.type = wakeAtom;
	xcb_send_event (connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*> (&message));
	xcb_flush (connection);
	wakePending = true;
}

void ChildWindow::onReadable ()
{
	inEvents = true;
	while (xcb_generic_event_t* event = xcb_poll_for_event (connection))
	{
		handle (event);
		free (event);
	}
	inEvents = false;
	if (xcb_connection_has_error (connection))
	{
		// the server is gone: a readable descriptor would call us forever
		watch.stop ();
		return;
	}
	drawInvalid ();
	// the requests that the events caused, such as messages to the embedder
	xcb_flush (connection);
}

void ChildWindow::handle (xcb_generic_event_t* event)
{
	switch (event->response_type & 0x7f)
	{
		case 0: ++errors; break;
		case XCB_EXPOSE:
		{
			auto* expose = reinterpret_cast<xcb_expose_event_t*> (event);
			cairo_rectangle_int_t rect {expose->x, expose->y, expose->width, expose->height};
			cairo_region_union_rectangle (dirty, &rect);
			break;
		}
		case XCB_BUTTON_PRESS: onButtonPress (*reinterpret_cast<xcb_button_press_event_t*> (event)); break;
		case XCB_BUTTON_RELEASE: onButtonRelease (*reinterpret_cast<xcb_button_release_event_t*> (event)); break;
		case XCB_MOTION_NOTIFY:
		{
			auto* motion = reinterpret_cast<xcb_motion_notify_event_t*> (event);
			if (dragLost (motion->state))
				cancelDrag ();
			delegate.onMouseMoved (motion->event_x, motion->event_y,
			                       heldButtonBits (motion->state) | modifierBits (motion->state));
			break;
		}
		case XCB_KEY_PRESS: onKeyPress (*reinterpret_cast<xcb_key_press_event_t*> (event)); break;
		case XCB_CLIENT_MESSAGE:
		{
			auto* message = reinterpret_cast<xcb_client_message_event_t*> (event);
			if (message->type == wakeAtom)
				wakePending = false;
			else if (message->type == xembedAtom && message->format == 32)
				onXEmbed (*message);
			break;
		}
		case XCB_MAPPING_NOTIFY:
			if (reinterpret_cast<xcb_mapping_notify_event_t*> (event)->request == XCB_MAPPING_KEYBOARD)
				keyboard.load (connection);
			break;
		case XCB_UNMAP_NOTIFY:
			// the server ends a grab whose window is unmapped, and no release will come
			if (dragging)
				cancelDrag ();
			break;
		case XCB_DESTROY_NOTIFY:
			// the host destroyed its window, and ours with it, before removing us
			if (reinterpret_cast<xcb_destroy_notify_event_t*> (event)->window == window)
				destroyedByServer = true;
			break;
		default: break;
	}
}

void ChildWindow::onButtonPress (const xcb_button_press_event_t& event)
{
	uint32_t modifiers = modifierBits (event.state);
	WheelStep step;
	if (wheelStep (event.detail, step))
	{
		delegate.onMouseWheel (event.event_x, event.event_y, step.axis, step.distance,
		                       modifiers | heldButtonBits (event.state));
		return;
	}
	uint32_t button = buttonBit (event.detail);
	if (dragLost (event.state))
		cancelDrag ();
	// one drag at a time: other buttons pressed during it are not passed on
	if (button == 0 || dragging)
		return;
	uint32_t buttons = button | modifiers;
	if (doubleClick.press (event.detail, event.time, event.event_x, event.event_y))
		buttons |= Bits::doubleClick;
	// keys come with the focus: an XEmbed embedder is asked for it, from other hosts it is taken
	if (embedder)
		XEmbed::send (connection, xembedAtom, embedder, event.time, XEmbed::requestFocus);
	else
		takeFocus ();
	if (delegate.onMouseDown (event.event_x, event.event_y, buttons))
		beginDrag (button);
}

void ChildWindow::onButtonRelease (const xcb_button_release_event_t& event)
{
	uint32_t button = buttonBit (event.detail);
	if (!dragging || button != dragButton)
		return;
	endDrag ();
	delegate.onMouseUp (event.event_x, event.event_y, button | modifierBits (event.state));
}

void ChildWindow::onKeyPress (const xcb_key_press_event_t& event)
{
	KeyEvent key;
	if (!keyEventFromKeysym (keyboard.keysym (event.detail, event.state), event.state, key))
		return;
	if (key.virt == VirtualKey::escape && dragging)
	{
		cancelDrag ();
		return;
	}
	delegate.onKeyDown (key);
}

void ChildWindow::onXEmbed (const xcb_client_message_event_t& event)
{
	switch (event.data.data32[1])
	{
		case XEmbed::embeddedNotify:
		{
			embedder = event.data.data32[3];
			// the embedder has read our info: now the flag may ask it to show us
			const uint32_t info[] = {XEmbed::version, XEmbed::mapped};
			xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, xembedInfoAtom, xembedInfoAtom, 32, 2,
			                     info);
			break;
		}
		case XEmbed::windowActivate:
			active = true;
			if (focused)
				takeFocus ();
			break;
		case XEmbed::windowDeactivate: active = false; break;
		case XEmbed::focusIn:
			focused = true;
			if (active)
				takeFocus ();
			break;
		case XEmbed::focusOut:
			focused = false;
			returnFocus ();
			break;
		default: break;
	}
}

// a child window gets keys only while it has the X focus; a window that is not viewable yet
// (a host's window that the window manager has not shown) cannot take it, which is no fault
void ChildWindow::takeFocus ()
{
	xcb_generic_error_t* error = xcb_request_check (
	    connection, xcb_set_input_focus_checked (connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME));
	if (error && error->error_code != XCB_MATCH)
		++errors;
	free (error);
}

// the embedder gave the focus to another of its parts: the X focus that we took goes back to
// it, or the keys meant for that part would keep coming to us
void ChildWindow::returnFocus ()
{
	xcb_get_input_focus_reply_t* focus =
	    xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr);
	if (focus && focus->focus == window && embedder)
		xcb_set_input_focus (connection, XCB_INPUT_FOCUS_PARENT, embedder, XCB_CURRENT_TIME);
	free (focus);
}

// the grab keeps the drag ours when the pointer leaves the window, even if the host or a
// window manager would take the implicit grab of the press
void ChildWindow::beginDrag (uint32_t button)
{
	dragging = true;
	dragButton = button;
	xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply (
	    connection,
	    xcb_grab_pointer (connection, 0, window,
	                      XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
	                          XCB_EVENT_MASK_POINTER_MOTION,
	                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
	    nullptr);
	free (reply);
}

void ChildWindow::endDrag ()
{
	dragging = false;
	dragButton = 0;
	xcb_ungrab_pointer (connection, XCB_CURRENT_TIME);
	xcb_flush (connection);
}

// the release of the drag's button went elsewhere (a grab of another client, a server that
// dropped ours); only the first three buttons show in the state
bool ChildWindow::dragLost (uint16_t state) const
{
	return dragging && (dragButton & (Bits::lButton | Bits::mButton | Bits::rButton)) &&
	       !(heldButtonBits (state) & dragButton);
}

void ChildWindow::cancelDrag ()
{
	endDrag ();
	delegate.onMouseCancel ();
}

void ChildWindow::drawInvalid ()
{
	if (cairo_region_is_empty (dirty))
		return;
	// drawing may invalidate again; that goes into a fresh region for the next round
	cairo_region_t* area = dirty;
	dirty = cairo_region_create ();
	cairo_rectangle_int_t extents;
	cairo_region_get_extents (area, &extents);

	// one pass of the delegate, clipped to all the rectangles at once
	cairo_t* context = cairo_create (backBuffer);
	addRegionPath (context, area);
	cairo_clip (context);
	delegate.drawRect (context, extents);
	cairo_destroy (context);

	context = cairo_create (surface);
	cairo_set_operator (context, CAIRO_OPERATOR_SOURCE);
	cairo_set_source_surface (context, backBuffer, 0, 0);
	addRegionPath (context, area);
	cairo_fill (context);
	cairo_destroy (context);
	cairo_surface_flush (surface);
	cairo_region_destroy (area);
	xcb_flush (connection);
}

int ChildWindow::errorCount () { return errors; }

} // namespace X11
} // namespace VSTGUI
