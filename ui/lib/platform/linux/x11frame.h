#pragma once

#include "ui/lib/cframe.h"
#include "ui/lib/platform/linux/x11window.h"

#include <memory>

namespace VSTGUI {

// Shows a CFrame in a child window of a host's X11 window: draws the view tree into the areas
// the window asks for and hands the window's input to the frame. While one is open, the
// process's timers run on the host's loop. The frame owns it (CFrame::open, through the
// platform factory). Main thread only.
class X11Frame : public X11::IWindowDelegate, public IPlatformFrame
{
public:
	// nullptr when the window cannot be made (no display, no loop, no such parent)
	static std::unique_ptr<X11Frame> open (CFrame* frame, uint32_t parent, X11::IRunLoop* loop);
	~X11Frame () override;
	X11Frame (const X11Frame&) = delete;
	X11Frame& operator= (const X11Frame&) = delete;

	X11::ChildWindow& getWindow () { return *window; }

	//---IPlatformFrame: from the views, whenever an area needs a redraw
	void invalidRect (const CRect& rect) override;

	//---X11::IWindowDelegate: from the window's event handling on the host's loop
	void drawRect (cairo_t* context, const cairo_rectangle_int_t& dirty) override;
	bool onMouseDown (int x, int y, uint32_t buttons) override;
	void onMouseMoved (int x, int y, uint32_t buttons) override;
	void onMouseUp (int x, int y, uint32_t buttons) override;
	void onMouseCancel () override;
	bool onMouseWheel (int x, int y, X11::WheelAxis axis, float distance, uint32_t buttons) override;
	bool onKeyDown (const X11::KeyEvent& key) override;

private:
	X11Frame (CFrame* frame, X11::IRunLoop* loop);

	CFrame* frame;
	std::unique_ptr<X11::ChildWindow> window;
};

// the key of the platform as the views take it
VstKeyCode toVstKeyCode (const X11::KeyEvent& key);

} // namespace VSTGUI
