/*
 * Keeps an ordered list of child views and passes drawing and input on to them in the container's
 * own coordinates. List order is stacking order: drawing runs from first to last, while hit tests,
 * presses and wheel turns start at the end, so the view drawn last is asked first. A handled press
 * makes its child the mouse-down view, which receives the moves and then the release or cancel.
 * Removing a child clears that pointer too.
 */
#include "ui/lib/cviewcontainer.h"

#include "ui/lib/ccontrol.h"
#include "ui/lib/cdrawcontext.h"
#include "ui/lib/cframe.h"

#include <algorithm>

namespace VSTGUI {

CViewContainer::CViewContainer (const CRect& size) : CView (size) {}

bool CViewContainer::addView (CView* view)
{
	// A view has one parent at most; on false the caller still holds its reference.
	if (!view || view->getParentView ())
		return false;
	children.push_back (view);
	view->attached (this);
	view->invalid ();
	return true;
}

bool CViewContainer::removeView (CView* view, bool withForget)
{
	auto it = std::find (children.begin (), children.end (), view);
	if (it == children.end ())
		return false;
	// The area is invalidated and the frame told while the view is still a child. The forget comes
	// last, as it may delete the view.
	view->invalid ();
	if (mouseDownView == view)
		mouseDownView = nullptr;
	if (auto frame = getFrame ())
		frame->onViewRemoved (view);
	children.erase (it);
	view->removed (this);
	if (withForget)
		view->forget ();
	return true;
}

void CViewContainer::removeAll (bool withForget)
{
	while (!children.empty ())
		removeView (children.front (), withForget);
}

CView* CViewContainer::getViewAt (const CPoint& where) const
{
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		if ((*it)->isVisible () && (*it)->getViewSize ().pointInside (where))
			return *it;
	}
	return nullptr;
}

void CViewContainer::setBackgroundColor (const CColor& color)
{
	backgroundColor = color;
	setDirty (true);
}

void CViewContainer::drawBackground (CDrawContext* context)
{
	if (backgroundColor.alpha)
	{
		context->setFillColor (backgroundColor);
		context->drawRect (getViewSize (), kDrawFilled);
	}
	if (auto bitmap = getBackground ())
		bitmap->draw (context, getViewSize ());
}

void CViewContainer::draw (CDrawContext* context)
{
	drawBackground (context);
	context->saveGlobalState ();
	context->clipRect (getViewSize ());
	// Child rectangles count from the container's corner: with the container at (30, 20), a child
	// at (5, 5) lands at (35, 25). The background is drawn before this shift because getViewSize
	// is in the parent's coordinates.
	context->translate (getViewSize ().getTopLeft ());
	for (auto* child : children)
	{
		if (!child->isVisible ())
			continue;
		// Saved per child, because a clip can only shrink: without the restore the next sibling
		// would be cut to this one's area.
		context->saveGlobalState ();
		context->clipRect (child->getViewSize ());
		child->draw (context);
		context->restoreGlobalState ();
	}
	context->restoreGlobalState ();
	setDirty (false);
}

void CViewContainer::invalidRect (const CRect& rect)
{
	CRect r (rect);
	r.bound (getViewSize ());
	if (!r.isEmpty ())
		CView::invalidRect (r);
}

CMouseEventResult CViewContainer::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	CPoint local = toLocal (where);
	// a copy: a handler may add or remove views
	auto copy = children;
	for (auto it = copy.rbegin (); it != copy.rend (); ++it)
	{
		CView* view = *it;
		if (!view->isVisible () || !view->getMouseEnabled () || !view->getViewSize ().pointInside (local))
			continue;
		// A fresh copy for each child, since a handler may change the point.
		CPoint p (local);
		auto result = view->onMouseDown (p, buttons);
		// a press that opened an edit gets its release, so that the edit is closed
		auto control = dynamic_cast<CControl*> (view);
		if (result == kMouseEventNotHandled && control && control->isEditing ())
			result = kMouseEventHandled;
		if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented)
			continue;
		// Only a plain handled result captures the mouse, and only while the view is still a
		// child: its handler may have removed it, which would leave a dangling pointer here.
		if (result == kMouseEventHandled &&
		    std::find (children.begin (), children.end (), view) != children.end ())
			mouseDownView = view;
		return result;
	}
	return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	// Cleared before the call, so that a handler which removes views finds the drag already over.
	CView* view = std::exchange (mouseDownView, nullptr);
	CPoint p = toLocal (where);
	view->onMouseUp (p, buttons);
	return kMouseEventHandled;
}

CMouseEventResult CViewContainer::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	CPoint p = toLocal (where);
	auto result = mouseDownView->onMouseMoved (p, buttons);
	// the drag stays with its view until mouse-up, so its edit is always closed
	if (result == kMouseMoveEventHandledButDontNeedMoreEvents)
		mouseDownView = nullptr;
	return result;
}

CMouseEventResult CViewContainer::onMouseCancel ()
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	return std::exchange (mouseDownView, nullptr)->onMouseCancel ();
}

bool CViewContainer::onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons)
{
	CPoint local = toLocal (where);
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* view = *it;
		if (view->isVisible () && view->getMouseEnabled () && view->getViewSize ().pointInside (local) &&
		    view->onWheel (local, axis, distance, buttons))
			return true;
	}
	return false;
}

void CViewContainer::beforeDelete ()
{
	removeAll (true);
	CView::beforeDelete ();
}

} // namespace VSTGUI
