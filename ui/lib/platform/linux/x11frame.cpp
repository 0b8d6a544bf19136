/*
 * Connects a view tree to an X11 child window in both directions. Opening sets up the shared run
 * loop and the timer driver before the window is made, and the destructor takes them down after
 * the window. Invalid areas go from the views to the window as whole pixels; drawing, mouse, wheel
 * and key events come back from it and are converted to the types that the frame takes.
 */
#include "ui/lib/platform/linux/x11frame.h"

#include "ui/lib/platform/linux/cairodrawcontext.h"
#include "ui/lib/platform/linux/x11timerdriver.h"

#include <cmath>

namespace VSTGUI {

// The event methods below cast the platform's button bits straight to CButtonState, which is right
// only while these values agree.
static_assert (X11::Bits::lButton == kLButton && X11::Bits::mButton == kMButton &&
                   X11::Bits::rButton == kRButton && X11::Bits::shift == kShift &&
                   X11::Bits::control == kControl && X11::Bits::alt == kAlt && X11::Bits::apple == kApple &&
                   X11::Bits::button4 == kButton4 && X11::Bits::button5 == kButton5 &&
                   X11::Bits::doubleClick == kDoubleClick,
               "the platform's bits are the button state's");

std::unique_ptr<X11Frame> X11Frame::open (CFrame* frame, uint32_t parent, X11::IRunLoop* loop)
{
	if (!frame || !loop)
		return nullptr;
	// The frame object exists before its window, since the window takes it as delegate. If the
	// window cannot be made, returning destroys the object, and its destructor undoes the run loop
	// set-up.
	std::unique_ptr<X11Frame> opened (new X11Frame (frame, loop));
	const CRect& size = frame->getViewSize ();
	opened->window = X11::ChildWindow::create (parent, int (std::lround (size.getWidth ())),
	                                           int (std::lround (size.getHeight ())), *opened, loop);
	if (!opened->window)
		return nullptr;
	return opened;
}

X11Frame::X11Frame (CFrame* frame, X11::IRunLoop* loop) : frame (frame)
{
	X11::RunLoop::init (loop);
	X11TimerDriver::install ();
}

X11Frame::~X11Frame ()
{
	// Ends a drag while the views can still be told, as no release will come once the window is
	// gone.
	if (window && window->isDragging ())
		frame->onMouseCancel ();
	// Destroyed before the run loop is left, because the window was created on that loop. The
	// pointer is null from here on, so a late invalidRect does nothing.
	window.reset ();
	X11::RunLoop::exit ();
	X11TimerDriver::uninstallWithoutLoop ();
}

void X11Frame::invalidRect (const CRect& rect)
{
	if (!window)
		return;
	// Rounded outwards so that partly covered pixels are redrawn too: 10.2 to 20.5 becomes 10 to
	// 21, a width of 11.
	int left = int (std::floor (rect.left));
	int top = int (std::floor (rect.top));
	int right = int (std::ceil (rect.right));
	int bottom = int (std::ceil (rect.bottom));
	if (right > left && bottom > top)
		window->invalidate ({left, top, right - left, bottom - top});
}

void X11Frame::drawRect (cairo_t* context, const cairo_rectangle_int_t&)
{
	// the window has clipped the context to the dirty area
	CairoDrawContext drawContext (context);
	frame->draw (&drawContext);
}

bool X11Frame::onMouseDown (int x, int y, uint32_t buttons)
{
	CPoint where (x, y);
	return frame->onMouseDown (where, CButtonState (int32 (buttons))) == kMouseEventHandled;
}

void X11Frame::onMouseMoved (int x, int y, uint32_t buttons)
{
	CPoint where (x, y);
	frame->onMouseMoved (where, CButtonState (int32 (buttons)));
}

void X11Frame::onMouseUp (int x, int y, uint32_t buttons)
{
	CPoint where (x, y);
	frame->onMouseUp (where, CButtonState (int32 (buttons)));
}

void X11Frame::onMouseCancel () { frame->onMouseCancel (); }

bool X11Frame::onMouseWheel (int x, int y, X11::WheelAxis axis, float distance, uint32_t buttons)
{
	CMouseWheelAxis wheelAxis = axis == X11::WheelAxis::vertical ? kMouseWheelAxisY : kMouseWheelAxisX;
	return frame->onWheel (CPoint (x, y), wheelAxis, distance, CButtonState (int32 (buttons)));
}

bool X11Frame::onKeyDown (const X11::KeyEvent& key)
{
	VstKeyCode code = toVstKeyCode (key);
	// A key with neither a character nor a virtual code means nothing to the views, so it is
	// reported as unused.
	if (code.character == 0 && code.virt == 0)
		return false;
	return frame->onKeyDown (code) == 1;
}

VstKeyCode toVstKeyCode (const X11::KeyEvent& key)
{
	using X11::VirtualKey;
	VstKeyCode code;
	code.character = int32 (key.character);
	switch (key.virt)
	{
		case VirtualKey::back: code.virt = VKEY_BACK; break;
		case VirtualKey::tab: code.virt = VKEY_TAB; break;
		// Both Enter keys give the same code, so views cannot tell them apart.
		case VirtualKey::enter:
		case VirtualKey::keypadEnter: code.virt = VKEY_RETURN; break;
		case VirtualKey::escape: code.virt = VKEY_ESCAPE; break;
		case VirtualKey::space: code.virt = VKEY_SPACE; break;
		case VirtualKey::end: code.virt = VKEY_END; break;
		case VirtualKey::home: code.virt = VKEY_HOME; break;
		case VirtualKey::left: code.virt = VKEY_LEFT; break;
		case VirtualKey::up: code.virt = VKEY_UP; break;
		case VirtualKey::right: code.virt = VKEY_RIGHT; break;
		case VirtualKey::down: code.virt = VKEY_DOWN; break;
		case VirtualKey::pageUp: code.virt = VKEY_PAGEUP; break;
		case VirtualKey::pageDown: code.virt = VKEY_PAGEDOWN; break;
		default: break;
	}
	if (key.modifiers & X11::Bits::shift)
		code.modifier |= MODIFIER_SHIFT;
	if (key.modifiers & X11::Bits::alt)
		code.modifier |= MODIFIER_ALTERNATE;
	if (key.modifiers & X11::Bits::control)
		code.modifier |= MODIFIER_COMMAND; // the Control key stands for Command
	return code;
}

} // namespace VSTGUI
