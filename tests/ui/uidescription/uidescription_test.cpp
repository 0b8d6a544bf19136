/*
 * Loads descriptions from XML strings and checks the view trees built from them. The first test
 * covers a full template with its resources, tags and sub-controller; the others cover files that
 * do not parse, views that cannot be built, nesting, and a controller that changes the tree.
 * Failure comes at two stages: load returns null when the file does not parse, while a bad view in
 * a well-formed file shows only in what createView gives. RecordingController supplies the
 * listener and notes the views in the order they are verified.
 */
#include "tests/ui/uidescription/descriptionfixture.h"

#include "ui/lib/controls/canimknob.h"
#include "ui/lib/controls/cknob.h"
#include "ui/lib/controls/conoffbutton.h"
#include "ui/lib/controls/cslider.h"
#include "ui/lib/controls/cswitch.h"
#include "ui/lib/controls/ctextlabel.h"
#include "ui/lib/cviewcontainer.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace Tovrine::Test;

namespace {

// Names tie the parts together: views refer to bitmaps, colours, fonts and tags by the names
// declared above them. "Level" is used by both the slider and the display, and "ink" has no alpha
// digits. Only the last container asks for a sub-controller.
const char* const everyKind = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <bitmaps>
    <bitmap name="handle" path="handle.png"/>
    <bitmap name="frames" path="frames.png"/>
  </bitmaps>
  <colors>
    <color name="panel" rgba="#203040ff"/>
    <color name="ink" rgba="#f0e0d0"/>
  </colors>
  <fonts>
    <font name="title" font-name="Sans" size="15" bold="true"/>
  </fonts>
  <control-tags>
    <control-tag name="Level" tag="0"/>
    <control-tag name="Mix" tag="6"/>
    <control-tag name="Bypass" tag="7"/>
  </control-tags>
  <template name="main" class="CViewContainer" size="300, 200" background-color="panel">
    <view class="CSlider" origin="10, 20" size="30, 150" control-tag="Level" orientation="vertical"
          handle-bitmap="handle" handle-offset="2, 3" zoom-factor="4" default-value="0.75"/>
    <view class="CKnob" origin="50, 20" size="40, 40" control-tag="Mix" angle-range="300"/>
    <view class="CAnimKnob" origin="100, 20" size="20, 20" bitmap="frames"/>
    <view class="CVerticalSwitch" origin="130, 20" size="20, 40" sub-pixmaps="2"/>
    <view class="CParamDisplay" origin="10, 175" size="60, 20" control-tag="Level" font-color="ink"/>
    <view class="CViewContainer" origin="160, 10" size="130, 180" sub-controller="About">
      <view class="CTextLabel" origin="0, 0" size="130, 20" title="Hello" font="title" font-color="ink"/>
      <view class="COnOffButton" origin="0, 30" size="20, 20" control-tag="Bypass"/>
    </view>
  </template>
</vstgui-ui-description>
)";

// Returns null if the parent is no container or the child has another type, so callers assert the
// result before using it.
template <class T>
T* child (CView* container, uint32 index)
{
	auto c = dynamic_cast<CViewContainer*> (container);
	return c ? dynamic_cast<T*> (c->getView (index)) : nullptr;
}

} // namespace

// Walks the tree built from everyKind child by child, in XML order, then compares what the two
// controllers were shown.
TEST_F (DescriptionFixture, EveryElementKindBuildsTheExpectedTree)
{
	auto description = load (everyKind);
	ASSERT_TRUE (description) << error;
	// Declared before the view so that it is destroyed after it, since the controls keep it as
	// their listener.
	RecordingController controller;
	SharedPointer<CView> view (description->createView ("main", &controller), false);
	ASSERT_TRUE (view);
	auto root = dynamic_cast<CViewContainer*> (view.get ());
	ASSERT_TRUE (root);
	EXPECT_EQ (root->getViewSize (), CRect (0, 0, 300, 200));
	EXPECT_EQ (root->getBackgroundColor (), CColor (0x20, 0x30, 0x40));
	ASSERT_EQ (root->getNbViews (), 6u);

	auto slider = child<CSlider> (root, 0);
	ASSERT_TRUE (slider);
	// CRect takes left, top, right and bottom, so origin 10, 20 with size 30, 150 ends at 40, 170.
	EXPECT_EQ (slider->getViewSize (), CRect (10, 20, 40, 170));
	EXPECT_EQ (slider->getTag (), 0);
	EXPECT_EQ (slider->getListener (), &controller);
	EXPECT_EQ (slider->getStyle () & CSliderBase::kVertical, CSliderBase::kVertical);
	// The slider must share the description's own bitmap, not hold a second load of the same file.
	EXPECT_EQ (slider->getHandle (), description->getBitmap ("handle"));
	EXPECT_EQ (slider->getOffsetHandle (), CPoint (2, 3));
	EXPECT_EQ (slider->getZoomFactor (), 4.f);
	EXPECT_EQ (slider->getDefaultValue (), 0.75f);
	// 134 in all: the height of 150, less the 10 pixels of the handle and the vertical offset of 3
	// taken twice.
	EXPECT_EQ (slider->getHandleRange (), 150 - 10 - 6);

	auto knob = child<CKnob> (root, 1);
	ASSERT_TRUE (knob);
	EXPECT_EQ (knob->getTag (), 6);
	EXPECT_EQ (knob->getRangeAngle (), 300.f);
	auto anim = child<CAnimKnob> (root, 2);
	ASSERT_TRUE (anim);
	// The XML gives no count for this knob. Three follows from the bitmap being 60 high and the
	// view 20.
	EXPECT_EQ (anim->getNumSubPixmaps (), 3);
	ASSERT_TRUE (child<CVerticalSwitch> (root, 3));
	EXPECT_EQ (child<CVerticalSwitch> (root, 3)->getNumSubPixmaps (), 2);
	auto display = child<CParamDisplay> (root, 4);
	ASSERT_TRUE (display);
	EXPECT_EQ (display->getTag (), 0);
	EXPECT_EQ (display->getFontColor (), CColor (0xf0, 0xe0, 0xd0));

	auto about = child<CViewContainer> (root, 5);
	ASSERT_TRUE (about);
	auto label = child<CTextLabel> (about, 0);
	ASSERT_TRUE (label);
	EXPECT_EQ (label->getText (), "Hello");
	EXPECT_EQ (label->getFont ().size, 15);
	EXPECT_EQ (label->getFont ().style, kBoldFace);
	auto button = child<COnOffButton> (about, 1);
	ASSERT_TRUE (button);

	// the sub-controller sees the views inside its view, children before the container, and
	// is the listener of the controls there; the top controller sees the rest
	ASSERT_EQ (controller.subControllers.size (), 1u);
	auto sub = controller.subControllers.front ();
	EXPECT_EQ (sub->name, "About");
	// The order matters as much as the contents: the label and button come first, and the
	// container carrying the sub-controller attribute goes to that sub-controller too, not to the
	// top one.
	const std::vector<CView*> subSeen {label, button, about};
	EXPECT_EQ (sub->verified, subSeen);
	EXPECT_EQ (button->getListener (), sub);
	// The about container is absent here, as the sub-controller has already taken it, and the root
	// comes last, after its children.
	const std::vector<CView*> topSeen {slider, knob, anim, child<CView> (root, 3), display, root};
	EXPECT_EQ (controller.verified, topSeen);

	// Dropping the last reference destroys the tree and with it the sub-controller, so the
	// pointers used above are dangling from here on. The count of 0 shows that the tree owned it.
	view = nullptr;
	EXPECT_EQ (RecordingSubController::alive, 0);
}

// Each row must give both a null description and an error message. XML that is well formed but has
// another root element fails as well.
TEST_F (DescriptionFixture, BrokenFilesFailToParse)
{
	struct Case
	{
		const char* name;
		const char* xml;
	} cases[] = {
	    {"malformed", "<vstgui-ui-description><template name='main'></vstgui-ui-description>"},
	    {"empty", ""},
	    {"other root", "<svg><template name='main'/></svg>"},
	    {"binary", "\x01\x02\xff\xfe<"},
	};
	for (const auto& c : cases)
	{
		EXPECT_FALSE (load (c.xml)) << c.name;
		// load clears the error before parsing, so the text found here belongs to this row and not
		// to an earlier one.
		EXPECT_FALSE (error.empty ()) << c.name;
	}
	// Built directly because load would create the file first. A missing file is reported by
	// parse, not by the constructor.
	UIDescription missing (folder + "/nothing.uidesc");
	EXPECT_FALSE (missing.parse ());
}

namespace {

// Wraps a view in a small template, behind a label titled "kept" that is always valid. Whatever
// happens to the added view, child 0 should be that label. Resources go in front of the template,
// and the template names no class, which gives a plain container.
std::string oneView (const std::string& view, const std::string& resources = "")
{
	return "<vstgui-ui-description version='1'>" + resources +
	       "<template name='main' size='100, 100'>"
	       "<view class='CTextLabel' origin='0, 0' size='10, 10' title='kept'/>" +
	       view + "</template></vstgui-ui-description>";
}

} // namespace

// One bad view must cost only itself: the file still parses, the root is still built and the label
// before it survives. A wrong value drops the whole view rather than leaving an attribute at its
// default, unlike applying the same value directly through the creator.
TEST_F (DescriptionFixture, ViewsThatCannotBeBuiltAreLeftOut)
{
	const std::string bitmaps = "<bitmaps><bitmap name='gone' path='gone.png'/>"
	                            "<bitmap name='up' path='../handle.png'/>"
	                            "<bitmap name='abs' path='/etc/passwd'/></bitmaps>";
	struct Case
	{
		const char* name;
		std::string view;
	} cases[] = {
	    {"unknown class", "<view class='CNoSuchView' size='10, 10'/>"},
	    {"abstract class", "<view class='CControl' size='10, 10'/>"},
	    {"size that does not parse", "<view class='CSlider' size='ten, 10'/>"},
	    {"number that does not parse", "<view class='CSlider' size='10, 10' zoom-factor='lots'/>"},
	    {"bitmap file that does not exist", "<view class='CAnimKnob' size='10, 10' bitmap='gone'/>"},
	    {"bitmap name that is not declared", "<view class='CSlider' size='10, 10' handle-bitmap='nope'/>"},
	    {"bitmap outside the folder", "<view class='CSlider' size='10, 10' handle-bitmap='up'/>"},
	    {"bitmap at an absolute path", "<view class='CSlider' size='10, 10' handle-bitmap='abs'/>"},
	    {"unknown colour", "<view class='CTextLabel' size='10, 10' font-color='mauve'/>"},
	    {"unknown font", "<view class='CTextLabel' size='10, 10' font='huge'/>"},
	    {"unknown control tag", "<view class='CSlider' size='10, 10' control-tag='Nothing'/>"},
	    {"container with a bad child and a bad self",
	     "<view class='CViewContainer' size='ten'><view class='CSlider' size='1, 1'/></view>"},
	};
	// Every row overwrites the same test file, and starts with a new description and controller so
	// that nothing is carried over.
	for (const auto& c : cases)
	{
		auto description = load (oneView (c.view, bitmaps));
		ASSERT_TRUE (description) << c.name << ": " << error;
		RecordingController controller;
		SharedPointer<CView> view (description->createView ("main", &controller), false);
		auto root = dynamic_cast<CViewContainer*> (view.get ());
		ASSERT_TRUE (root) << c.name;
		// One child is the label alone. In the last row the container is dropped, and its valid
		// slider goes with it instead of moving up to the root.
		ASSERT_EQ (root->getNbViews (), 1u) << c.name;
		EXPECT_EQ (child<CTextLabel> (root, 0)->getText (), "kept") << c.name;
	}
}

// Here there is no outer view to fall back on, so createView itself returns null, for a name that
// is not declared as well as for a root of an unknown class.
TEST_F (DescriptionFixture, MissingTemplateOrUnbuildableRootGivesNoView)
{
	auto description = load (oneView (""));
	ASSERT_TRUE (description);
	RecordingController controller;
	EXPECT_EQ (description->createView ("other", &controller), nullptr);
	EXPECT_EQ (description->getTemplateNames (), std::vector<std::string> {"main"});

	auto broken = load ("<vstgui-ui-description><template name='main' class='CNoSuchView'/>"
	                    "</vstgui-ui-description>");
	// Parsing does not look up view classes, so the unknown one is found only when the template is
	// built.
	ASSERT_TRUE (broken);
	EXPECT_EQ (broken->createView ("main", &controller), nullptr);
}

TEST_F (DescriptionFixture, DeepNestingStopsAtABound)
{
	// A hundred nested containers, each one closed again, still parse and give a root view.
	std::string xml = "<vstgui-ui-description><template name='main' size='10, 10'>";
	for (int i = 0; i < 100; ++i)
		xml += "<view class='CViewContainer' size='10, 10'>";
	for (int i = 0; i < 100; ++i)
		xml += "</view>";
	xml += "</template></vstgui-ui-description>";
	auto description = load (xml);
	ASSERT_TRUE (description);
	SharedPointer<CView> view (description->createView ("main", nullptr), false);
	EXPECT_TRUE (view);

	std::string tooDeep = "<vstgui-ui-description>";
	for (int i = 0; i < 1000; ++i)
		tooDeep += "<a>";
	EXPECT_FALSE (load (tooDeep));
}

// The view returned from verifyView is the one that goes into the tree: null leaves the place out,
// and another view takes it over.
TEST_F (DescriptionFixture, ControllerMayReplaceOrDropAView)
{
	auto description = load (oneView ("<view class='CTextLabel' size='10, 10' title='drop'/>"
	                                  "<view class='CTextLabel' size='10, 10' title='swap'/>"));
	ASSERT_TRUE (description);
	RecordingController controller;
	// Called for the root and the "kept" label too, so anything it does not recognise has to be
	// returned unchanged. For the root the cast gives null, which is why label is tested before
	// its text is read.
	controller.onVerify = [] (CView* v) -> CView* {
		auto label = dynamic_cast<CTextLabel*> (v);
		if (label && label->getText () == "drop")
			return nullptr;
		if (label && label->getText () == "swap")
			return new CTextLabel (CRect (0, 0, 5, 5), "swapped");
		return v;
	};
	SharedPointer<CView> view (description->createView ("main", &controller), false);
	auto root = dynamic_cast<CViewContainer*> (view.get ());
	ASSERT_TRUE (root);
	// Three labels were declared and one dropped, so two remain with no gap: "kept" at 0 and the
	// replacement at 1.
	ASSERT_EQ (root->getNbViews (), 2u);
	EXPECT_EQ (child<CTextLabel> (root, 1)->getText (), "swapped");
}
