/*
 * Opens the plug-in's editor from the real controller and its description, then drives it with
 * mouse events and a manual clock. Slider edits are read back from the recording handler as begin,
 * perform and end lines that carry the parameter id and value. Other tests follow the About
 * controllers that the controller lists: one for every open editor, gone when the editor closes,
 * and showing a text line that depends on the host context. Editors must be released before the
 * controller is terminated, and the fixture puts back the shared knob mode and resource folder.
 */
#include "controller/plugaboutcontroller.h"
#include "controller/plugcontroller.h"
#include "module/plugids.h"
#include "tests/ui/plugin-bindings/editorfixture.h"

#include "pluginterfaces/vst/ivsthostapplication.h"
#include "ui/lib/controls/cslider.h"
#include "ui/lib/platform/manualtimerclock.h"
#include "ui/uidescription/uiattributes.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace VSTGUI;
using namespace Tovrine::Test;

namespace {

using About = PlugController::AboutController;

// a host context that also answers for an Audio Unit wrapper, in one of three ways
class AudioUnitHostContext : public TestHostContext, public IVst3ToAUWrapper
{
public:
	// Result and pointer disagree in the last two answers, so a caller has to check both before it
	// believes in a wrapper.
	enum Answer
	{
		offer,              // kResultOk with the interface and a reference
		okButNull,          // kResultOk with no interface
		refusedWithPointer, // kNoInterface, but a pointer all the same and no reference
	};
	explicit AudioUnitHostContext (Answer answer) : answer (answer) {}

	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		if (!FUnknownPrivate::iidEqual (iid, IVst3ToAUWrapper::iid))
			return TestHostContext::queryInterface (iid, obj);
		*obj = answer == okButNull ? nullptr : static_cast<IVst3ToAUWrapper*> (this);
		if (answer == refusedWithPointer)
			return kNoInterface;
		// Only a real offer counts a reference, which the caller then has to give back.
		if (answer == offer)
			addRef ();
		return kResultOk;
	}
	// Both bases declare addRef and release; sending them to one count makes a reference taken
	// through either interface keep the same object.
	uint32 PLUGIN_API addRef () override { return TestHostContext::addRef (); }
	uint32 PLUGIN_API release () override { return TestHostContext::release (); }

private:
	Answer answer;
};

const UIAttributes noAttributes;

// the line of an About view whose button is on, with a fresh label
std::string aboutLineOf (IController* about)
{
	auto label = makeOwned<CTextLabel> (CRect (0, 0, 300, 20));
	auto button = makeOwned<COnOffButton> (CRect (0, 0, 20, 20));
	button->setValue (1.f);
	// The label goes in first, because the line is written while the button is verified. Both
	// views are gone when this returns, before the callers delete the controller.
	about->verifyView (label, noAttributes, nullptr);
	about->verifyView (button, noAttributes, nullptr);
	return label->getText ().getString ();
}

// For "VST3" this is "3.1.0, VST3 ", the architecture text and two closing spaces. The
// architecture is asked for at run time, so the tests hold on any machine.
std::string expectedLine (const char* format)
{
	return std::string ("3.1.0, ") + format + " " + architectureText () + "  ";
}

// the About view's on/off button and label: the container holding the untagged on/off button
struct AboutViews
{
	CViewContainer* container {nullptr};
	COnOffButton* button {nullptr};
	CTextLabel* label {nullptr};
};

// Searches depth first. A container further in that has such a button is returned at once; a level
// without one gives an empty result even if it has a label, so label and button come from the same
// container.
AboutViews findAbout (CViewContainer* container)
{
	AboutViews found {container};
	for (uint32 i = 0; i < container->getNbViews (); ++i)
	{
		CView* view = container->getView (i);
		auto button = dynamic_cast<COnOffButton*> (view);
		// A tag below 0 tells this button from those bound to a parameter.
		if (button && button->getTag () < 0)
			found.button = button;
		else if (auto label = dynamic_cast<CTextLabel*> (view))
			found.label = label;
		else if (auto inner = dynamic_cast<CViewContainer*> (view))
		{
			auto innerFound = findAbout (inner);
			if (innerFound.button)
				return innerFound;
		}
	}
	return found.button ? found : AboutViews {};
}

// Gives each test an initialised controller and keeps the editors it opens until TearDown.
struct PlugEditorTest : ::testing::Test
{
	void SetUp () override
	{
		setResourceFolder (TOVRINE_TEST_RESOURCES);
		ASSERT_EQ (controller->initialize (host->unknownCast ()), kResultOk);
		controller->setComponentHandler (handler);
	}
	void TearDown () override
	{
		// Releasing the editors closes them and ends their About controllers, so the list has to
		// be empty before the controller is terminated.
		editors.clear ();
		EXPECT_TRUE (controller->getAboutControllers ().empty ());
		controller->terminate ();
		controller->setKnobMode (Vst::kCircularMode);
		setResourceFolder ("");
	}

	// as a host opens it
	VST3Editor* openEditor ()
	{
		IPtr<IPlugView> view = owned (controller->createView (ViewType::kEditor));
		if (!view)
			return nullptr;
		// The vector holds the reference, so the plain pointer returned is good only while its
		// entry stays. An editor that fails to open is kept too, though the caller gets null.
		editors.push_back (static_cast<VST3Editor*> (view.get ()));
		return editors.back ()->open () ? editors.back ().get () : nullptr;
	}

	IPtr<TestHostContext> host = owned (new TestHostContext);
	IPtr<PlugController> controller = owned (new PlugController);
	IPtr<RecordingComponentHandler> handler = owned (new RecordingComponentHandler);
	std::vector<IPtr<VST3Editor>> editors;
};

} // namespace

TEST (PlugControllerAbout, OnlyTheExactNameMakesAnAboutController)
{
	IPtr<PlugController> controller = owned (new PlugController);
	for (const char* name :
	     {"aboutcontroller", "AboutController ", "About", "", static_cast<const char*> (nullptr)})
		EXPECT_EQ (controller->createSubController (name, nullptr, nullptr), nullptr) << (name ? name : "null");
	EXPECT_TRUE (controller->getAboutControllers ().empty ());

	// before initialize there is no host context: a VST 3 host
	const std::string name = "AboutController";
	IController* about = controller->createSubController (name.c_str (), nullptr, nullptr);
	ASSERT_NE (about, nullptr);
	EXPECT_EQ (controller->getAboutControllers (), std::vector<About*> {static_cast<About*> (about)});
	EXPECT_EQ (aboutLineOf (about), expectedLine ("VST3"));
	// No view owns the sub-controller here, so the test deletes it, and it takes itself out of the
	// list.
	delete about;
	EXPECT_TRUE (controller->getAboutControllers ().empty ());
}

TEST (PlugControllerAbout, AudioUnitWrapperOnTheHostContext)
{
	const struct
	{
		AudioUnitHostContext::Answer answer;
		const char* format;
	} cases[] = {
	    {AudioUnitHostContext::offer, "AU"},
	    {AudioUnitHostContext::okButNull, "VST3"},
	    {AudioUnitHostContext::refusedWithPointer, "VST3"},
	};
	for (const auto& c : cases)
	{
		IPtr<AudioUnitHostContext> context = owned (new AudioUnitHostContext (c.answer));
		IPtr<PlugController> controller = owned (new PlugController);
		// The context reaches FUnknown through two bases, so the cast names the one to convert
		// through.
		ASSERT_EQ (controller->initialize (static_cast<IHostApplication*> (context.get ())), kResultOk);
		// Counted after initialize, which may keep references of its own. The count must then stay
		// the same in each case: an offered interface is given back, and a pointer that came with
		// a refusal is not released.
		const uint32 references = context->getRefCount ();
		IController* about = controller->createSubController ("AboutController", nullptr, nullptr);
		EXPECT_EQ (context->getRefCount (), references) << c.format;
		EXPECT_EQ (aboutLineOf (about), expectedLine (c.format));
		delete about;
		controller->terminate ();
	}
}

TEST_F (PlugEditorTest, EveryOpenEditorHasOneLiveAboutController)
{
	ASSERT_TRUE (openEditor ());
	ASSERT_EQ (controller->getAboutControllers ().size (), 1u);
	About* first = controller->getAboutControllers ()[0];
	ASSERT_TRUE (openEditor ());
	ASSERT_EQ (controller->getAboutControllers ().size (), 2u);
	About* second = controller->getAboutControllers ()[1];
	EXPECT_NE (first, second);

	// Closing is enough to end the About controller, even though the editor object is still held.
	editors[0]->close ();
	EXPECT_EQ (controller->getAboutControllers (), std::vector<About*> {second});
	ASSERT_TRUE (editors[0]->open ());
	EXPECT_EQ (controller->getAboutControllers ().size (), 2u);
	// Dropping the last reference to an open editor must end its About controller as well.
	editors.erase (editors.begin () + 1);
	EXPECT_EQ (controller->getAboutControllers ().size (), 1u);
	// The one left was made when the first editor opened again. It isn't compared with first,
	// whose address could have been used again.
	EXPECT_NE (controller->getAboutControllers ()[0], second);
}

TEST_F (PlugEditorTest, TheAboutButtonShowsTheLineInTheSnapshot)
{
	auto editor = openEditor ();
	ASSERT_TRUE (editor);
	const AboutViews about = findAbout (editor->getFrame ());
	ASSERT_TRUE (about.button && about.label);
	// the button comes first in the description, so the label starts empty
	EXPECT_EQ (about.label->getText (), "");

	// The picture is loaded into memory before the file is removed, so the surface stays usable.
	// The caller destroys it.
	auto snapshot = [&] (const char* name) {
		// one file per process: test runs of other builds may share the folder
		const std::string path = ::testing::TempDir () + std::to_string (getpid ()) + "-" + name;
		EXPECT_EQ (writeEditorSnapshot (editor, path.c_str ()), kResultOk);
		cairo_surface_t* png = cairo_image_surface_create_from_png (path.c_str ());
		std::remove (path.c_str ());
		return png;
	};
	cairo_surface_t* off = snapshot ("tovrine-about-off.png");

	// Views inside the container are placed relative to it, while the frame takes mouse positions
	// in its own coordinates, so the container's corner is added.
	const CPoint origin = about.container->getViewSize ().getTopLeft ();
	CPoint press = about.button->getViewSize ().getCenter () + origin;
	editor->getFrame ()->onMouseDown (press, kLButton);
	EXPECT_EQ (about.label->getText ().getString (), expectedLine ("VST3"));
	cairo_surface_t* on = snapshot ("tovrine-about-on.png");

	// A PNG that failed to load gives a surface in an error state, so both are checked before
	// their pixels are read.
	ASSERT_EQ (cairo_surface_status (off), CAIRO_STATUS_SUCCESS);
	ASSERT_EQ (cairo_surface_status (on), CAIRO_STATUS_SUCCESS);
	const CRect text = CRect (about.label->getViewSize ()).offset (origin);
	// One stride serves both pictures, as they show the same editor at the same size.
	const int stride = cairo_image_surface_get_stride (on);
	int changed = 0;
	for (int y = int (text.top); y < int (text.bottom); ++y)
	{
		for (int x = int (text.left); x < int (text.right); ++x)
		{
			// A pixel takes four bytes, and each is compared as one 32-bit value.
			const int at = y * stride + x * 4;
			changed += *reinterpret_cast<const uint32_t*> (cairo_image_surface_get_data (on) + at) !=
			           *reinterpret_cast<const uint32_t*> (cairo_image_surface_get_data (off) + at);
		}
	}
	// a line of text, not a speck
	EXPECT_GT (changed, 200);
	cairo_surface_destroy (off);
	cairo_surface_destroy (on);

	// The same press again switches the button off, which empties the label.
	editor->getFrame ()->onMouseDown (press, kLButton);
	EXPECT_EQ (about.label->getText (), "");
}

TEST_F (PlugEditorTest, SliderClicksReachTheHost)
{
	auto editor = openEditor ();
	ASSERT_TRUE (editor);
	auto level = boundControl<CSlider> (editor, kLevelId);
	ASSERT_TRUE (level);
	EXPECT_EQ (level->getSliderMode (), CSliderBase::kUseGlobal);
	// Level 0.75: a 30 x 16 handle 41 of its 164 pixels below the top of the slider at y 92
	const CRect handle = level->calculateHandleRect (level->getValueNormalized ());
	// (1 - 0.75) * 164 = 41 and 92 + 41 = 133. The positions below are worked out from this, so a
	// changed layout stops the test here.
	ASSERT_EQ (handle.top, 133);
	auto frame = editor->getFrame ();

	// on the handle: no jump; 41 pixels up is the top
	CPoint on (60, 140), up (60, 99);
	// The handle covers y 133 to 149, so 140 is on it. Moving 140 - 99 = 41 pixels up adds 41 /
	// 164 = 0.25 to 0.75, which gives 1.
	frame->onMouseDown (on, kLButton);
	frame->onMouseMoved (up, kLButton);
	frame->onMouseUp (up, kLButton);
	EXPECT_EQ (handler->events, (std::vector<std::string> {"begin 0", "perform 0 1.000", "end 0"}));

	// off it: the handle's centre jumps to one pixel below the pointer, at half the travel
	handler->events.clear ();
	CPoint off (60, 181);
	// At 1 the handle covers y 92 to 108, so 181 is off it. Its centre goes to 182 and its top to
	// 174, which is 82 of 164 pixels down: 0.5.
	frame->onMouseDown (off, kLButton);
	frame->onMouseUp (off, kLButton);
	EXPECT_EQ (handler->events, (std::vector<std::string> {"begin 0", "perform 0 0.500", "end 0"}));
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kLevelId), 0.5);
}

TEST_F (PlugEditorTest, FeedbackRampsTowardsAClickOffItsHandle)
{
	auto editor = openEditor ();
	ASSERT_TRUE (editor);
	auto feedback = boundControl<CSlider> (editor, kFeedbackId);
	ASSERT_TRUE (feedback);
	ASSERT_EQ (feedback->getSliderMode (), CSliderBase::kRamp);
	auto frame = editor->getFrame ();
	// Feedback 0.5; the goal 1 - (120 - 99) / 164
	CPoint off (460, 120);
	// 21 / 164 is 0.128, so the goal is 0.872. The press only begins the edit; the values come
	// with the clock.
	frame->onMouseDown (off, kLButton);
	EXPECT_EQ (handler->events, std::vector<std::string> {"begin 5"});
	auto& clock = ManualTimerClock::instance ();
	// Each advance by 16 moves the value one step of 0.01 towards the goal.
	clock.advance (16);
	clock.advance (16);
	EXPECT_EQ (handler->events, (std::vector<std::string> {"begin 5", "perform 5 0.510", "perform 5 0.520"}));
	clock.advance (100 * 16);
	frame->onMouseUp (off, kLButton);
	// From 0.5 to 0.872 there are 37 full steps, up to 0.87, and a shorter 38th that ends on the
	// goal. The remaining ticks add nothing, so begin, 38 values and end make 40 events.
	ASSERT_EQ (handler->events.size (), 1u + 38u + 1u);
	EXPECT_EQ (handler->events[handler->events.size () - 2], "perform 5 0.872");
	EXPECT_EQ (handler->events.back (), "end 5");
}

TEST_F (PlugEditorTest, EachCallMakesAnEditorAndSetsLinearKnobs)
{
	IPtr<IPlugView> first = owned (controller->createView ("editor"));
	ASSERT_TRUE (first);
	EXPECT_EQ (EditController::getHostKnobMode (), Vst::kLinearMode);
	// Undoes what the first call set, so the check at the end speaks for the second call alone.
	controller->setKnobMode (Vst::kCircularMode);
	IPtr<IPlugView> second = owned (controller->createView ("editor"));
	ASSERT_TRUE (second);
	EXPECT_NE (first.get (), second.get ());
	EXPECT_EQ (EditController::getHostKnobMode (), Vst::kLinearMode);
}

TEST_F (PlugEditorTest, AResourceFolderWithoutTheDescriptionGivesNoEditor)
{
	// The process id keeps test runs that share the temporary folder apart.
	const std::string empty = ::testing::TempDir () + "no-uidesc-" + std::to_string (getpid ());
	std::filesystem::create_directories (empty);
	setResourceFolder (empty);
	EXPECT_EQ (controller->createView ("editor"), nullptr);
	std::filesystem::remove_all (empty);
	// the same controller makes its editor once the description is there
	setResourceFolder (TOVRINE_TEST_RESOURCES);
	IPtr<IPlugView> view = owned (controller->createView ("editor"));
	EXPECT_TRUE (view);
}

TEST_F (PlugEditorTest, OtherNamesGiveNothingAndKeepTheKnobMode)
{
	// Linear is what a successful call sets, so starting from circular shows up any change by a
	// refused name.
	controller->setKnobMode (Vst::kCircularMode);
	for (const char* name : {"Editor", "EDITOR", "", "editor ", "view"})
		EXPECT_EQ (controller->createView (name), nullptr) << name;
	EXPECT_EQ (controller->createView (nullptr), nullptr);
	EXPECT_EQ (EditController::getHostKnobMode (), Vst::kCircularMode);
}

TEST_F (PlugEditorTest, EditsOfABoundSliderReachTheHost)
{
	auto* editor = openEditor ();
	ASSERT_TRUE (editor);
	auto* mix = boundControl<CSlider> (editor, kMixId);
	ASSERT_TRUE (mix);
	// the host moves the slider
	controller->setParamNormalized (kMixId, 0.25);
	EXPECT_FLOAT_EQ (mix->getValueNormalized (), 0.25f);
	EXPECT_FLOAT_EQ (mix->getDefaultValue (), 1.0f);

	// a drag along the slider gives one edit of Mix with its values in between
	const CRect box = mix->getViewSize ();
	auto* frame = editor->getFrame ();
	// A quarter of the height above the bottom is where the handle stands at 0.25; the drag ends a
	// quarter below the top.
	CPoint press (box.getCenter ().x, box.top + box.getHeight () * 0.75);
	CPoint move (press.x, box.top + box.getHeight () * 0.25);
	frame->onMouseDown (press, kLButton);
	frame->onMouseMoved (move, kLButton);
	frame->onMouseUp (move, kLButton);
	// The number of values in between isn't fixed, only that they lie inside one begin and end.
	ASSERT_GE (handler->events.size (), 3u);
	EXPECT_EQ (handler->events.front (), "begin 6");
	EXPECT_EQ (handler->events.back (), "end 6");
	EXPECT_GT (controller->getParamNormalized (kMixId), 0.5);

	// Alt alone puts it back to its default in one edit
	handler->events.clear ();
	frame->onMouseDown (press, kLButton | kAlt);
	frame->onMouseUp (press, kLButton | kAlt);
	// Exactly one value between begin and end: the reset doesn't pass through the pointer's
	// position.
	EXPECT_EQ (handler->events, (std::vector<std::string> {"begin 6", "perform 6 1.000", "end 6"}));
	EXPECT_EQ (controller->getParamNormalized (kMixId), 1.0);
}

TEST_F (PlugEditorTest, RestoredStateMovesTheOpenEditor)
{
	auto* editor = openEditor ();
	ASSERT_TRUE (editor);
	// This goes through the controller alone, so the handler plays no part in moving the slider.
	controller->setParamNormalized (kDelayId, 0.9);
	EXPECT_FLOAT_EQ (boundControl<CSlider> (editor, kDelayId)->getValueNormalized (), 0.9f);
}
