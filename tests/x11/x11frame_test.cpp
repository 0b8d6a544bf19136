/*
 * Opens a frame with one recording view inside a real host window and drives it with X events,
 * then looks at the pixels, the recorded events and the loop's timers. Input goes from the X
 * server through the run loop and the platform frame to the view, so the tests run the loop until
 * the view has recorded something before they check it. Closing the frame must cancel a drag and
 * hand the timers back to the manual clock. The last test needs no window and checks only how keys
 * are translated.
 */
#include "ui/lib/cdrawcontext.h"
#include "ui/lib/cvstguitimer.h"
#include "ui/lib/platform/iplatformfactory.h"
#include "ui/lib/platform/linux/x11frame.h"
#include "ui/lib/platform/manualtimerclock.h"
#include "x11testsupport.h"

namespace Tovrine {
namespace Test {
namespace {

using namespace VSTGUI;
using namespace std::chrono_literals;

// fills itself with its colour and records the mouse and keys as the views get them
class RecordingView : public CView
{
public:
	using CView::CView;
	// Fills the whole view with one colour, so a single pixel tells whether it was drawn and in
	// which state.
	void draw (CDrawContext* context) override
	{
		context->setFillColor (color);
		context->drawRect (getViewSize (), kDrawFilled);
		++draws;
		// Marks the view as drawn, so that a later invalid() starts from a view that is not dirty.
		setDirty (false);
	}
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override
	{
		// Reporting the press as handled makes the view the target of the drag, so the moves and
		// the release come here too.
		record ("down", where, buttons);
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override
	{
		// Moves with no button held are left out, so moving the pointer into place adds no event
		// and a press comes first in the list.
		if (buttons.getButtonState ())
			record ("moved", where, buttons);
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override
	{
		record ("up", where, buttons);
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseCancel () override
	{
		events.push_back ({"cancel"});
		return kMouseEventHandled;
	}
	int32 onKeyDown (VstKeyCode& key) override
	{
		// Returning 1 tells the frame that the key was used.
		keys.push_back (key);
		return 1;
	}
	void record (const char* kind, const CPoint& where, const CButtonState& buttons)
	{
		events.push_back ({kind, int (where.x), int (where.y), uint32_t (buttons ())});
	}

	CColor color {255, 0, 0, 255};
	int draws {0};
	std::vector<Recorded> events;
	std::vector<VstKeyCode> keys;
};

class X11FrameTest : public X11Test
{
protected:
	void SetUp () override
	{
		X11Test::SetUp ();
		if (HasFatalFailure ())
			return;
		// The frame is blue and 200 x 100, the view red from (20, 20) to (120, 60), so the two are
		// easy to tell apart by pixel.
		frame = makeOwned<CFrame> (CRect (0, 0, 200, 100), nullptr);
		frame->setBackgroundColor (CColor (0, 0, 255, 255));
		view = new RecordingView (CRect (20, 20, 120, 60));
		frame->addView (view);
		// as the editor opens it, through the platform factory
		X11::FrameConfig config;
		config.runLoop = loop;
		ASSERT_TRUE (frame->open (reinterpret_cast<void*> (uintptr_t (host->getWindow ())),
		                          PlatformType::kX11EmbedWindowID, &config));
		// The window draws only once the loop has run, so the tests start after the first drawing.
		ASSERT_TRUE (runUntil ([&] () { return view->draws > 0; }));
		settle ();
	}
	void TearDown () override
	{
		// Dropped before the base class takes down what the frame's window depends on.
		frame = nullptr;
		X11Test::TearDown ();
	}
	// Only for an open frame: after close() there is no platform frame to ask.
	X11::ChildWindow& window () { return static_cast<X11Frame*> (frame->getPlatformFrame ())->getWindow (); }

	SharedPointer<CFrame> frame;
	// Owned by the frame since addView, so it may be used only as long as the frame lives.
	RecordingView* view {nullptr};
};

TEST_F (X11FrameTest, DrawsTheViewTree)
{
	EXPECT_EQ (pixelAt (10, 10), 0x0000ffu);
	EXPECT_EQ (pixelAt (20, 20), 0xff0000u);
	// Right and bottom edges are exclusive: the last pixel of the view is (119, 59), and (120, 60)
	// is frame again.
	EXPECT_EQ (pixelAt (119, 59), 0xff0000u);
	EXPECT_EQ (pixelAt (120, 60), 0x0000ffu);
}

TEST_F (X11FrameTest, MouseReachesTheViewAndKeysTheFocusedView)
{
	constexpr uint32_t xkAlt = 0xffe9;
	moveTo (30, 25);
	keyDown (xkAlt);
	press (1);
	keyUp (xkAlt);
	moveTo (300, 200); // out of the editor: the drag goes on
	release (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return view->events.size () >= 3; }));
	EXPECT_EQ (view->events[0].kind, "down");
	EXPECT_EQ (view->events[0].x, 30);
	// Alt was held at the press and let go before the drag, so it belongs to the first event.
	EXPECT_EQ (view->events[0].buttons, uint32_t (kLButton | kAlt));
	EXPECT_EQ (view->events[1].kind, "moved");
	EXPECT_EQ (view->events[1].x, 300);
	EXPECT_EQ (view->events.back ().kind, "up");

	settle ();
	// No click in between: the key has to reach the view that the earlier press gave the focus to.
	keyDown ('b');
	keyUp ('b');
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return !view->keys.empty (); }));
	EXPECT_EQ (view->keys[0].character, 'b');
}

TEST_F (X11FrameTest, ViewChangedFromOutsideRedrawsItsAreaAlone)
{
	int before = view->draws;
	view->color = CColor (0, 255, 0, 255);
	view->invalid (); // as when the host moves a parameter
	ASSERT_TRUE (runUntil ([&] () { return view->draws > before; }));
	settle ();
	EXPECT_EQ (pixelAt (20, 20), 0x00ff00u);
	EXPECT_EQ (pixelAt (10, 10), 0x0000ffu);
}

TEST_F (X11FrameTest, TimersRunOnTheHostLoopWhileOpen)
{
	int ticks = 0;
	auto timer = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { ++ticks; }, 16);
	// The timer must be registered with the host's loop, as nothing else runs here to drive it.
	EXPECT_EQ (loop->timerCount (), 1u);
	loop->runFor (120ms);
	// About seven ticks of 16 ms fit in 120 ms; three leave room for a slow machine.
	EXPECT_GE (ticks, 3);
	timer = nullptr;
	EXPECT_EQ (loop->timerCount (), 0u);

	frame->close ();
	EXPECT_EQ (CVSTGUITimer::getDriver (), &ManualTimerClock::instance ());
}

TEST_F (X11FrameTest, ClosingMidDragCancelsIt)
{
	moveTo (30, 30);
	press (1);
	sync ();
	// Waits until the window itself knows of the drag, otherwise close() would have nothing to
	// cancel.
	ASSERT_TRUE (runUntil ([&] () { return window ().isDragging (); }));
	frame->close ();
	ASSERT_FALSE (view->events.empty ());
	EXPECT_EQ (view->events.back ().kind, "cancel");
	// The button is still down on the server, so it is let go even though the window is closed.
	release (1);
	sync ();
	EXPECT_EQ (frame->getPlatformFrame (), nullptr);
}

TEST_F (X11FrameTest, OpensOneWindowAndOnlyOnTheHostsLoop)
{
	auto parent = reinterpret_cast<void*> (uintptr_t (host->getWindow ()));
	X11::FrameConfig config;
	config.runLoop = loop;
	EXPECT_FALSE (frame->open (parent, PlatformType::kX11EmbedWindowID, &config)) << "open already";
	auto other = makeOwned<CFrame> (CRect (0, 0, 50, 50), nullptr);
	X11::FrameConfig noLoop;
	EXPECT_FALSE (other->open (parent, PlatformType::kX11EmbedWindowID, &noLoop));
	EXPECT_FALSE (other->open (parent, PlatformType::kX11EmbedWindowID, nullptr));
	EXPECT_EQ (other->getPlatformFrame (), nullptr);
	// Only the window from SetUp is there, so the refused calls created none.
	EXPECT_EQ (childrenOf (host->getWindow ()).size (), 1u);
}

TEST (X11FrameKeys, PlatformKeysBecomeVstKeyCodes)
{
	using X11::VirtualKey;
	struct Case
	{
		X11::KeyEvent key;
		int32 character;
		uint8 virt;
		uint8 modifier;
	};
	// Control is expected as MODIFIER_COMMAND and the keypad's Enter as VKEY_RETURN. Insert is
	// expected to give no code at all, and Space both its character and its virtual key.
	const Case cases[] = {
	    {{'a', VirtualKey::none, 0}, 'a', 0, 0},
	    {{0, VirtualKey::escape, X11::Bits::shift}, 0, VKEY_ESCAPE, MODIFIER_SHIFT},
	    {{0, VirtualKey::keypadEnter, X11::Bits::control}, 0, VKEY_RETURN, MODIFIER_COMMAND},
	    {{' ', VirtualKey::space, X11::Bits::alt}, ' ', VKEY_SPACE, MODIFIER_ALTERNATE},
	    {{0, VirtualKey::pageDown, 0}, 0, VKEY_PAGEDOWN, 0},
	    {{0, VirtualKey::insert, 0}, 0, 0, 0},
	};
	for (const auto& c : cases)
	{
		VstKeyCode code = toVstKeyCode (c.key);
		EXPECT_EQ (code.character, c.character);
		EXPECT_EQ (code.virt, c.virt);
		EXPECT_EQ (code.modifier, c.modifier);
	}
}

} // namespace
} // namespace Test
} // namespace Tovrine
