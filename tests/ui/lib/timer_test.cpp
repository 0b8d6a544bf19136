/*
 * Tests timers and the wheel edits built on them without waiting, by moving a manual clock forward
 * by hand. The clock is one shared instance, so a timer left running by one test could fire in the
 * next, and two tests end by checking that none is. Wheel steps open an edit, and a timeout on the
 * same clock closes it.
 */
#include "tests/ui/uitestsupport.h"

#include "ui/lib/controls/cslider.h"
#include "ui/lib/cvstguitimer.h"
#include "ui/lib/platform/manualtimerclock.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using Tovrine::Test::RecordingControlListener;

TEST (CVSTGUITimerTest, ManualClockFiresInOrderAndStopsTimersThatGo)
{
	auto& clock = ManualTimerClock::instance ();
	std::vector<std::string> fired;
	auto fast = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { fired.push_back ("fast"); }, 16);
	// The last argument keeps the timer from starting on its own.
	auto slow = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { fired.push_back ("slow"); }, 40, false);
	EXPECT_TRUE (fast->isRunning ());
	EXPECT_FALSE (slow->isRunning ());
	slow->start ();
	clock.advance (15);
	EXPECT_TRUE (fired.empty ());
	// Takes the time from 15 to 48. The fast timer is due at 16, 32 and 48 and the slow one at 40,
	// which gives the expected order.
	clock.advance (33);
	const std::vector<std::string> expected {"fast", "fast", "slow", "fast"};
	EXPECT_EQ (fired, expected);
	// Letting go of the last reference must stop a running timer.
	fast = nullptr;
	slow->stop ();
	clock.advance (100);
	EXPECT_EQ (fired.size (), 4u);
	EXPECT_EQ (clock.runningTimers (), 0u);
}

TEST (CVSTGUITimerTest, TimerMayDropItsLastReferenceInItsOwnCallback)
{
	auto& clock = ManualTimerClock::instance ();
	SharedPointer<CVSTGUITimer> holder;
	int calls = 0;
	holder = makeOwned<CVSTGUITimer> (
	    [&] (CVSTGUITimer* t) {
		    ++calls;
		    EXPECT_EQ (t, holder.get ());
		    // The timer loses its last reference while its callback runs, so this is the last
		    // thing the callback does. In 100 ms it could have fired six times, but it must stop
		    // after one.
		    holder = nullptr;
	    },
	    16);
	clock.advance (100);
	EXPECT_EQ (calls, 1);
	EXPECT_EQ (clock.runningTimers (), 0u);
}

TEST (CMouseWheelEditingSupportTest, WheelStepsShareOneEditThatClosesAfterTheTimeout)
{
	auto& clock = ManualTimerClock::instance ();
	RecordingControlListener listener;
	auto slider = makeOwned<CSlider> (CRect (0, 0, 100, 20), &listener, 1, nullptr, nullptr);
	slider->setValue (0.5f);
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_TRUE (slider->onWheel (CPoint (5, 5), kMouseWheelAxisY, 1.f, 0));
		// Shorter than the timeout, which starts again with each step, so the three steps stay in
		// one edit.
		clock.advance (400);
	}
	EXPECT_TRUE (slider->isEditing ());
	EXPECT_NEAR (slider->getValue (), 0.8f, 1e-6);
	clock.advance (100);
	EXPECT_FALSE (slider->isEditing ());
	// One begin, three values and one end.
	ASSERT_EQ (listener.events.size (), 5u);
	EXPECT_EQ (listener.events.front (), "begin");
	EXPECT_EQ (listener.events.back (), "end");
}

TEST (CMouseWheelEditingSupportTest, StepsAfterAnEscapedWheelEditOpenANewEdit)
{
	auto& clock = ManualTimerClock::instance ();
	RecordingControlListener listener;
	auto slider = makeOwned<CSlider> (CRect (0, 0, 100, 20), &listener, 1, nullptr, nullptr);
	slider->setValue (0.5f);
	slider->onWheel (CPoint (5, 5), kMouseWheelAxisY, 1.f, 0);
	VstKeyCode escape {0, VKEY_ESCAPE, 0};
	// Ends the edit while the wheel's timeout is still pending, so the next step cannot rely on
	// that timeout to mean an open edit.
	EXPECT_EQ (slider->onKeyDown (escape), 1);
	EXPECT_FALSE (slider->isEditing ());

	// within the wheel's timeout: the step must not reach the listener outside an edit
	listener.events.clear ();
	slider->onWheel (CPoint (5, 5), kMouseWheelAxisY, 1.f, 0);
	ASSERT_FALSE (listener.events.empty ());
	EXPECT_EQ (listener.events.front (), "begin");
	clock.advance (CMouseWheelEditingSupport::kWheelEditTimeout);
	EXPECT_FALSE (slider->isEditing ());
	EXPECT_EQ (listener.events.back (), "end");
}
