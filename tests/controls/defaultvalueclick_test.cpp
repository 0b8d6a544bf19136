/*
 * Checks which button states count as the click that returns a control to its default, and what
 * the listener hears when that happens. One table of button states is run first through the bare
 * test function and then through real knobs, sliders and switches. The listener records begin,
 * value and end as texts, so a whole edit can be compared in order. Controls reach the test
 * function through a static hook, so replacing it affects the whole process until it is put back.
 */
#include "tests/ui/uitestsupport.h"

#include "ui/lib/controls/canimknob.h"
#include "ui/lib/controls/cknob.h"
#include "ui/lib/controls/cslider.h"
#include "ui/lib/controls/cswitch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace VSTGUI;
using Tovrine::Test::RecordingControlListener;

TEST (DefaultValueClickTest, ProcessWideValues)
{
	EXPECT_EQ (CControl::kDefaultValueModifier, kAlt);
	EXPECT_EQ (CControl::kZoomModifier, kShift);
	// Also fails if an earlier test in the process left another hook installed.
	EXPECT_EQ (CControl::defaultValueTest, &defaultValueClickTest);
}

namespace {

struct ClickCase
{
	const char* name;
	int32 buttons;
	bool reset;
};

// On macOS VSTGUI reports the Command key as kControl and the Control key as kApple, so names and
// flags only seem crossed. A reset needs Alt and the left button with no other button or modifier;
// the double-click flag makes no difference.
const ClickCase clickCases[] = {
    {"Alt alone", kLButton | kAlt, true},
    {"Alt double click", kLButton | kAlt | kDoubleClick, true},
    {"Alt with Shift", kLButton | kAlt | kShift, false},
    {"Alt with Command", kLButton | kAlt | kControl, false},
    {"Alt with Control", kLButton | kAlt | kApple, false},
    {"Command alone", kLButton | kControl, false},
    {"plain click", kLButton, false},
    {"plain double click", kLButton | kDoubleClick, false},
    {"Control-click arrives as right button", kRButton | kApple, false},
    {"Control-click with Alt", kRButton | kApple | kAlt, false},
    {"Alt with the middle button too", kLButton | kMButton | kAlt, false},
    {"Alt with button 4 too", kLButton | kButton4 | kAlt, false},
    {"Alt with button 5 too", kLButton | kButton5 | kAlt, false},
    {"Alt with no button", kAlt, false},
};

} // namespace

TEST (DefaultValueClickTest, TestTable)
{
	// The null control shows that the answer depends on the buttons alone.
	for (const auto& c : clickCases)
		EXPECT_EQ (defaultValueClickTest (nullptr, c.buttons), c.reset) << c.name;
}

TEST (DefaultValueClickTest, CheckDefaultValueIsOneEditOrNone)
{
	RecordingControlListener listener;
	CControl c (CRect (0, 0, 10, 10), &listener);
	c.setDefaultValue (0.25f);
	c.setValue (0.75f);
	EXPECT_FALSE (c.checkDefaultValue (kLButton | kShift));
	// Also shows that setValue above reported nothing; only an accepted click notifies the
	// listener.
	EXPECT_TRUE (listener.events.empty ());
	EXPECT_TRUE (c.checkDefaultValue (kLButton | kAlt));
	EXPECT_EQ (c.getValue (), 0.25f);
	EXPECT_TRUE (c.isDirty ());
	const std::vector<std::string> expected {"begin", "value 0.250000", "end"};
	EXPECT_EQ (listener.events, expected);
	// already at the default: used up, nothing reported
	EXPECT_TRUE (c.checkDefaultValue (kLButton | kAlt | kDoubleClick));
	EXPECT_EQ (listener.events, expected);
}

TEST (DefaultValueClickTest, HookDecides)
{
	// The destructor restores the hook however the test ends; otherwise later tests would run with
	// the lambda below.
	struct Restore
	{
		CControl::DefaultValueTest saved = CControl::defaultValueTest;
		~Restore () { CControl::defaultValueTest = saved; }
	} restore;
	CControl::defaultValueTest = [] (CControl*, CButtonState b) { return (b & kRButton) != 0; };
	CControl c (CRect (0, 0, 10, 10));
	c.setDefaultValue (0.f);
	c.setValue (1.f);
	// The hook replaces the rule entirely, so the usual Alt click no longer resets.
	EXPECT_FALSE (c.checkDefaultValue (kLButton | kAlt));
	EXPECT_TRUE (c.checkDefaultValue (kRButton));
	EXPECT_EQ (c.getValue (), 0.f);
}

namespace {

// one control of each family, its value 0.8 and its default 0.2
struct Family
{
	const char* name;
	std::function<CControl*(IControlListener*)> make;
	// the knobs take the left button only when it is alone, the others whenever it is there
	bool needsLeftAlone;
};

// The order matters, because the last test picks its controls from here by index.
const Family families[] = {
    {"knob", [] (IControlListener* l) { return new CKnob (CRect (0, 0, 40, 40), l, 1); }, true},
    {"animation knob", [] (IControlListener* l) { return new CAnimKnob (CRect (0, 0, 40, 40), l, 1, nullptr); },
     true},
    {"slider",
     [] (IControlListener* l) { return new CHorizontalSlider (CRect (0, 0, 100, 20), l, 1, nullptr, nullptr); },
     false},
    {"switch", [] (IControlListener* l) { return new CVerticalSwitch (CRect (0, 0, 20, 40), l, 1, nullptr); },
     false},
};

} // namespace

TEST (DefaultValueClickTest, FamiliesResetOnlyOnTheDefaultValueClick)
{
	for (const auto& family : families)
	{
		for (const auto& c : clickCases)
		{
			RecordingControlListener listener;
			// make returns a new object with one reference; false takes that one over instead of
			// adding another, so the control is freed at the end of the round.
			SharedPointer<CControl> control (family.make (&listener), false);
			control->setDefaultValue (0.2f);
			control->setValue (0.8f);
			CPoint where (5, 5);
			const auto result = control->onMouseDown (where, c.buttons);
			const std::string what = std::string (family.name) + ", " + c.name;
			if (c.reset)
			{
				// The edit is opened and closed within the press, because this result tells the
				// frame not to send the mouse up that would otherwise end it.
				EXPECT_EQ (result, kMouseDownEventHandledButDontNeedMovedOrUpEvents) << what;
				EXPECT_EQ (control->getValue (), 0.2f) << what;
				const std::vector<std::string> expected {"begin", "value 0.200000", "end"};
				EXPECT_EQ (listener.events, expected) << what;
				EXPECT_FALSE (control->isEditing ()) << what;
				continue;
			}
			// isLeftButton ignores modifiers but wants no second button. Left plus middle
			// therefore fails for the knobs, while the slider and the switch still take it.
			const bool taken =
			    family.needsLeftAlone ? CButtonState (c.buttons).isLeftButton () : (c.buttons & kLButton) != 0;
			if (!taken)
			{
				EXPECT_EQ (result, kMouseEventNotHandled) << what;
			}
			// Closes the edit that an accepted press may have opened; after a refused press it
			// must change nothing.
			control->onMouseUp (where, c.buttons);
			EXPECT_FALSE (control->isEditing ()) << what;
			// A press may move the value, but a report of the default would mean that the control
			// had reset.
			for (const auto& e : listener.events)
				EXPECT_NE (e, "value 0.200000") << what;
		}
	}
}

TEST (DefaultValueClickTest, AtTheDefaultKnobAndSwitchReportAnEmptyEditSliderNothing)
{
	struct Expect
	{
		// Index into families: 0 and 1 are the knobs, 2 the slider, 3 the switch.
		int family;
		std::vector<std::string> events;
	} expects[] = {
	    {0, {"begin", "end"}},
	    {1, {"begin", "end"}},
	    {2, {}},
	    {3, {"begin", "end"}},
	};
	for (const auto& e : expects)
	{
		RecordingControlListener listener;
		SharedPointer<CControl> control (families[e.family].make (&listener), false);
		control->setDefaultValue (0.2f);
		control->setValue (0.2f);
		CPoint where (5, 5);
		// The press is used up even though there is nothing to change; only the reported events
		// differ between families.
		EXPECT_EQ (control->onMouseDown (where, kLButton | kAlt),
		           kMouseDownEventHandledButDontNeedMovedOrUpEvents);
		EXPECT_EQ (listener.events, e.events) << families[e.family].name;
		EXPECT_EQ (control->getValue (), 0.2f);
	}
}
