/*
 * Provides the common behaviour of views: redraw requests, default answers to events, a place in
 * the view tree, attributes and listeners. A redraw request climbs from parent to parent, shifted
 * into each one's coordinates on the way. attached and removed set and clear the parent link on
 * which this climb and getFrame depend. Attributes are copied byte blocks under an id, and one of
 * them can hold a controller that beforeDelete destroys.
 */
#include "ui/lib/cview.h"

#include "ui/lib/cframe.h"
#include "ui/lib/icontroller.h"
#include "ui/lib/iviewlistener.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI {

CView::CView (const CRect& size) : size (size) {}

CView::~CView () = default;

void CView::draw (CDrawContext* context)
{
	if (background)
		background->draw (context, getViewSize ());
	setDirty (false);
}

void CView::setDirty (bool state)
{
	// Setting the flag also asks for a redraw; clearing it, as draw does at its end, does not.
	dirty = state;
	if (state)
		invalidRect (getViewSize ());
}

void CView::invalidRect (const CRect& rect)
{
	// A detached or hidden view shows nothing, so its requests end here.
	if (!parentView || !visible)
		return;
	CRect r (rect);
	// The parent expects a rectangle in its own parent's coordinates. With the parent at (100,
	// 50), a left edge of 10 becomes 110.
	r.offset (parentView->getViewSize ().getTopLeft ());
	parentView->invalidRect (r);
}

CMouseEventResult CView::onMouseDown (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseCancel () { return kMouseEventNotImplemented; }

bool CView::onWheel (const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&) { return false; }

int32 CView::onKeyDown (VstKeyCode&) { return -1; }
int32 CView::onKeyUp (VstKeyCode&) { return -1; }

void CView::setViewSize (const CRect& rect, bool doInvalid)
{
	if (rect == size)
		return;
	CRect oldSize = size;
	// The old area is invalidated before the size changes and the new one after it; otherwise the
	// picture at the old place could remain.
	if (doInvalid)
		invalidRect (size);
	size = rect;
	if (doInvalid)
		invalid ();
	// Listeners receive the old rectangle, while the view already answers with the new one.
	forEachListener (viewListeners, [&] (IViewListener* l) { l->viewSizeChanged (this, oldSize); });
}

void CView::setVisible (bool state)
{
	if (visible == state)
		return;
	// Must come before the flag changes, since invalidRect ignores hidden views; for the same
	// reason, showing invalidates after the change.
	if (!state)
		invalidRect (size);
	visible = state;
	if (state)
		invalidRect (size);
}

void CView::setBackground (CBitmap* bitmap)
{
	background = bitmap;
	setDirty (true);
}

CFrame* CView::getFrame () const
{
	const CView* view = this;
	while (view->parentView)
		view = view->parentView;
	// The topmost view need not be a frame, for example in a tree that is not attached to one; the
	// cast then gives null.
	return dynamic_cast<CFrame*> (const_cast<CView*> (view));
}

void CView::attached (CViewContainer* parent)
{
	// The parent is set before listeners are told and, in removed, cleared only after them, so
	// both notifications can still reach the tree through the view.
	parentView = parent;
	forEachListener (viewListeners, [&] (IViewListener* l) { l->viewAttached (this); });
}

void CView::removed (CViewContainer*)
{
	forEachListener (viewListeners, [&] (IViewListener* l) { l->viewRemoved (this); });
	parentView = nullptr;
}

bool CView::setAttribute (CViewAttributeID id, uint32 inSize, const void* inData)
{
	// Null data is accepted with size 0, which stores an empty attribute.
	if (!inData && inSize)
		return false;
	auto bytes = static_cast<const uint8*> (inData);
	// Replaces earlier contents under the id. Only the bytes are copied: for a pointer, that is
	// the pointer and not what it points to.
	attributes[id].assign (bytes, bytes + inSize);
	return true;
}

bool CView::getAttributeSize (CViewAttributeID id, uint32& outSize) const
{
	auto it = attributes.find (id);
	if (it == attributes.end ())
		return false;
	outSize = static_cast<uint32> (it->second.size ());
	return true;
}

bool CView::getAttribute (CViewAttributeID id, uint32 inSize, void* outData, uint32& outSize) const
{
	auto it = attributes.find (id);
	// A buffer that is too small fails outright, with nothing copied and outSize left alone: 4
	// bytes for an 8-byte attribute give false.
	if (it == attributes.end () || it->second.size () > inSize)
		return false;
	outSize = static_cast<uint32> (it->second.size ());
	// An empty vector may have a null data pointer, which must not reach memcpy.
	if (outSize)
		std::memcpy (outData, it->second.data (), outSize);
	return true;
}

bool CView::removeAttribute (CViewAttributeID id) { return attributes.erase (id) > 0; }

void CView::registerViewListener (IViewListener* listener)
{
	// Keeps each listener in the list once, so it gets one call per event and a single unregister
	// is enough.
	if (std::find (viewListeners.begin (), viewListeners.end (), listener) == viewListeners.end ())
		viewListeners.push_back (listener);
}

void CView::unregisterViewListener (IViewListener* listener)
{
	viewListeners.erase (std::remove (viewListeners.begin (), viewListeners.end (), listener),
	                     viewListeners.end ());
}

void CView::beforeDelete ()
{
	// Listeners hear of the deletion while the controller still exists, and the list is emptied
	// afterwards so that no later event reaches them.
	forEachListener (viewListeners, [&] (IViewListener* l) { l->viewWillDelete (this); });
	viewListeners.clear ();
	IController* controller = nullptr;
	if (getAttribute (kCViewControllerAttribute, controller))
	{
		// The attribute goes before the controller does, so a lookup during the controller's
		// destructor, or a second call here, finds no dangling pointer.
		removeAttribute (kCViewControllerAttribute);
		delete controller;
	}
}

} // namespace VSTGUI
