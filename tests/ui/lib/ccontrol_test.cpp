/*
 * Pins down how a bare CControl, with no frame around it, maps, clamps and reports its value. Each
 * recording listener writes its callbacks down as strings, so a test can compare the whole order
 * of calls, nested edits included. Direct calls drive the value, the edit nesting and the dirty
 * state.
 */
#include "tests/ui/uitestsupport.h"

#include "ui/lib/ccontrol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace VSTGUI;
using Tovrine::Test::RecordingControlListener;

TEST (CControlTest, NormalisedValuesClampAndTreatNaNAsZero)
{
	CControl c (CRect (0, 0, 10, 10));
	c.setMin (-10.f);
	c.setMax (30.f);
	struct Case
	{
		float in;
		float value;
	} cases[] = {
	    {0.25f, 0.f},
	    {1.5f, 30.f},
	    {-0.2f, -10.f},
	    {std::numeric_limits<float>::quiet_NaN (), -10.f},
	    {std::numeric_limits<float>::infinity (), 30.f},
	};
	for (const auto& k : cases)
	{
		// The range is 40 wide, so 0.25 gives -10 + 0.25 * 40 = 0. NaN has to be caught by itself,
		// since comparisons with it are false and a simple clamp could let it through.
		c.setValueNormalized (k.in);
		EXPECT_EQ (c.getValue (), k.value) << k.in;
	}
	c.setValue (20.f);
	EXPECT_FLOAT_EQ (c.getValueNormalized (), 0.75f);
	c.setValue (100.f);
	EXPECT_EQ (c.getValue (), 30.f);
	// Minimum and maximum are now equal, and a plain division by the range would be 0 / 0.
	c.setMin (30.f);
	EXPECT_EQ (c.getValueNormalized (), 0.f);
}

TEST (CControlTest, NestedEditsReachListenersOnceAndMainListenerFirst)
{
	RecordingControlListener main, extra;
	CControl c (CRect (0, 0, 10, 10), &main, 3);
	c.registerControlListener (&extra);
	// Registering the same listener twice must not double the events compared below.
	c.registerControlListener (&extra);
	c.beginEdit ();
	c.beginEdit ();
	EXPECT_TRUE (c.isEditing ());
	c.setValue (0.25f);
	c.valueChanged ();
	c.endEdit ();
	EXPECT_TRUE (c.isEditing ());
	c.endEdit ();
	c.endEdit (); // one too many: ignored
	EXPECT_FALSE (c.isEditing ());
	const std::vector<std::string> expected {"begin", "value 0.250000", "end"};
	EXPECT_EQ (main.events, expected);
	EXPECT_EQ (extra.events, expected);
	c.unregisterControlListener (&extra);
	c.valueChanged ();
	EXPECT_EQ (extra.events.size (), 3u);
}

TEST (CControlTest, ListenerMayUnregisterAnotherDuringNotification)
{
	struct Remover : IControlListener
	{
		IControlListener* other {nullptr};
		// Takes the next listener out while the control is still walking its list, so the walk
		// must notice the removal.
		void valueChanged (CControl* c) override { c->unregisterControlListener (other); }
	} remover;
	RecordingControlListener later;
	remover.other = &later;
	CControl c (CRect (0, 0, 10, 10));
	c.registerControlListener (&remover);
	c.registerControlListener (&later);
	c.valueChanged ();
	EXPECT_TRUE (later.events.empty ());
}

TEST (CControlTest, DirtyFollowsValueUntilInvalidated)
{
	CControl c (CRect (0, 0, 10, 10));
	EXPECT_FALSE (c.isDirty ());
	c.setValue (0.5f);
	EXPECT_TRUE (c.isDirty ());
	c.invalid ();
	EXPECT_FALSE (c.isDirty ());
	c.setDirty (true);
	EXPECT_TRUE (c.isDirty ());
}

TEST (CControlTest, AChangeIsReportedOnceAndOnlyWhenTheValueMoved)
{
	RecordingControlListener listener;
	CControl c (CRect (0, 0, 10, 10), &listener);
	c.reportValueChange (); // nothing moved
	c.setValue (0.25f);
	c.reportValueChange ();
	// Reporting clears the dirty state, which is why the next call stays silent.
	EXPECT_FALSE (c.isDirty ());
	c.reportValueChange ();
	EXPECT_EQ (listener.events, std::vector<std::string> {"value 0.250000"});
}
