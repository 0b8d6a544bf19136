/*
 * Root of the view tree: it passes presses and wheel steps down through the container, notes the
 * view that took them as focusView, and sends later keys there. Redraw requests go the other way,
 * gathered in dirtyRect and forwarded to the platform window if one is open. focusView is a plain
 * pointer, so containers have to report each view they give up through onViewRemoved.
 */
#include "ui/lib/cframe.h"

#include "ui/lib/platform/iplatformfactory.h"

namespace VSTGUI {

CFrame::CFrame (const CRect& size, VSTGUIEditorInterface* editor)
: CViewContainer (CRect (0, 0, size.getWidth (), size.getHeight ())), editor (editor)
{
}

// the window goes while the views that it may still call (a drag it cancels) are there
CFrame::~CFrame () { close (); }

bool CFrame::open (void* parent, PlatformType type, IPlatformFrameConfig* config)
{
	if (platformFrame)
		return false;
	platformFrame = getPlatformFactory ().createFrame (this, parent, type, config);
	return platformFrame != nullptr;
}

// reset () clears the pointer before it destroys the window: the redraws that a drag cancelled
// on the way out asks for go nowhere
void CFrame::close () { platformFrame.reset (); }

int32 CFrame::getKnobMode () const { return editor ? editor->getKnobMode () : kCircularMode; }

void CFrame::invalidRect (const CRect& rect)
{
	CRect r (rect);
	r.bound (getViewSize ());
	dirtyRect.unite (r);
	if (platformFrame)
		platformFrame->invalidRect (r);
}

// Walks up from the focus, so giving up a container also drops a focus deep inside it. The parent
// links must still be in place when this runs.
void CFrame::onViewRemoved (CView* view)
{
	for (CView* v = focusView; v; v = v->getParentView ())
	{
		if (v == view)
		{
			focusView = nullptr;
			return;
		}
	}
}

CMouseEventResult CFrame::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	auto result = CViewContainer::onMouseDown (where, buttons);
	// Other results, such as kMouseDownEventHandledButDontNeedMovedOrUpEvents, leave the focus
	// where it was.
	if (result == kMouseEventHandled)
	{
		CView* view = getMouseDownView ();
		while (auto container = dynamic_cast<CViewContainer*> (view))
		{
			if (!container->getMouseDownView ())
				break;
			view = container->getMouseDownView ();
		}
		focusView = view;
	}
	return result;
}

bool CFrame::onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                      const CButtonState& buttons)
{
	if (!CViewContainer::onWheel (where, axis, distance, buttons))
		return false;
	CView* view = this;
	CPoint p (where);
	while (auto container = dynamic_cast<CViewContainer*> (view))
	{
		// Each level makes the point relative to its container: (50, 60) in one placed at (10, 20)
		// becomes (40, 40).
		p.offsetInverse (container->getViewSize ().getTopLeft ());
		CView* inner = container->getViewAt (p);
		if (!inner)
			break;
		view = inner;
	}
	if (view != this)
		focusView = view;
	return true;
}

int32 CFrame::onKeyDown (VstKeyCode& keyCode) { return focusView ? focusView->onKeyDown (keyCode) : -1; }

int32 CFrame::onKeyUp (VstKeyCode& keyCode) { return focusView ? focusView->onKeyUp (keyCode) : -1; }

} // namespace VSTGUI
