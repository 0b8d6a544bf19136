/*
 * Checks ramp mode, in which a press off the handle sends the value towards the pointer in timer
 * steps of 16 ms. The press opens the edit and starts the timer, moves change the goal, and
 * passing the goal stops the timer but leaves the edit open. From then on the pointer drags the
 * handle directly, until the release closes the edit.
 */
#include "tests/controls/slidertestsupport.h"
#include "tests/ui/uitestsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace VSTGUI;
using namespace Tovrine::Test;

TEST (SliderRampTest, RampStepsByATenthOfTheWheelIncrementAndFollowsThePointer)
{
	const Orientation& o = orientations[0];
	RecordingControlListener listener;
	auto s = makeSlider (o, CSliderBase::kRamp, &listener);
	s->setValue (kStart);
	const size_t timersBefore = runningTimers ();
	CPoint where = o.at (95);
	s->onMouseDown (where, kLButton);
	tick (15);
	// The first step comes after a full 16 ms, not with the press.
	EXPECT_EQ (s->getValue (), kStart);
	tick (1);
	EXPECT_NEAR (s->getValue (), kStart + 0.01f, 1e-6);
	tick ();
	EXPECT_NEAR (s->getValue (), kStart + 0.02f, 1e-6);

	// a move only changes the goal: (85 - 19) / 100
	CPoint goalPoint = o.at (85);
	EXPECT_EQ (s->onMouseMoved (goalPoint, kLButton), kMouseEventHandled);
	EXPECT_NEAR (s->getValue (), kStart + 0.02f, 1e-6);
	int ticks = 0;
	// The count of 100 keeps a ramp that fails to end from hanging the test.
	while (runningTimers () > timersBefore && ticks < 100)
	{
		const float before = s->getValue ();
		tick ();
		++ticks;
		// The last tick is left out because it is cut short at the goal: from 0.655 to 0.66 is
		// only half a step.
		if (runningTimers () > timersBefore)
		{
			EXPECT_NEAR (s->getValue () - before, 0.01f, 1e-6);
		}
	}
	EXPECT_EQ (s->getValue (), 0.66f);
	EXPECT_EQ (ticks, 34); // 0.325 + 34 x 0.01 passes 0.66
	EXPECT_TRUE (s->isEditing ());

	// now an absolute drag
	CPoint p = o.at (50);
	s->onMouseMoved (p, kLButton);
	EXPECT_NEAR (centre (o, *s), 51, 1e-3);
	s->onMouseUp (p, kLButton);
	EXPECT_EQ (listener.events.back (), "end");
}

// The start values and the step are exact in binary, so the second step lands on 0.5 itself: 0.25,
// 0.375, 0.5. Only a step that would pass the goal ends the ramp, which takes a third tick.
TEST (SliderRampTest, RampLandingOnTheGoalGoesOnAndPassingItEndsTheRamp)
{
	// 0.1 x 1.25 is exactly 0.125 in single precision; the pointer at 69 sets the goal 0.5
	const size_t timersBefore = runningTimers ();
	for (const auto& o : orientations)
	{
		for (float startValue : {0.25f, 0.75f})
		{
			const std::string what = std::string (o.name) + ", from " + std::to_string (startValue);
			const float dir = startValue < 0.5f ? 1.f : -1.f;
			auto s = makeSlider (o, CSliderBase::kRamp);
			s->setWheelInc (1.25f);
			s->setValue (startValue);
			CPoint where = o.at (69);
			s->onMouseDown (where, kLButton);
			ASSERT_EQ (runningTimers (), timersBefore + 1) << what;
			tick ();
			EXPECT_EQ (s->getValue (), startValue + dir * 0.125f) << what;
			tick ();
			EXPECT_EQ (s->getValue (), 0.5f) << what;
			EXPECT_EQ (runningTimers (), timersBefore + 1) << what;
			tick ();
			EXPECT_EQ (s->getValue (), 0.5f) << what;
			EXPECT_EQ (runningTimers (), timersBefore) << what;
			EXPECT_TRUE (s->isEditing ()) << what;

			CPoint p = o.at (79);
			s->onMouseMoved (p, kLButton);
			EXPECT_FLOAT_EQ (s->getValue (), o.reversed () ? 0.4f : 0.6f) << what;
			s->onMouseUp (p, kLButton);
		}
	}
}

TEST (SliderRampTest, RampTowardsAPointerBeyondTheTrackWaitsAtTheEnd)
{
	for (const auto& o : orientations)
	{
		auto s = makeSlider (o, CSliderBase::kRamp);
		s->setValue (kStart);
		const size_t timersBefore = runningTimers ();
		// the goal (129 - 19) / 100 lies past the end
		CPoint where = o.at (129);
		s->onMouseDown (where, kLButton);
		// 100 steps of 0.01 are more than the way to either end needs. The value stops at the
		// limit, so it never passes the goal of 1.1 (-0.1 reversed) and the timer runs on.
		tick (100 * 16);
		EXPECT_EQ (s->getValue (), o.reversed () ? 0.f : 1.f) << o.name;
		EXPECT_EQ (runningTimers (), timersBefore + 1) << o.name;

		// a goal within reach ends it
		CPoint p = o.at (95);
		s->onMouseMoved (p, kLButton);
		tick (100 * 16);
		EXPECT_FLOAT_EQ (s->getValue (), o.reversed () ? 0.24f : 0.76f) << o.name;
		EXPECT_EQ (runningTimers (), timersBefore) << o.name;
		s->onMouseUp (p, kLButton);
	}
}

TEST (SliderRampTest, MouseUpOrDestructionDuringARampStopsIt)
{
	const Orientation& o = orientations[3];
	const size_t timersBefore = runningTimers ();
	RecordingControlListener listener;
	auto s = makeSlider (o, CSliderBase::kRamp, &listener);
	s->setValue (kStart);
	// Reversed, the axis coordinate 20 stands for 1 - (20 - 19) / 100 = 0.99, so the value rises.
	CPoint where = o.at (20);
	s->onMouseDown (where, kLButton);
	tick (3 * 16);
	const float reached = s->getValue ();
	EXPECT_NEAR (reached, kStart + 0.03f, 1e-6);
	EXPECT_EQ (s->onMouseUp (where, kLButton), kMouseEventHandled);
	EXPECT_FALSE (s->isEditing ());
	EXPECT_EQ (listener.events.back (), "end");
	EXPECT_EQ (runningTimers (), timersBefore);
	tick (10 * 16);
	EXPECT_EQ (s->getValue (), reached);

	s->onMouseDown (where, kLButton);
	EXPECT_EQ (runningTimers (), timersBefore + 1);
	// Drops the only reference in mid-ramp. The tick after it would call into a destroyed slider
	// if its timer were still registered.
	s = nullptr;
	EXPECT_EQ (runningTimers (), timersBefore);
	tick (16);
}
