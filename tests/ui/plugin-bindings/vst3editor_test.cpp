/*
 * Runs the editor as a host would, mostly on the plug-in's own description: it is opened, asked
 * for its size, given keys, mouse input and parameter changes, drawn to a file and closed. Edits
 * made in the views are checked in the handler's events and in the controller, and host changes in
 * the bound controls. Pointers to controls come from boundControl and are valid only while the
 * editor is open and the control is still in its tree. Faulty descriptions and early closing are
 * covered too, since an edit that begins must end in each of these ways.
 */
#include "tests/ui/plugin-bindings/editorfixture.h"

#include "ui/lib/controls/conoffbutton.h"
#include "ui/lib/controls/cparamdisplay.h"
#include "ui/lib/controls/cslider.h"

#include <cairo.h>

using namespace VSTGUI;
using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Tovrine::Test;

namespace {

// the centre of a control in frame coordinates (the template sits at the frame's origin)
CPoint centreOf (CView* view) { return view->getViewSize ().getCenter (); }

} // namespace

TEST_F (EditorFixture, HoldsAReferenceOnItsControllerForItsLife)
{
	// release returns the count that is left, so an addRef and release pair reads it without
	// changing it.
	controller->addRef ();
	const uint32 before = controller->release ();
	openEditor ();
	controller->addRef ();
	// Exactly one more than before. Another count would mean a leak or a reference missing while
	// the editor lives.
	EXPECT_EQ (controller->release (), before + 1);
	editor = nullptr;
	controller->addRef ();
	EXPECT_EQ (controller->release (), before);
}

TEST_F (EditorFixture, PlugViewFaces)
{
	ASSERT_TRUE (openEditor ());
	ViewRect size;
	EXPECT_EQ (editor->getSize (&size), kResultTrue);
	EXPECT_EQ (size.getWidth (), 600);
	EXPECT_EQ (size.getHeight (), 360);
	EXPECT_EQ (editor->canResize (), kResultFalse);
	EXPECT_EQ (editor->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
	// The last name differs from the accepted one only in the case of its final letter, so the
	// comparison must be exact.
	for (auto type : {kPlatformTypeHWND, kPlatformTypeNSView, kPlatformTypeHIView, "X11EmbedWindowId"})
		EXPECT_EQ (editor->isPlatformTypeSupported (type), kResultFalse) << type;
	EXPECT_EQ (editor->isPlatformTypeSupported (nullptr), kResultFalse);
	ViewRect other (0, 0, 300, 200);
	// The editor has a fixed size. It refuses a resize, but checkSizeConstraint accepts the
	// rectangle and rewrites it to the editor's own size.
	EXPECT_EQ (editor->onSize (&other), kResultFalse);
	EXPECT_EQ (editor->checkSizeConstraint (&other), kResultTrue);
	EXPECT_EQ (other.getWidth (), 600);

	// a window needs a frame that offers the host's run loop; tests/x11 attach to real ones
	int parent = 0;
	// Refused in turn for the wrong platform type, for a null parent and for the lack of a host
	// frame.
	EXPECT_EQ (editor->attached (&parent, kPlatformTypeNSView), kResultFalse);
	EXPECT_EQ (editor->attached (nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
	EXPECT_EQ (editor->attached (&parent, kPlatformTypeX11EmbedWindowID), kResultFalse);
	EXPECT_TRUE (editor->getFrame ()) << "the views built before stay";
	EXPECT_EQ (editor->removed (), kResultOk);
	EXPECT_FALSE (editor->getFrame ());
	// The refused attempts to attach in between must add neither an open nor a close.
	EXPECT_EQ (controller->journal, (std::vector<std::string> {"open", "close"}));
}

TEST_F (EditorFixture, AsksItsDelegateForTheSubControllerAndViews)
{
	ASSERT_TRUE (openEditor ());
	EXPECT_EQ (controller->subControllerNames, std::vector<std::string> {"AboutController"});
	EXPECT_GT (controller->verifiedViews, 20);
	// Letting the editor go must also delete the sub-controller it asked for.
	editor = nullptr;
	EXPECT_EQ (RecordingSubController::alive, 0);
}

TEST_F (EditorFixture, BrokenDescriptionsGiveNoEditor)
{
	struct Case
	{
		const char* name;
		std::string file;
		const char* templateName;
	} cases[] = {
	    {"missing file", "missing.uidesc", "view"},    {"missing template", "plug.uidesc", "editor"},
	    {"malformed", folder + "/bad.uidesc", "view"}, {"no size", folder + "/nosize.uidesc", "view"},
	    {"huge", folder + "/huge.uidesc", "view"},
	};
	// The template element is never closed, so the text is not well-formed XML.
	std::ofstream (folder + "/bad.uidesc") << "<vstgui-ui-description><template name='view'>";
	std::ofstream (folder + "/nosize.uidesc")
	    << "<vstgui-ui-description><template name='view'/></vstgui-ui-description>";
	// A size that does parse, but is wider than the editor accepts.
	std::ofstream (folder + "/huge.uidesc")
	    << "<vstgui-ui-description><template name='view' size='100000, 10'/></vstgui-ui-description>";
	for (const auto& c : cases)
	{
		// Held by a local pointer rather than the fixture's, so each refused editor is gone before
		// the next case.
		auto e = owned (new VST3Editor (controller, c.templateName, c.file.c_str ()));
		// The fault has to show before open is called, and each later call must fail cleanly as
		// well.
		EXPECT_FALSE (e->isValid ()) << c.name;
		EXPECT_FALSE (e->open ()) << c.name;
		int parent = 0;
		EXPECT_EQ (e->attached (&parent, kPlatformTypeX11EmbedWindowID), kResultFalse) << c.name;
		EXPECT_EQ (writeEditorSnapshot (e, (folder + "/x.png").c_str ()), kResultFalse) << c.name;
	}
}

TEST_F (EditorFixture, EveryParameterHasItsControlsWithItsDefault)
{
	ASSERT_TRUE (openEditor ());
	// The ids from Level to Mix run without a gap from 0 to 6. Bypass, which is 7, has a button in
	// place of a slider and is checked after the loop.
	for (ParamID id = kLevelId; id <= kMixId; ++id)
	{
		auto slider = boundControl<CSlider> (editor, id);
		ASSERT_TRUE (slider) << id;
		ASSERT_TRUE (boundControl<CParamDisplay> (editor, id)) << id;
		// Controls hold floats and the controller doubles, so the default is narrowed before the
		// comparison.
		const float def =
		    static_cast<float> (controller->getParameterObject (id)->getInfo ().defaultNormalizedValue);
		EXPECT_FLOAT_EQ (slider->getDefaultValue (), def) << id;
		EXPECT_FLOAT_EQ (slider->getValue (), def) << id;
		EXPECT_TRUE (slider->getHandle ()) << id;
	}
	ASSERT_TRUE (boundControl<COnOffButton> (editor, kBypassId));
	// The default is 0.75 normalised, and -36 + 0.75 * 48 gives 0 dB.
	EXPECT_EQ (boundControl<CParamDisplay> (editor, kLevelId)->getValueText (), "0.0 dB");
}

TEST_F (EditorFixture, DragReportsBeginValuesAndEnd)
{
	ASSERT_TRUE (openEditor ());
	auto slider = boundControl<CSlider> (editor, kMixId);
	// Mix starts at its maximum, 1, so the handle is at the top and can only go down. A quarter of
	// the travel, 41 / 164, takes the value to 0.75.
	const CRect handle = slider->calculateHandleRect (slider->getValueNormalized ());
	// from the handle down by 41 of its 164 pixels of travel
	drag (handle.getCenter (), handle.getCenter () + CPoint (0, 41));
	ASSERT_GE (handler->events.size (), 3u);
	EXPECT_EQ (handler->events.front (), "begin 6");
	EXPECT_EQ (handler->events.back (), "end 6");
	// The event just before the end is the last value sent. How many came before it depends on the
	// steps of the drag.
	EXPECT_EQ (handler->events[handler->events.size () - 2], "perform 6 0.750");
	EXPECT_NEAR (controller->getParamNormalized (kMixId), 0.75, 1e-6);
	EXPECT_EQ (boundControl<CParamDisplay> (editor, kMixId)->getValueText (), "75.0 %");

	// the bypass button: one click, one edit
	handler->events.clear ();
	CPoint p = centreOf (boundControl<COnOffButton> (editor, kBypassId));
	// No release is sent, as the button finishes its edit within the press.
	editor->getFrame ()->onMouseDown (p, kLButton);
	EXPECT_EQ (handler->events, (std::vector<std::string> {"begin 7", "perform 7 1.000", "end 7"}));
}

TEST_F (EditorFixture, HostChangesMoveTheControls)
{
	ASSERT_TRUE (openEditor ());
	auto slider = boundControl<CSlider> (editor, kDepthId);
	auto display = boundControl<CParamDisplay> (editor, kDepthId);
	// Whatever opening marked is forgotten, so a dirty area below can only come from the parameter
	// change.
	editor->getFrame ()->clearDirtyRect ();
	controller->setParamNormalized (kDepthId, 0.25);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.25f);
	EXPECT_EQ (display->getValueText (), "25.0 %");
	EXPECT_FALSE (editor->getFrame ()->getDirtyRect ().isEmpty ());
	// A change that comes from the host must not be sent back to it as an edit.
	EXPECT_TRUE (handler->events.empty ());
	controller->setParamNormalized (kBypassId, 1.0);
	EXPECT_EQ (boundControl<COnOffButton> (editor, kBypassId)->getValue (), 1.f);
	// after the editor closes its controls are gone, and changes reach nothing
	editor->close ();
	controller->setParamNormalized (kDepthId, 0.5);
}

TEST_F (EditorFixture, EscapeThroughTheViewCancelsTheDrag)
{
	ASSERT_TRUE (openEditor ());
	auto slider = boundControl<CSlider> (editor, kRateId);
	const float start = slider->getValue ();
	auto frame = editor->getFrame ();
	CPoint from = slider->calculateHandleRect (start).getCenter ();
	// Up raises the value. Rate starts at 0.3 / 2 = 0.15, so there is room for the move.
	CPoint to = from + CPoint (0, -30);
	frame->onMouseDown (from, kLButton);
	frame->onMouseMoved (to, kLButton);
	EXPECT_NE (slider->getValue (), start);
	EXPECT_EQ (editor->onKeyDown (0, VKEY_ESCAPE, 0), kResultTrue);
	EXPECT_FLOAT_EQ (slider->getValue (), start);
	// The host has already been told the dragged value, so cancelling has to send the old one as
	// well.
	EXPECT_NEAR (controller->getParamNormalized (kRateId), start, 1e-6);
	EXPECT_EQ (handler->events.back (), "end 4");
	// With no drag left to cancel, the key is reported as unused and the host may act on it.
	EXPECT_EQ (editor->onKeyDown (0, VKEY_ESCAPE, 0), kResultFalse);
}

TEST_F (EditorFixture, SnapshotOfTheRealDescriptionIsNotBlank)
{
	ASSERT_TRUE (openEditor ());
	// Moves Level off its default of 0.75, so the handle is found at 0.3 only if the snapshot
	// follows the value.
	controller->setParamNormalized (kLevelId, 0.3);
	const std::string path = ::testing::TempDir () + "tovrine-editor-snapshot.png";
	ASSERT_EQ (writeEditorSnapshot (editor, path.c_str ()), kResultOk);
	cairo_surface_t* png = cairo_image_surface_create_from_png (path.c_str ());
	ASSERT_EQ (cairo_surface_status (png), CAIRO_STATUS_SUCCESS);
	EXPECT_EQ (cairo_image_surface_get_width (png), 600);
	EXPECT_EQ (cairo_image_surface_get_height (png), 360);
	auto data = cairo_image_surface_get_data (png);
	const int stride = cairo_image_surface_get_stride (png);
	auto pixel = [&] (CPoint p) {
		return *reinterpret_cast<const uint32_t*> (data + int (p.y) * stride + int (p.x) * 4);
	};
	std::vector<uint32_t> colours;
	// Every third pixel both ways gives 200 * 120 = 24000 samples, enough to tell a drawn picture
	// from a plain one.
	for (int y = 0; y < 360; y += 3)
		for (int x = 0; x < 600; x += 3)
			colours.push_back (pixel (CPoint (x, y)));
	// unique only drops equal neighbours, so the colours must be sorted before they can be
	// counted.
	std::sort (colours.begin (), colours.end ());
	EXPECT_GT (std::unique (colours.begin (), colours.end ()) - colours.begin (), 50);
	// the handle is drawn where the value puts it, and not where it is not
	auto slider = boundControl<CSlider> (editor, kLevelId);
	// The same spot of the handle is compared at two places on the track. Only the first should
	// have the handle over it.
	const CRect handle = slider->calculateHandleRect (0.3f);
	const CRect away = slider->calculateHandleRect (0.9f);
	EXPECT_NE (pixel (handle.getCenter () + CPoint (0, -3)), pixel (away.getCenter () + CPoint (0, -3)));
	cairo_surface_destroy (png);
}

TEST_F (EditorFixture, EveryEditThatBeginsEnds)
{
	ASSERT_TRUE (openEditor ());
	auto slider = boundControl<CSlider> (editor, kFeedbackId);
	auto frame = editor->getFrame ();
	CPoint on = slider->calculateHandleRect (slider->getValueNormalized ()).getCenter ();

	// a press with a second button: the slider opens its edit but takes no move; the release closes it
	frame->onMouseDown (on, kLButton | kMButton);
	// The release arrives with no buttons set, and must still close the edit opened by the press.
	frame->onMouseUp (on, 0);
	EXPECT_EQ (handler->events, (std::vector<std::string> {"begin 5", "end 5"}));

	// wheel steps share one edit; Escape ends it and puts back the value of the last press
	handler->events.clear ();
	EXPECT_TRUE (frame->onWheel (on, kMouseWheelAxisY, 1.f, 0));
	// No timeout has passed, so the wheel's edit is still open for Escape to end. The step took
	// Feedback from 0.5 to 0.6, and the old value is sent before the end.
	EXPECT_EQ (editor->onKeyDown (0, VKEY_ESCAPE, 0), kResultTrue);
	EXPECT_EQ (handler->events,
	           (std::vector<std::string> {"begin 5", "perform 5 0.600", "perform 5 0.500", "end 5"}));

	// an editor that closes during a drag closes the drag's edit
	handler->events.clear ();
	frame->onMouseDown (on, kLButton);
	// The release never comes, so closing must end the edit. Otherwise the host would be left with
	// a begin that has no end.
	editor->close ();
	ASSERT_FALSE (handler->events.empty ());
	EXPECT_EQ (handler->events.front (), "begin 5");
	EXPECT_EQ (handler->events.back (), "end 5");
}

TEST_F (EditorFixture, CustomViewsComeFromTheDelegate)
{
	const std::string file = folder + "/custom.uidesc";
	std::ofstream (file) << "<vstgui-ui-description><template name='view' size='100, 50'>"
	                        "<view class='CTextLabel' custom-view-name='custom' origin='5, 6' size='40, 20'/>"
	                        "<view class='CTextLabel' custom-view-name='other' title='plain' size='40, 20'/>"
	                        "</template></vstgui-ui-description>";
	ASSERT_TRUE (openEditor (file.c_str ()));
	// The frame's first child is the root view built from the template, and its children keep the
	// order of the description.
	auto root = dynamic_cast<CViewContainer*> (editor->getFrame ()->getView (0));
	ASSERT_TRUE (root);
	ASSERT_EQ (root->getNbViews (), 2u);
	auto custom = dynamic_cast<CTextLabel*> (root->getView (0));
	ASSERT_TRUE (custom);
	EXPECT_EQ (custom->getText (), "custom");
	// The delegate made the label with an empty rectangle, so this shows that the described origin
	// and size apply to custom views too.
	EXPECT_EQ (custom->getViewSize (), CRect (5, 6, 45, 26));
	// The delegate returns null for "other", so this label is built from its class and attributes.
	EXPECT_EQ (dynamic_cast<CTextLabel*> (root->getView (1))->getText (), "plain");
}

TEST_F (EditorFixture, ControlDeletedWhileOpenIsLetGo)
{
	ASSERT_TRUE (openEditor ());
	auto slider = boundControl<CSlider> (editor, kDelayId);
	// Removing the view also deletes it, so slider must not be used from here on.
	slider->getParentView ()->removeView (slider);
	// Of the slider and the display only the display is left. Had the editor kept the slider, the
	// change below would reach a deleted control.
	EXPECT_EQ (editor->getBoundControls (kDelayId).size (), 1u);
	controller->setParamNormalized (kDelayId, 0.9);
	// The display still follows the parameter: 40 + 0.9 * 1960 = 1804.
	EXPECT_EQ (boundControl<CParamDisplay> (editor, kDelayId)->getValueText (), "1804.0 ms");
}
