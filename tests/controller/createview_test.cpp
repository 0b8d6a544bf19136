// The editor as the host opens it from the real controller and plug.uidesc.
#include "controller/plugcontroller.h"
#include "module/plugids.h"
#include "tests/support/testhost.h"
#include "tests/ui/plugin-bindings/editorfixture.h"
#include "ui/lib/controls/cslider.h"
#include "ui/plugin-bindings/resourcelocation.h"
#include "ui/plugin-bindings/vst3editor.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::RecordingComponentHandler;
using Tovrine::Test::TestHostContext;

namespace {

// Gives each test an initialised controller with a recording handler. The resource folder is set
// first, because the editor's description is looked up there.
struct CreateView : ::testing::Test
{
	IPtr<TestHostContext> host = owned (new TestHostContext);
	IPtr<PlugController> controller = owned (new PlugController);
	IPtr<RecordingComponentHandler> handler = owned (new RecordingComponentHandler);

	void SetUp () override
	{
		VSTGUI::setResourceFolder (TOVRINE_TEST_RESOURCES);
		ASSERT_EQ (controller->initialize (host->unknownCast ()), kResultOk);
		controller->setComponentHandler (handler);
	}
	void TearDown () override
	{
		controller->terminate ();
		// The knob mode is shared by the process and createView changes it, so it is put back for
		// the tests that follow.
		controller->setKnobMode (kCircularMode);
		VSTGUI::setResourceFolder ("");
	}

	// The editor pointer takes a reference of its own, so the editor outlives the view pointer. A
	// failed open is reported, but the editor is returned all the same.
	IPtr<VSTGUI::VST3Editor> openEditor ()
	{
		IPtr<IPlugView> view = owned (controller->createView (ViewType::kEditor));
		IPtr<VSTGUI::VST3Editor> editor = static_cast<VSTGUI::VST3Editor*> (view.get ());
		EXPECT_TRUE (editor && editor->open ());
		return editor;
	}

	// A parameter can have several controls bound to it; this picks the first slider, or null if
	// there is none.
	VSTGUI::CSlider* slider (VSTGUI::VST3Editor& editor, ParamID id)
	{
		for (auto* control : editor.getBoundControls (id))
			if (auto* s = dynamic_cast<VSTGUI::CSlider*> (control))
				return s;
		return nullptr;
	}
};

} // namespace

TEST_F (CreateView, EachCallMakesAnEditorAndSetsLinearKnobs)
{
	IPtr<IPlugView> first = owned (controller->createView ("editor"));
	ASSERT_TRUE (first);
	EXPECT_EQ (EditController::getHostKnobMode (), kLinearMode);
	// Back to circular, so that the second call has to set linear itself.
	controller->setKnobMode (kCircularMode);
	IPtr<IPlugView> second = owned (controller->createView ("editor"));
	ASSERT_TRUE (second);
	EXPECT_NE (first.get (), second.get ());
	EXPECT_EQ (EditController::getHostKnobMode (), kLinearMode);
}

TEST_F (CreateView, OtherNamesGiveNothingAndKeepTheKnobMode)
{
	controller->setKnobMode (kCircularMode);
	// Names are compared exactly: case and a trailing space both matter.
	for (const char* name : {"Editor", "EDITOR", "", "editor ", "view"})
		EXPECT_EQ (controller->createView (name), nullptr) << name;
	EXPECT_EQ (controller->createView (nullptr), nullptr);
	EXPECT_EQ (EditController::getHostKnobMode (), kCircularMode);
}

TEST_F (CreateView, EditsOfABoundSliderReachTheHost)
{
	auto editor = openEditor ();
	auto* mix = slider (*editor, kMixId);
	ASSERT_TRUE (mix);
	// the host moves the slider
	controller->setParamNormalized (kMixId, 0.25);
	EXPECT_FLOAT_EQ (mix->getValueNormalized (), 0.25f);
	EXPECT_FLOAT_EQ (mix->getDefaultValue (), 1.0f);

	// a drag along the slider gives one edit of Mix with its values in between
	const VSTGUI::CRect box = mix->getViewSize ();
	auto* frame = editor->getFrame ();
	// y grows downwards and the top of the slider is 1, so at 0.25 the handle sits about three
	// quarters of the way down. The drag goes from there to one quarter.
	VSTGUI::CPoint press (box.getCenter ().x, box.top + box.getHeight () * 0.75);
	VSTGUI::CPoint move (press.x, box.top + box.getHeight () * 0.25);
	frame->onMouseDown (press, VSTGUI::kLButton);
	frame->onMouseMoved (move, VSTGUI::kLButton);
	frame->onMouseUp (move, VSTGUI::kLButton);
	// At least a begin, one value and an end; how many values lie between is left open.
	ASSERT_GE (handler->events.size (), 3u);
	EXPECT_EQ (handler->events.front (), "begin 6");
	EXPECT_EQ (handler->events.back (), "end 6");
	EXPECT_GT (controller->getParamNormalized (kMixId), 0.5);

	// Alt alone puts it back to its default in one edit
	handler->events.clear ();
	// The place of the press doesn't matter here: the value goes to the default of 1.0 checked
	// above, not to the pointer.
	frame->onMouseDown (press, VSTGUI::kLButton | VSTGUI::kAlt);
	frame->onMouseUp (press, VSTGUI::kLButton | VSTGUI::kAlt);
	EXPECT_EQ (handler->events, (std::vector<std::string> {"begin 6", "perform 6 1.000", "end 6"}));
	EXPECT_EQ (controller->getParamNormalized (kMixId), 1.0);
}

TEST_F (CreateView, RestoredStateMovesTheOpenEditor)
{
	auto editor = openEditor ();
	// Set on the controller while the editor is open, with no mouse event, so the slider can only
	// have followed the parameter.
	controller->setParamNormalized (kDelayId, 0.9);
	EXPECT_FLOAT_EQ (slider (*editor, kDelayId)->getValueNormalized (), 0.9f);
}
