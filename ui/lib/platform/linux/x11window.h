#pragma once

#include "x11input.h"
#include "x11runloop.h"
#include <cairo/cairo.h>
#include <memory>
#include <xcb/xcb.h>

namespace VSTGUI {
namespace X11 {

// What a window hands to the UI above it. All calls come on the main thread, from the
// host's run loop. Coordinates are window pixels; buttons are Bits.
class IWindowDelegate
{
public:
	virtual ~IWindowDelegate () = default;

	// draws into context, already clipped to the invalid area, whose bounds are dirty
	virtual void drawRect (cairo_t* context, const cairo_rectangle_int_t& dirty) = 0;
	// true when the press opened a drag, which then gets the moves and the release
	virtual bool onMouseDown (int x, int y, uint32_t buttons) = 0;
	virtual void onMouseMoved (int x, int y, uint32_t buttons) = 0;
	virtual void onMouseUp (int x, int y, uint32_t buttons) = 0;
	// the open drag ends without a release (Escape); not called when the window is destroyed
	virtual void onMouseCancel () = 0;
	virtual bool onMouseWheel (int x, int y, WheelAxis axis, float distance, uint32_t buttons) = 0;
	virtual bool onKeyDown (const KeyEvent& key) = 0;
};

// A child window of a host's X11 window, drawn with cairo through a back buffer. It has an X
// connection of its own, whose descriptor it registers with the host's run loop; it starts
// no thread. Invalidated areas are collected and redrawn together once the events at hand
// are handled.
//
// It is an XEmbed client too, shown by all kinds of host: it carries _XEMBED_INFO from its
// creation on, without the mapped flag that a strict embedder refuses, and maps itself for a
// host that hands over a parent and nothing else. Once an embedder announces itself (embedded
// notify) it has read that info, and the flag goes on for an embedder that shows its client
// by it. While embedded, a press asks the embedder for the focus, and the X focus follows the
// focus that the embedder gives.
class ChildWindow
{
public:
	// nullptr when there is no display, no loop, or the parent does not exist
	static std::unique_ptr<ChildWindow> create (uint32_t parent, int width, int height, IWindowDelegate& delegate,
	                                            IRunLoop* loop);
	~ChildWindow ();
	ChildWindow (const ChildWindow&) = delete;
	ChildWindow& operator= (const ChildWindow&) = delete;

	uint32_t id () const { return window; }
	int width () const { return size.width; }
	int height () const { return size.height; }
	void resize (int width, int height);

	void invalidate (const cairo_rectangle_int_t& rect);
	void invalidateAll ();
	// draws what is invalid at once, instead of after the next events
	void redrawNow ();
	bool isDragging () const { return dragging; }
	// X errors that the requests of all child windows caused so far, their destruction
	// included; none is the expected count
	static int errorCount ();

private:
	explicit ChildWindow (IWindowDelegate& delegate);
	bool open (uint32_t parent, int width, int height, IRunLoop* loop);
	void onReadable ();
	void handle (xcb_generic_event_t* event);
	void onButtonPress (const xcb_button_press_event_t& event);
	void onButtonRelease (const xcb_button_release_event_t& event);
	void onKeyPress (const xcb_key_press_event_t& event);
	void onXEmbed (const xcb_client_message_event_t& event);
	void takeFocus ();
	void returnFocus ();
	void beginDrag (uint32_t button);
	void endDrag ();
	void cancelDrag ();
	bool dragLost (uint16_t state) const;
	void wake ();
	void drawInvalid ();

	IWindowDelegate& delegate;
	xcb_connection_t* connection {nullptr};
	uint32_t window {0};
	xcb_visualtype_t* visual {nullptr};
	cairo_surface_t* surface {nullptr};
	cairo_surface_t* backBuffer {nullptr};
	cairo_region_t* dirty {nullptr};
	cairo_rectangle_int_t size {0, 0, 0, 0};
	FdWatch watch;
	KeyboardMap keyboard;
	DoubleClickDetector doubleClick;
	uint32_t wakeAtom {0};
	uint32_t xembedAtom {0};
	uint32_t xembedInfoAtom {0};
	// the embedder's window once it announced itself; 0 while the host is no XEmbed embedder
	uint32_t embedder {0};
	uint32_t dragButton {0};
	bool destroyedByServer {false};
	bool inEvents {false};
	bool wakePending {false};
	bool dragging {false};
	// what the embedder said: its window is the active one, and it gave us the focus
	bool active {false};
	bool focused {false};
};

} // namespace X11
} // namespace VSTGUI
