/*
 * Presses, drags, wheels and cancels a slider and checks its value, its handle's place, the events
 * its listener hears and the number of running timers. The usual start value, 0.305, lies between
 * two pixels, so even a press without movement can change the value. Time passes only when a test
 * advances the manual clock, so a ramp goes just as far as the test asks. The global mode is
 * shared by the whole process: tests that use it expect ZS free click, and the test that changes
 * it restores it through a guard.
 */
#include "tests/controls/slidertestsupport.h"
#include "tests/ui/uitestsupport.h"

#include "ui/lib/cframe.h"
#include "ui/lib/vstguidebug.h"

#include <gtest/gtest.h>

#include <string>

using namespace VSTGUI;
using namespace Tovrine::Test;

namespace {

// Sorts the modes' answers to a plain left press into four kinds, so that one loop can check them
// all.
enum class Kind
{
	ignored,  // no edit opens
	relative, // the handle stays on its whole pixel and follows the displacement
	jump,     // the handle's centre comes one pixel past the pointer and follows it
	ramp,     // the value stays; a timer runs
};

struct ClickPlace
{
	const char* name;
	CCoord offset; // from the handle's leading edge; far means the axis coordinate 25
	bool onHandle;
};

// A marker, not a distance: the test compares for it and clicks at 25, clear of the handle at 40
// to 60 (79 to 99 reversed).
constexpr CCoord kFar = -1000;

// The handle's far edge is exclusive: 20 pixels from a leading edge at 40 is 60, which no longer
// hits it.
const ClickPlace places[] = {
    {"leading edge", 0, true},
    {"middle", 10, true},
    {"trailing edge", 20, false},
    {"far off", kFar, false},
};

// Relative touch and free click ignore where the press lands; the other modes drag relatively on
// the handle and differ only off it. The default branch also answers for "use global", which is
// right only while the global mode is ZS free click.
Kind expectedKind (Mode mode, bool onHandle)
{
	switch (mode)
	{
		case CSliderBase::kTouch: return onHandle ? Kind::relative : Kind::ignored;
		case CSliderBase::kRelativeTouch: return Kind::relative;
		case CSliderBase::kFreeClick: return Kind::jump;
		case CSliderBase::kRamp: return onHandle ? Kind::relative : Kind::ramp;
		default: return onHandle ? Kind::relative : Kind::jump; // ZS free click, the global mode
	}
}

const Mode allModes[] = {CSliderBase::kTouch,       CSliderBase::kRelativeTouch, CSliderBase::kFreeClick,
                         CSliderBase::kZSFreeClick, CSliderBase::kRamp,          CSliderBase::kUseGlobal};

} // namespace

TEST (SliderModesTest, ClickAndDragInEveryModeAndOrientation)
{
	// The "use global" rows borrow the expectations of ZS free click, so the test stops at once if
	// the global mode is another one.
	ASSERT_EQ (CSliderBase::getGlobalMode (), CSliderBase::kZSFreeClick);
	// All sliders share one clock, so timers are counted against this figure and not against zero.
	const size_t timersBefore = runningTimers ();
	for (const auto& o : orientations)
	{
		for (Mode mode : allModes)
		{
			for (const auto& place : places)
			{
				const std::string what = std::string (o.name) + ", " + modeName (mode) + ", " + place.name;
				RecordingControlListener listener;
				auto s = makeSlider (o, mode, &listener);
				s->setValue (kStart);
				const CCoord clickAxis = place.offset == kFar ? 25 : startEdge (o) + place.offset;
				CPoint where = o.at (clickAxis);
				const Kind kind = expectedKind (mode, place.onHandle);

				const auto result = s->onMouseDown (where, kLButton);
				EXPECT_EQ (where, o.at (clickAxis)) << what;
				if (kind == Kind::ignored)
				{
					EXPECT_EQ (result, kMouseDownEventHandledButDontNeedMovedOrUpEvents) << what;
					EXPECT_FALSE (s->isEditing ()) << what;
					EXPECT_EQ (s->getValue (), kStart) << what;
					EXPECT_TRUE (listener.events.empty ()) << what;
					// No edit is open and the slider has asked for no further events, so the move
					// and the release are left out.
					continue;
				}
				EXPECT_EQ (result, kMouseEventHandled) << what;
				EXPECT_TRUE (s->isEditing ()) << what;
				EXPECT_EQ (listener.events.front (), "begin") << what;
				switch (kind)
				{
					case Kind::relative:
						// The value drops to its whole pixel, 0.30 (0.31 reversed), while the
						// handle stays where it was drawn.
						EXPECT_FLOAT_EQ (s->getValue (), pixelValue (o)) << what;
						EXPECT_NEAR (leadingEdge (o, *s), startEdge (o), 1e-3) << what;
						break;
					// A click at 25 gives the track position (25 - 19) / 100 = 0.06: the handle
					// runs from 16 to 36 and its centre is 26.
					case Kind::jump: EXPECT_NEAR (centre (o, *s), clickAxis + 1, 1e-3) << what; break;
					default:
						EXPECT_EQ (s->getValue (), kStart) << what;
						EXPECT_EQ (runningTimers (), timersBefore + 1) << what;
						break;
				}

				CPoint moved = o.at (clickAxis + 7);
				EXPECT_EQ (s->onMouseMoved (moved, kLButton), kMouseEventHandled) << what;
				if (kind == Kind::relative)
				{
					// The pointer keeps its distance from the handle's edge, so 7 pixels of
					// pointer are 7 pixels of handle wherever the press landed.
					EXPECT_NEAR (leadingEdge (o, *s), startEdge (o) + 7, 1e-3) << what;
				}
				else if (kind == Kind::jump)
				{
					EXPECT_NEAR (centre (o, *s), clickAxis + 8, 1e-3) << what;
				}
				else
				{
					// The move only gives the ramp a new goal; the clock stands still, so no step
					// is taken.
					EXPECT_EQ (s->getValue (), kStart) << what;
				}

				EXPECT_EQ (s->onMouseUp (moved, kLButton), kMouseEventHandled) << what;
				EXPECT_FALSE (s->isEditing ()) << what;
				EXPECT_EQ (listener.events.back (), "end") << what;
				// A release in mid-ramp has to stop the timer as well as close the edit.
				EXPECT_EQ (runningTimers (), timersBefore) << what;
			}
		}
	}
}

// The press alone changes the value, from 0.305 to 0.30 (1 - 69 / 100 = 0.31 reversed), so the
// listener must hear of it right after "begin". There is no "end" because the button is still
// down.
TEST (SliderModesTest, WholePixelStepOfARelativeClickIsReported)
{
	for (const auto& o : orientations)
	{
		RecordingControlListener listener;
		auto s = makeSlider (o, CSliderBase::kZSFreeClick, &listener);
		s->setValue (kStart);
		CPoint where = o.at (startEdge (o) + 5);
		s->onMouseDown (where, kLButton);
		const std::vector<std::string> expected {"begin", o.reversed () ? "value 0.310000" : "value 0.300000"};
		EXPECT_EQ (listener.events, expected) << o.name;
	}
}

// An Alt click sets the default value as a complete edit within the press. On the handle every
// mode does so; off it, touch ignores the click and relative touch starts an ordinary drag.
TEST (SliderModesTest, DefaultValueClickDependsOnModeAndPlace)
{
	enum Outcome
	{
		reset,
		ignored,
		drag
	};
	struct Case
	{
		Mode mode;
		Outcome onHandle;
		Outcome offHandle;
	} cases[] = {
	    {CSliderBase::kTouch, reset, ignored},   {CSliderBase::kRelativeTouch, reset, drag},
	    {CSliderBase::kFreeClick, reset, reset}, {CSliderBase::kZSFreeClick, reset, reset},
	    {CSliderBase::kRamp, reset, reset},      {CSliderBase::kUseGlobal, reset, reset},
	};
	const size_t timersBefore = runningTimers ();
	for (const auto& o : orientations)
	{
		for (const auto& c : cases)
		{
			for (bool onHandle : {true, false})
			{
				const std::string what =
				    std::string (o.name) + ", " + modeName (c.mode) + (onHandle ? ", on" : ", off");
				RecordingControlListener listener;
				auto s = makeSlider (o, c.mode, &listener);
				s->setDefaultValue (0.8f);
				s->setValue (kStart);
				CPoint where = o.at (onHandle ? startEdge (o) + 10 : 25);
				const auto result = s->onMouseDown (where, kLButton | kAlt);
				// Also holds for ramp mode off the handle: the reset replaces the ramp, so no
				// timer may start.
				EXPECT_EQ (runningTimers (), timersBefore) << what;
				switch (onHandle ? c.onHandle : c.offHandle)
				{
					case reset:
						EXPECT_EQ (result, kMouseDownEventHandledButDontNeedMovedOrUpEvents) << what;
						EXPECT_EQ (s->getValue (), 0.8f) << what;
						EXPECT_EQ (listener.events, (std::vector<std::string> {"begin", "value 0.800000", "end"}))
						    << what;
						EXPECT_FALSE (s->isEditing ()) << what;
						break;
					case ignored:
						EXPECT_EQ (result, kMouseDownEventHandledButDontNeedMovedOrUpEvents) << what;
						EXPECT_EQ (s->getValue (), kStart) << what;
						EXPECT_TRUE (listener.events.empty ()) << what;
						break;
					case drag:
						EXPECT_EQ (result, kMouseEventHandled) << what;
						EXPECT_TRUE (s->isEditing ()) << what;
						EXPECT_FLOAT_EQ (s->getValue (), pixelValue (o)) << what;
						break;
				}
			}
		}
	}
}

// With Shift held, a drag covers only a tenth of the way from its base value to the value an
// ordinary drag would give. The press itself leaves the value alone, without the usual step to a
// whole pixel.
TEST (SliderModesTest, ShiftPutsOffTheFirstMoveAndDividesTheDragByTheZoomFactor)
{
	for (const auto& o : orientations)
	{
		const float sign = o.reversed () ? -1.f : 1.f;
		RecordingControlListener listener;
		auto s = makeSlider (o, CSliderBase::kZSFreeClick, &listener);
		s->setValue (kStart);
		const CCoord a = startEdge (o) + 10;
		CPoint where = o.at (a);
		EXPECT_EQ (s->onMouseDown (where, kLButton | kShift), kMouseEventHandled) << o.name;
		EXPECT_EQ (s->getValue (), kStart) << o.name;
		EXPECT_EQ (listener.events, std::vector<std::string> {"begin"}) << o.name;

		// 10 pixels would give the whole-pixel value 0.4 (0.21 reversed); a tenth of that way
		CPoint p = o.at (a + 10);
		s->onMouseMoved (p, kLButton | kShift);
		const float raw1 = pixelValue (o) + sign * 0.1f;
		// Forwards: 0.305 + (0.40 - 0.305) / 10 = 0.3145; reversed: 0.305 + (0.21 - 0.305) / 10 =
		// 0.2955.
		EXPECT_NEAR (s->getValue (), kStart + (raw1 - kStart) / 10.f, 1e-6) << o.name;

		// another modifier while Shift stays: the fine drag starts afresh from the current value
		const float base = s->getValue ();
		p = o.at (a + 20);
		s->onMouseMoved (p, kLButton | kShift | kAlt);
		const float raw2 = pixelValue (o) + sign * 0.2f;
		// Forwards, the new base 0.3145 gives 0.3145 + (0.5 - 0.3145) / 10 = 0.33305. Had the old
		// base stayed, the result would be 0.3245.
		EXPECT_NEAR (s->getValue (), base + (raw2 - base) / 10.f, 1e-6) << o.name;

		// Shift let go: the value follows the pointer again
		s->onMouseMoved (p, kLButton);
		EXPECT_NEAR (s->getValue (), raw2, 1e-6) << o.name;
		s->onMouseUp (p, kLButton);
	}
}

TEST (SliderModesTest, FreeClickWithShiftMovesOnlyOnTheFirstMoveAndZoomFactorIsTheDivisor)
{
	const Orientation& o = orientations[0];
	auto s = makeSlider (o, CSliderBase::kFreeClick);
	s->setZoomFactor (4.f);
	s->setValue (kStart);
	CPoint where = o.at (25);
	EXPECT_EQ (s->onMouseDown (where, kLButton | kShift), kMouseEventHandled);
	EXPECT_EQ (s->getValue (), kStart);
	// the jump would give (25 - 19) / 100
	s->onMouseMoved (where, kLButton | kShift);
	// 0.305 + (0.06 - 0.305) / 4 = 0.24375. The pointer has not moved: the move event alone
	// applies the jump that Shift held back.
	EXPECT_NEAR (s->getValue (), kStart + (0.06f - kStart) / 4.f, 1e-6);
}

// Cancelling restores the start value, tells the listener and closes the edit, in that order. Ramp
// mode is included because its timer has to stop too.
TEST (SliderModesTest, CancelPutsBackTheValueOfMouseDown)
{
	const size_t timersBefore = runningTimers ();
	for (Mode mode : {CSliderBase::kFreeClick, CSliderBase::kRamp})
	{
		for (const auto& o : orientations)
		{
			const std::string what = std::string (o.name) + ", " + modeName (mode);
			RecordingControlListener listener;
			auto s = makeSlider (o, mode, &listener);
			s->setValue (kStart);
			// 100 lies just past the handle in both directions, so free click jumps and ramp mode
			// starts a ramp.
			CPoint where = o.at (100);
			s->onMouseDown (where, kLButton);
			// Two ramp steps take the value off the start value, which the check below needs: the
			// move that follows changes only the ramp's goal. Free click has already jumped.
			tick (2 * 16);
			CPoint p = o.at (110);
			s->onMouseMoved (p, kLButton);
			EXPECT_NE (s->getValue (), kStart) << what;
			EXPECT_EQ (s->onMouseCancel (), kMouseEventHandled) << what;
			EXPECT_EQ (s->getValue (), kStart) << what;
			EXPECT_FALSE (s->isEditing ()) << what;
			EXPECT_EQ (runningTimers (), timersBefore) << what;
			ASSERT_GE (listener.events.size (), 2u) << what;
			EXPECT_EQ (listener.events[listener.events.size () - 2], "value 0.305000") << what;
			EXPECT_EQ (listener.events.back (), "end") << what;
			// nothing open: nothing happens
			EXPECT_EQ (s->onMouseCancel (), kMouseEventHandled) << what;
			EXPECT_EQ (listener.events.back (), "end") << what;
		}
	}
}

TEST (SliderModesTest, EscapeThroughTheFrameCancelsTheDrag)
{
	RecordingControlListener listener;
	auto frame = makeOwned<CFrame> (CRect (0, 0, 200, 200), nullptr);
	auto s = makeSlider (orientations[0], CSliderBase::kUseGlobal, &listener);
	// The frame takes over one reference with addView and gives it back in removeAll; this extra
	// one keeps the test's own pointer valid.
	s->remember ();
	frame->addView (s);
	s->setValue (kStart);
	CPoint down (100, 15), moved (60, 15);
	EXPECT_EQ (frame->onMouseDown (down, kLButton), kMouseEventHandled);
	frame->onMouseMoved (moved, kLButton);
	EXPECT_NE (s->getValue (), kStart);
	VstKeyCode escape {0, VKEY_ESCAPE, 0};
	EXPECT_EQ (frame->onKeyDown (escape), 1);
	EXPECT_EQ (s->getValue (), kStart);
	EXPECT_FALSE (s->isEditing ());
	EXPECT_EQ (listener.events.back (), "end");
	frame->removeAll ();
}

// Escape goes back to the value stored at the last mouse-down, not to the one before the wheel
// turn. Without an earlier mouse-down it only closes the edit.
TEST (SliderModesTest, EscapeDuringAWheelEditPutsBackTheLastMouseDownValueOrNothing)
{
	const Orientation& o = orientations[0];
	RecordingControlListener listener;
	auto s = makeSlider (o, CSliderBase::kZSFreeClick, &listener);
	s->setValue (kStart);
	VstKeyCode escape {0, VKEY_ESCAPE, 0};

	// no mouse-down yet: no start value, so the value stays
	s->onWheel (o.at (50), kMouseWheelAxisY, 1.f, 0);
	EXPECT_TRUE (s->isEditing ());
	const float wheeled = s->getValue ();
	EXPECT_EQ (s->onKeyDown (escape), 1);
	EXPECT_FALSE (s->isEditing ());
	EXPECT_EQ (s->getValue (), wheeled);
	tick (CMouseWheelEditingSupport::kWheelEditTimeout);

	// a mouse-down ends a pending wheel edit before it opens its own
	s->onWheel (o.at (50), kMouseWheelAxisY, 1.f, 0);
	listener.events.clear ();
	CPoint where = o.at (25);
	s->onMouseDown (where, kLButton);
	EXPECT_EQ (listener.events.front (), "end");
	EXPECT_EQ (listener.events[1], "begin");
	// One wheel turn adds 0.1, so the press found 0.505 and stored it before jumping to 0.06.
	const float atMouseDown = wheeled + 0.1f;
	s->onMouseUp (where, kLButton);
	EXPECT_FALSE (s->isEditing ());

	s->onWheel (o.at (50), kMouseWheelAxisY, 1.f, 0);
	EXPECT_EQ (s->onKeyDown (escape), 1);
	// The wheel had gone on from the jump, from 0.06 to 0.16, yet Escape returns to the stored
	// 0.505.
	EXPECT_NEAR (s->getValue (), atMouseDown, 1e-6);
	tick (CMouseWheelEditingSupport::kWheelEditTimeout);
}

TEST (SliderModesTest, OtherButtonsChangeNothing)
{
	const Orientation& o = orientations[0];
	RecordingControlListener listener;
	auto s = makeSlider (o, CSliderBase::kZSFreeClick, &listener);
	s->setValue (kStart);
	CPoint where = o.at (25);
	EXPECT_EQ (s->onMouseDown (where, kRButton), kMouseEventNotHandled);
	EXPECT_EQ (s->onMouseMoved (where, kLButton), kMouseEventNotHandled);
	// A release is reported as handled even with no edit open, but the listener hears nothing.
	EXPECT_EQ (s->onMouseUp (where, kLButton), kMouseEventHandled);
	EXPECT_TRUE (listener.events.empty ());
	EXPECT_EQ (s->getValue (), kStart);

	s->onMouseDown (where, kLButton);
	const float dragged = s->getValue ();
	CPoint p = o.at (70);
	// A second button held during the drag blocks the move: the value stays at 0.06, where 70
	// would have given 0.51.
	EXPECT_EQ (s->onMouseMoved (p, kLButton | kRButton), kMouseEventNotHandled);
	EXPECT_EQ (s->onMouseMoved (p, kLButton | kButton4), kMouseEventNotHandled);
	EXPECT_EQ (s->getValue (), dragged);
	s->onMouseUp (p, kLButton);
}

TEST (SliderModesTest, APressWithASecondButtonOpensAnEditThatTheReleaseCloses)
{
	const Orientation& o = orientations[0];
	RecordingControlListener listener;
	auto frame = makeOwned<CFrame> (CRect (0, 0, 200, 200), nullptr);
	auto s = makeSlider (o, CSliderBase::kZSFreeClick, &listener);
	s->remember ();
	frame->addView (s);
	s->setValue (kStart);
	CPoint where = o.at (100);
	// the slider leaves the press unhandled with its edit open; the frame keeps the events for it
	CPoint local (where);
	// Tried on the slider alone first, since the frame's answer below hides the slider's own. The
	// copy keeps the original point for the frame.
	EXPECT_EQ (s->onMouseDown (local, kLButton | kMButton), kMouseEventNotHandled);
	s->onMouseUp (local, kLButton);
	listener.events.clear ();
	EXPECT_EQ (frame->onMouseDown (where, kLButton | kMButton), kMouseEventHandled);
	EXPECT_EQ (s->getValue (), kStart);
	EXPECT_TRUE (s->isEditing ());
	// The frame must still pass this release to the slider, or the edit would stay open.
	frame->onMouseUp (where, kLButton);
	EXPECT_FALSE (s->isEditing ());
	EXPECT_EQ (listener.events, (std::vector<std::string> {"begin", "end"}));
	frame->removeAll ();
}

namespace {

// Kept outside the test because the handler is a plain function and can capture nothing.
std::vector<std::string> assertionReports;

void recordAssertion (const char*, const char*, const char* desc)
{
	// A std::string must not be built from a null pointer, so a missing description is recorded as
	// empty text.
	assertionReports.push_back (desc ? desc : "");
}

// The global mode and the assertion handler outlive the test, so the destructor resets both
// however the test is left.
struct GlobalModeGuard
{
	~GlobalModeGuard ()
	{
		CSliderBase::setGlobalMode (CSliderBase::kZSFreeClick);
		setAssertionHandler (nullptr);
	}
};

} // namespace

TEST (SliderModesTest, GlobalModeDecidesForSlidersThatUseIt)
{
	GlobalModeGuard guard;
	const Orientation& o = orientations[0];
	auto global = makeSlider (o, CSliderBase::kUseGlobal);
	auto ramp = makeSlider (o, CSliderBase::kRamp);
	EXPECT_EQ (global->getSliderMode (), CSliderBase::kUseGlobal);
	EXPECT_EQ (global->getEffectiveSliderMode (), CSliderBase::kZSFreeClick);

	CSliderBase::setGlobalMode (CSliderBase::kTouch);
	EXPECT_EQ (CSliderBase::getGlobalMode (), CSliderBase::kTouch);
	EXPECT_EQ (global->getEffectiveSliderMode (), CSliderBase::kTouch);
	EXPECT_EQ (ramp->getEffectiveSliderMode (), CSliderBase::kRamp);
	global->setValue (kStart);
	CPoint off = o.at (25);
	// Touch mode now applies and 25 is off the handle, so the press is ignored and the value stays
	// at 0.305 for the checks below.
	EXPECT_EQ (global->onMouseDown (off, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);

	// refused with a report, and stored all the same
	assertionReports.clear ();
	// First without a handler, to show that the refusal then leaves no record; the same call is
	// repeated once the handler is set.
	CSliderBase::setGlobalMode (CSliderBase::kUseGlobal);
	EXPECT_TRUE (assertionReports.empty ());
	setAssertionHandler (recordAssertion);
	CSliderBase::setGlobalMode (CSliderBase::kUseGlobal);
	EXPECT_EQ (assertionReports, std::vector<std::string> {"do not set the global mode to use global"});
	EXPECT_EQ (CSliderBase::getGlobalMode (), CSliderBase::kUseGlobal);
	EXPECT_EQ (global->getEffectiveSliderMode (), CSliderBase::kUseGlobal);

	// an effective "use global" drags relatively wherever the click lands
	EXPECT_EQ (global->onMouseDown (off, kLButton), kMouseEventHandled);
	EXPECT_FLOAT_EQ (global->getValue (), pixelValue (o));
	global->onMouseUp (off, kLButton);
	global->setDefaultValue (0.8f);
	EXPECT_EQ (global->onMouseDown (off, kLButton | kAlt), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_EQ (global->getValue (), 0.8f);

	CSliderBase::setGlobalMode (CSliderBase::kZSFreeClick);
	// Still the single report from above: setting a real mode adds none.
	EXPECT_EQ (assertionReports.size (), 1u);
}

// Without a bitmap or a set size the handle is one pixel in both directions, so the travel is 120
// - 1 = 119. The points therefore lie on the top row, y = 5, and not on the track's centre line.
TEST (SliderModesTest, SliderWithoutAHandleBitmapHasAOnePixelHandle)
{
	const Orientation& o = orientations[0];
	auto s = makeOwned<CSlider> (o.viewSize (), nullptr, 1, nullptr, nullptr, CPoint (), o.style);
	s->setValue (0.5f);
	// travel 119 x 0.5 truncates to 59: the handle is the one pixel at (69, 5)
	CPoint beside (70, 5), on (69, 5);
	s->setSliderMode (CSliderBase::kTouch);
	EXPECT_EQ (s->onMouseDown (beside, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_EQ (s->onMouseDown (on, kLButton), kMouseEventHandled);
	s->onMouseUp (on, kLButton);
	s->setSliderMode (CSliderBase::kZSFreeClick);
	s->onMouseDown (beside, kLButton);
	// free-click base 10 + 0.5 - 1
	EXPECT_FLOAT_EQ (s->getValue (), (70.f - 9.5f) / 119.f);
	s->onMouseUp (beside, kLButton);
}
