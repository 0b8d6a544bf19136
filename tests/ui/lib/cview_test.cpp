/*
 * Checks what the view tree promises its users: the order of teardown, typed attributes, mouse and
 * key routing, redraw areas and the lookup of resources. Small local listeners, a controller and a
 * clickable view write down what happens to them, and the tests compare those logs. Views made
 * with new pass to the container they are added to, so releasing the outermost view takes down the
 * rest.
 */
#include "ui/lib/cframe.h"
#include "ui/lib/icontroller.h"
#include "ui/lib/iviewlistener.h"
#include "ui/plugin-bindings/resourcelocation.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// Shared by the listeners and the controller, so that their entries fall into one common order. A
// test clears it before use.
std::vector<std::string> journal;

struct NamedListener : ViewListenerAdapter
{
	std::string name;
	explicit NamedListener (std::string n) : name (std::move (n)) {}
	void viewWillDelete (CView* view) override
	{
		journal.push_back (name + " sees delete");
		// The listener leaves from inside the callback, so the view must cope with its listener
		// list shrinking while it notifies.
		view->unregisterViewListener (this);
	}
};

struct JournalController : IController
{
	void valueChanged (CControl*) override {}
	~JournalController () override { journal.push_back ("controller deleted"); }
};

} // namespace

TEST (CViewTest, ContainerRemovesChildrenBeforeItsSubControllerGoes)
{
	journal.clear ();
	NamedListener childListener ("child"), containerListener ("container");
	auto container = new CViewContainer (CRect (0, 0, 100, 100));
	auto child = new CView (CRect (0, 0, 10, 10));
	child->registerViewListener (&childListener);
	container->registerViewListener (&containerListener);
	container->addView (child);
	IController* controller = new JournalController;
	// The attribute keeps the bytes of the variable, so the pointer is stored as an IController*
	// rather than as the derived type.
	container->setAttribute (kCViewControllerAttribute, controller);
	// Drops the last reference. The children go first because they may still use the
	// sub-controller while they are being deleted.
	container->forget ();
	const std::vector<std::string> expected {"child sees delete", "container sees delete", "controller deleted"};
	EXPECT_EQ (journal, expected);
}

TEST (CViewTest, AttributesStoreBytes)
{
	CView v (CRect (0, 0, 1, 1));
	int32 out = 0;
	EXPECT_FALSE (v.getAttribute (42, out));
	EXPECT_TRUE (v.setAttribute (42, int32 (7)));
	EXPECT_TRUE (v.getAttribute (42, out));
	EXPECT_EQ (out, 7);
	char small = 0;
	// The stored value has the four bytes of an int32, and a one-byte target is refused rather
	// than filled in part.
	EXPECT_FALSE (v.getAttribute (42, small));
	EXPECT_TRUE (v.removeAttribute (42));
	EXPECT_FALSE (v.removeAttribute (42));
}

namespace {

struct ClickView : CView
{
	using CView::CView;
	// What the next press answers. A test changes it to let presses fall through to the view
	// below.
	CMouseEventResult result {kMouseEventHandled};
	std::vector<std::string> log;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState&) override
	{
		log.push_back ("down " + std::to_string (int (where.x)) + "," + std::to_string (int (where.y)));
		return result;
	}
	CMouseEventResult onMouseMoved (CPoint&, const CButtonState&) override
	{
		log.push_back ("moved");
		// Even this answer must not end the drag: the release is still expected to arrive.
		return kMouseEventNotHandled;
	}
	CMouseEventResult onMouseUp (CPoint&, const CButtonState&) override
	{
		log.push_back ("up");
		return kMouseEventHandled;
	}
	int32 onKeyDown (VstKeyCode&) override
	{
		log.push_back ("key");
		return 1;
	}
};

} // namespace

TEST (CFrameTest, RoutesMouseInChildCoordinatesAndKeepsTheDragUntilUp)
{
	CFrame* frame = new CFrame (CRect (0, 0, 200, 100), nullptr);
	auto inner = new CViewContainer (CRect (50, 10, 150, 90));
	auto below = new ClickView (CRect (0, 0, 100, 80));
	auto top = new ClickView (CRect (10, 10, 30, 30));
	inner->addView (below);
	// Added last, so it lies above the other view and is asked first.
	inner->addView (top);
	frame->addView (inner);

	// The container's origin (50, 10) is taken off, which gives 15,15. The view's own origin stays
	// in, as a view sees points in its parent's coordinates.
	CPoint p (65, 25);
	EXPECT_EQ (frame->onMouseDown (p, kLButton), kMouseEventHandled);
	EXPECT_EQ (frame->getFocusView (), top);
	// Far outside the frame, so only the drag begun by the press can bring these events to the
	// view.
	CPoint q (300, 300);
	frame->onMouseMoved (q, kLButton | kRButton);
	frame->onMouseUp (q, 0);
	// Comes after the release, so it must leave no second "moved" in the log.
	frame->onMouseMoved (q, kLButton);
	const std::vector<std::string> expected {"down 15,15", "moved", "up"};
	EXPECT_EQ (top->log, expected);

	// a view that does not handle the press lets it fall through to the one below
	top->result = kMouseEventNotHandled;
	CPoint r (65, 25);
	frame->onMouseDown (r, kLButton);
	EXPECT_EQ (below->log.back (), "down 15,15");
	// The press gave the focus to the view that handled it, and keys follow the focus.
	VstKeyCode key {0, VKEY_ESCAPE, 0};
	EXPECT_EQ (frame->onKeyDown (key), 1);
	EXPECT_EQ (below->log.back (), "key");

	inner->removeView (below);
	// The removed view is gone, so a focus pointer kept here would dangle.
	EXPECT_EQ (frame->getFocusView (), nullptr);
	frame->forget ();
}

TEST (CFrameTest, InvalidatedAreasAddUpInFrameCoordinates)
{
	CFrame* frame = new CFrame (CRect (0, 0, 200, 100), nullptr);
	auto inner = new CViewContainer (CRect (50, 10, 150, 90));
	auto child = new CView (CRect (10, 10, 30, 30));
	inner->addView (child);
	frame->addView (inner);
	frame->clearDirtyRect ();
	child->invalid ();
	// The child's 10..30 is shifted by the container's origin: x becomes 60..80 and y 20..40.
	EXPECT_EQ (frame->getDirtyRect (), CRect (60, 20, 80, 40));
	frame->forget ();
}

TEST (ResourceLocationTest, BesideTheModuleUnlessTold)
{
	// this program stands for the module: <dir>/<dir>/program -> <dir>/Resources
	const std::string exe = std::filesystem::canonical ("/proc/self/exe").string ();
	const std::string expected =
	    std::filesystem::path (exe).parent_path ().parent_path ().string () + "/Resources";
	// Both sides are normalised, so links or dots in a path make no difference, and the folder
	// itself need not exist.
	EXPECT_EQ (std::filesystem::weakly_canonical (getResourceFolder ()).string (),
	           std::filesystem::weakly_canonical (expected).string ());
	setResourceFolder ("/somewhere");
	EXPECT_EQ (getResourcePath ("plug.uidesc"), "/somewhere/plug.uidesc");
	EXPECT_EQ (getResourcePath ("/abs/file"), "/abs/file");
	setResourceFolder ("");
	EXPECT_NE (getResourceFolder (), "/somewhere");
}
