/*
 * Sets up a whole plug-in editor for tests, with a controller that is also the editor's delegate
 * and a handler that plays the host's side. An edit in a view goes through the editor to the
 * controller and ends up as text in the handler's events, while changes from the host come in
 * through the controller. SetUp builds the controller and connects the handler. The test then
 * calls openEditor, which has to come before drag or boundControl, as these need a live editor.
 */
#pragma once

#include "module/plugids.h"
#include "tests/support/testhost.h"
#include "tests/ui/uidescription/descriptionfixture.h"
#include "ui/lib/controls/ctextlabel.h"
#include "ui/plugin-bindings/resourcelocation.h"
#include "ui/plugin-bindings/vst3editor.h"

#include "base/source/fobject.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/vstparameters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Tovrine {
namespace Test {

// the first control of class T bound to the parameter, or null
template <class T>
T* boundControl (VSTGUI::VST3Editor* editor, Steinberg::Vst::ParamID id)
{
	for (auto control : editor->getBoundControls (id))
	{
		// A parameter can have several controls, such as a slider and a display, so the type picks
		// the wanted one.
		if (auto c = dynamic_cast<T*> (control))
			return c;
	}
	return nullptr;
}

// records the edits that reach the host, as "begin 6", "perform 6 0.250", "end 6"
class RecordingComponentHandler : public Steinberg::FObject, public Steinberg::Vst::IComponentHandler
{
public:
	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override
	{
		events.push_back ("begin " + std::to_string (id));
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue v) override
	{
		char value[32];
		// Three decimals hide small rounding differences between float controls and double
		// parameters, so tests can compare whole strings.
		std::snprintf (value, sizeof (value), "%.3f", v);
		events.push_back ("perform " + std::to_string (id) + " " + value);
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override
	{
		events.push_back ("end " + std::to_string (id));
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32) override { return Steinberg::kResultOk; }

	// Keeps growing until a test clears it, which tests do to look at one step alone.
	std::vector<std::string> events;

	// FObject and IComponentHandler both bring in FUnknown. The macros send reference counting to
	// FObject's single count and let queryInterface find the handler.
	OBJ_METHODS (RecordingComponentHandler, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Vst::IComponentHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

// a plain edit controller with the plug-in's eight parameter ids, as the editor's delegate
class FixtureController : public Steinberg::Vst::EditController, public VSTGUI::VST3EditorDelegate
{
public:
	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) override
	{
		using namespace Steinberg::Vst;
		// The base class comes first, and if it fails no parameters are added.
		auto result = EditController::initialize (context);
		if (result != Steinberg::kResultOk)
			return result;
		struct Range
		{
			const Steinberg::char16* title;
			ParamID id;
			const Steinberg::char16* units;
			// Given in plain units, which RangeParameter turns into 0..1: for Level the default is
			// (0 + 36) / 48 = 0.75.
			double min, max, def;
		} ranges[] = {
		    {STR16 ("Level"), kLevelId, STR16 ("dB"), -36, 12, 0},
		    {STR16 ("Delay"), kDelayId, STR16 ("ms"), 40, 2000, 350},
		    {STR16 ("Depth"), kDepthId, STR16 ("%"), 0, 100, 100},
		    {STR16 ("Degree"), kDegreeId, STR16 ("deg"), 0, 180, 180},
		    {STR16 ("Rate"), kRateId, STR16 ("Hz"), 0, 2, 0.3},
		    {STR16 ("Feedback"), kFeedbackId, STR16 ("%"), 0, 100, 50},
		    {STR16 ("Mix"), kMixId, STR16 ("%"), 0, 100, 100},
		};
		for (const auto& r : ranges)
		{
			auto p = new RangeParameter (r.title, r.id, r.units, r.min, r.max, r.def);
			// One decimal in the value text, as in "75.0 %".
			p->setPrecision (1);
			// The container takes over the reference, so the parameter is not released here.
			parameters.addParameter (p);
		}
		// One step makes it an on/off parameter with two values, 0 and 1, and it starts off.
		parameters.addParameter (STR16 ("Bypass"), nullptr, 1, 0,
		                         ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kBypassId);
		return Steinberg::kResultOk;
	}

	VSTGUI::IController* createSubController (VSTGUI::UTF8StringPtr name, const VSTGUI::IUIDescription*,
	                                          VSTGUI::VST3Editor*) override
	{
		subControllerNames.push_back (name);
		// Handed over to the caller, whose views must delete it. RecordingSubController::alive
		// lets a test check that they did.
		return new RecordingSubController (name);
	}
	VSTGUI::CView* createCustomView (VSTGUI::UTF8StringPtr name, const VSTGUI::UIAttributes&,
	                                 const VSTGUI::IUIDescription*, VSTGUI::VST3Editor*) override
	{
		// A null answer leaves the view to the class named in the description. The empty rectangle
		// is later replaced by the described origin and size.
		return std::string (name) == "custom" ? new VSTGUI::CTextLabel (VSTGUI::CRect (), "custom") : nullptr;
	}
	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes&, const VSTGUI::IUIDescription*,
	                           VSTGUI::VST3Editor*) override
	{
		++verifiedViews;
		return view;
	}
	void didOpen (VSTGUI::VST3Editor*) override { journal.push_back ("open"); }
	void willClose (VSTGUI::VST3Editor*) override { journal.push_back ("close"); }

	std::vector<std::string> subControllerNames;
	std::vector<std::string> journal;
	int verifiedViews {0};
};

// Holds the host context, controller, handler and editor for one test. Members are destroyed in
// reverse order, so the editor would go before the controller and the host context even without
// the explicit reset in TearDown.
struct EditorFixture : DescriptionFixture
{
	void SetUp () override
	{
		DescriptionFixture::SetUp ();
		VSTGUI::setResourceFolder (TOVRINE_TEST_RESOURCES);
		// A failed assertion here makes googletest skip the test body, but TearDown still runs.
		ASSERT_EQ (controller->initialize (host->unknownCast ()), Steinberg::kResultOk);
		controller->setComponentHandler (handler);
	}
	void TearDown () override
	{
		// The editor goes first, while the controller it refers to still has its parameters.
		editor = nullptr;
		controller->terminate ();
		VSTGUI::setResourceFolder ("");
		// The SDK keeps the knob mode in a static member, so a mode set by one test would
		// otherwise carry over to the next.
		controller->setKnobMode (Steinberg::Vst::kCircularMode);
		DescriptionFixture::TearDown ();
	}

	VSTGUI::VST3Editor* openEditor (const char* file = "plug.uidesc", const char* templateName = "view")
	{
		// owned takes over the reference that new created. Assigning also lets go of an editor
		// opened earlier in the same test.
		editor = Steinberg::owned (new VSTGUI::VST3Editor (controller, templateName, file));
		// Null only tells the test that opening failed: the editor object stays in the member
		// until TearDown.
		return editor->open () ? editor.get () : nullptr;
	}

	// a press, a move and a release through the frame, in frame coordinates
	void drag (VSTGUI::CPoint from, VSTGUI::CPoint to, int32_t buttons = VSTGUI::kLButton)
	{
		// The points came in by value, so whatever the frame does to them stays in this call.
		auto frame = editor->getFrame ();
		frame->onMouseDown (from, buttons);
		frame->onMouseMoved (to, buttons);
		frame->onMouseUp (to, buttons);
	}

	Steinberg::IPtr<TestHostContext> host = Steinberg::owned (new TestHostContext);
	Steinberg::IPtr<FixtureController> controller = Steinberg::owned (new FixtureController);
	Steinberg::IPtr<RecordingComponentHandler> handler = Steinberg::owned (new RecordingComponentHandler);
	Steinberg::IPtr<VSTGUI::VST3Editor> editor;
};

} // namespace Test
} // namespace Tovrine
