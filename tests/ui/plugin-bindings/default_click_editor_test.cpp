/*
 * Sends mouse clicks through a real editor and checks which of them reset a parameter to its
 * default, and how the host's knob mode shapes a drag. A small description puts one control of
 * each family at a known place. Each click passes from the frame to the control and through the
 * editor to the controller and the recording handler. The tests look at the handler's events as
 * well as the final value, because a reset has to arrive as exactly one edit.
 */
#include "tests/ui/plugin-bindings/editorfixture.h"

#include "ui/lib/controls/cknob.h"
#include "ui/lib/controls/cslider.h"
#include "ui/lib/controls/cswitch.h"

using namespace VSTGUI;
using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Tovrine::Test;

namespace {

// a knob on Level, a slider on Mix and a switch on Bypass
const char* const threeFamilies = R"(<vstgui-ui-description version="1">
  <bitmaps><bitmap name="handle" path="handle.png"/></bitmaps>
  <control-tags>
    <control-tag name="Level" tag="0"/><control-tag name="Mix" tag="6"/><control-tag name="Bypass" tag="7"/>
  </control-tags>
  <template name="view" size="300, 200">
    <view class="CKnob" origin="10, 10" size="40, 40" control-tag="Level"/>
    <view class="CSlider" origin="60, 10" size="100, 10" control-tag="Mix" handle-bitmap="handle"/>
    <view class="CVerticalSwitch" origin="200, 10" size="20, 40" control-tag="Bypass"/>
  </template>
</vstgui-ui-description>
)";

struct Family
{
	const char* name;
	ParamID id;
	// Where to press, in frame coordinates and inside the view: (30, 30) is the centre of the knob
	// placed at (10, 10) with size 40.
	CPoint where;
	// the value away from the default that the host sets first
	double away;
};

// The defaults are 0.75 for Level (0 dB within -36..12), 1 for Mix and 0 for Bypass, so each away
// value differs from its default and a reset always shows as a change.
const Family families[] = {
    {"knob", kLevelId, {30, 30}, 0.2},
    {"slider", kMixId, {62, 15}, 0.1},
    {"switch", kBypassId, {210, 45}, 1.0},
};

struct Case
{
	const char* name;
	int32_t buttons;
	bool reset;
};

// Only the left button with Alt and nothing else resets. The double-click bit does not matter,
// while another modifier or button rules the reset out.
const Case cases[] = {
    {"Alt alone", kLButton | kAlt, true},
    {"Alt double click", kLButton | kAlt | kDoubleClick, true},
    {"Alt with Shift", kLButton | kAlt | kShift, false},
    {"Alt with Command", kLButton | kAlt | kControl, false},
    {"Command alone", kLButton | kControl, false},
    {"Control-click as right button", kRButton | kApple, false},
    {"Control-click with Alt", kRButton | kApple | kAlt, false},
    {"Alt with another button", kLButton | kButton4 | kAlt, false},
    {"plain click", kLButton, false},
};

std::string perform (ParamID id, double value)
{
	char text[64];
	// Has to match the text RecordingComponentHandler writes in performEdit, down to the three
	// decimals.
	std::snprintf (text, sizeof (text), "perform %u %.3f", id, value);
	return text;
}

} // namespace

TEST_F (EditorFixture, AltClickIsOneEditToTheParameterDefaultOrNone)
{
	const std::string file = folder + "/three.uidesc";
	std::ofstream (file) << threeFamilies;
	// In circular mode a press sets the knob from the pointer's angle, which would mix a second
	// effect into these clicks.
	controller->setKnobMode (Vst::kLinearMode);
	ASSERT_TRUE (openEditor (file.c_str ()));
	for (const auto& family : families)
	{
		const double def = controller->getParameterObject (family.id)->getInfo ().defaultNormalizedValue;
		for (const auto& c : cases)
		{
			const std::string what = std::string (family.name) + ", " + c.name;
			// Puts the value back to a known place away from the default, then drops the events,
			// so each case starts alike.
			controller->setParamNormalized (family.id, family.away);
			handler->events.clear ();
			// A copy, because the frame takes the point by non-const reference and the table must
			// stay as it is.
			CPoint where = family.where;
			auto frame = editor->getFrame ();
			frame->onMouseDown (where, c.buttons);
			frame->onMouseUp (where, c.buttons);
			const std::string id = std::to_string (family.id);
			if (c.reset)
			{
				EXPECT_EQ (handler->events,
				           (std::vector<std::string> {"begin " + id, perform (family.id, def), "end " + id}))
				    << what;
				EXPECT_NEAR (controller->getParamNormalized (family.id), def, 1e-6) << what;
				// a second Alt press finds the default in place: nothing changes again
				handler->events.clear ();
				CPoint again = family.where;
				frame->onMouseDown (again, c.buttons | kDoubleClick);
				// A begin and an end are allowed here, but no event may start with "perform".
				for (const auto& e : handler->events)
					EXPECT_EQ (e.rfind ("perform", 0), std::string::npos) << what << ": " << e;
				continue;
			}
			// These clicks may still edit the value, but must not land on the default. The switch
			// is pressed 35 of its 40 pixels down, near the end that stands for 1, while its
			// default is 0.
			for (const auto& e : handler->events)
				EXPECT_NE (e, perform (family.id, def)) << what;
			// Without the left button there must not even be an empty begin and end.
			if (!(c.buttons & kLButton))
			{
				EXPECT_TRUE (handler->events.empty ()) << what;
			}
		}
	}
}

TEST_F (EditorFixture, KnobsFollowTheHostKnobMode)
{
	const std::string file = folder + "/three.uidesc";
	std::ofstream (file) << threeFamilies;
	ASSERT_TRUE (openEditor (file.c_str ()));
	auto knob = dynamic_cast<CKnob*> (editor->getBoundControls (kLevelId).front ());
	ASSERT_TRUE (knob);
	controller->setParamNormalized (kLevelId, 0.5);
	// The mode is set with the editor already open, so the knob has to follow the current mode and
	// not the one at opening.
	controller->setKnobMode (Vst::kLinearMode);
	// straight up by 40 of the 200 pixels of a linear drag
	drag (CPoint (30, 30), CPoint (30, -10));
	EXPECT_NEAR (controller->getParamNormalized (kLevelId), 0.7, 1e-6);

	// circular: a press on the knob's left edge sets the value at that angle
	controller->setKnobMode (Vst::kCircularMode);
	// The range starts 45 degrees before the left edge, so the value is 45 / 270, about 0.167.
	// Both points lie on the same ray from the centre (30, 30), so the move does not change it.
	drag (CPoint (11, 30), CPoint (10, 30));
	EXPECT_NEAR (controller->getParamNormalized (kLevelId), 45.0 / 270.0, 0.01);
}
