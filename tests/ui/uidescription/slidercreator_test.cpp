/*
 * Checks the slider's view creator in both directions: attributes applied to a CSlider, and
 * attribute strings read back from one. The simpler tests go through the helpers makeSlider and
 * valueOf, which use no description. The last test loads a real description, because bitmap and
 * colour names can be given back only when there is a description to look them up in. In these
 * checks the string "untouched" stands for a value the creator did not write.
 */
#include "tests/ui/uidescription/descriptionfixture.h"
#include "tests/ui/uidescription/slidercreatorsupport.h"
#include "ui/lib/cviewcontainer.h"
#include "ui/uidescription/viewcreator/slidercreator.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace Tovrine::Test;

namespace {

// a slider with every attribute of its own set, and one with none
const char* const twoSliders = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <bitmaps>
    <bitmap name="handle" path="handle.png"/>
  </bitmaps>
  <colors>
    <color name="panel" rgba="#203040ff"/>
  </colors>
  <template name="main" class="CViewContainer" size="200, 60">
    <view class="CSlider" origin="0, 0" size="120, 20" handle-bitmap="handle" draw-frame="true"
          draw-back="false" draw-value="true" frame-color="panel" back-color="~ RedCColor"
          value-color="#11223344"/>
    <view class="CSlider" origin="0, 30" size="120, 20"/>
  </template>
</vstgui-ui-description>
)";

using SliderCreatorDescriptionTest = DescriptionFixture;

} // namespace

// Asks the creator about itself, without building a view: its names, the type of each attribute
// and the values a list attribute may take.
TEST (SliderCreatorTest, NamesAndKinds)
{
	EXPECT_STREQ (sliderCreator ().getDisplayName (), "Slider");
	EXPECT_STREQ (sliderCreator ().getBaseViewName (), "CControl");
	StringList names;
	sliderCreator ().getAttributeNames (names);
	const StringList tail {"mode", "orientation", "reverse-orientation", "handle-offset", "zoom-factor"};
	// Keeps std::prev below from stepping back past the start of a shorter list. Only the last
	// five names and their order are fixed; whatever comes before them is left open.
	ASSERT_GE (names.size (), tail.size ());
	EXPECT_EQ (StringList (std::prev (names.end (), 5), names.end ()), tail);
	EXPECT_EQ (sliderCreator ().getAttributeType ("mode"), IViewCreator::kListType);
	EXPECT_EQ (sliderCreator ().getAttributeType ("reverse-orientation"), IViewCreator::kBooleanType);
	EXPECT_EQ (sliderCreator ().getAttributeType ("handle-offset"), IViewCreator::kPointType);
	EXPECT_EQ (sliderCreator ().getAttributeType ("zoom-factor"), IViewCreator::kFloatType);
	// A name the creator does not know gets the unknown type rather than an error.
	EXPECT_EQ (sliderCreator ().getAttributeType ("free-click"), IViewCreator::kUnknownType);
	ConstStringPtrList values;
	EXPECT_TRUE (sliderCreator ().getPossibleListValues ("orientation", values));
	EXPECT_EQ (values.size (), 2u);
	// Only list attributes have possible values; a boolean is refused even though it too has just
	// two.
	EXPECT_FALSE (sliderCreator ().getPossibleListValues ("reverse-orientation", values));
}

// Each row builds a slider from up to two attributes, then checks both the style bits and the
// strings read back from them. Matching is exact: "Vertical" falls back to horizontal, and "TRUE"
// counts as false.
TEST (SliderCreatorTest, OrientationAndDirection)
{
	struct Case
	{
		const char* orientation;
		const char* reverse;
		int32 style;
		// The strings expected back can differ from those put in: a row that sets nothing still
		// reads back "horizontal" and "false", since they are derived from the style.
		const char* orientationBack;
		const char* reverseBack;
	} cases[] = {
	    {nullptr, nullptr, CSliderBase::kHorizontal | CSliderBase::kLeft, "horizontal", "false"},
	    {"vertical", nullptr, CSliderBase::kVertical | CSliderBase::kLeft, "vertical", "false"},
	    {"vertical", "true", CSliderBase::kVertical | CSliderBase::kLeft | CSliderBase::kTop, "vertical", "true"},
	    {"vertical", "false", CSliderBase::kVertical | CSliderBase::kLeft | CSliderBase::kBottom, "vertical",
	     "false"},
	    {"Vertical", nullptr, CSliderBase::kHorizontal | CSliderBase::kLeft, "horizontal", "false"},
	    {"horizontal", "true", CSliderBase::kHorizontal | CSliderBase::kRight, "horizontal", "true"},
	    {"horizontal", "TRUE", CSliderBase::kHorizontal | CSliderBase::kLeft, "horizontal", "false"},
	};
	for (const auto& c : cases)
	{
		const SliderAttributes none;
		// The reverse value is passed only together with an orientation, so a new row that sets it
		// has to name an orientation as well.
		auto slider = c.orientation && c.reverse
		                  ? makeSlider ({{"orientation", c.orientation}, {"reverse-orientation", c.reverse}})
		              : c.orientation ? makeSlider ({{"orientation", c.orientation}})
		                              : makeSlider (none);
		ASSERT_TRUE (slider);
		// The whole style is compared, not single bits. A reversed vertical slider must therefore
		// have kVertical, kLeft and kTop and nothing else, while a reversed horizontal one has
		// kRight in place of kLeft.
		EXPECT_EQ (slider->getStyle (), c.style) << (c.orientation ? c.orientation : "-");
		EXPECT_EQ (valueOf (slider, "orientation"), c.orientationBack);
		EXPECT_EQ (valueOf (slider, "reverse-orientation"), c.reverseBack);
	}
}

TEST (SliderCreatorTest, OffsetAndZoomReadBackAndOtherViewsAreRefused)
{
	auto slider = makeSlider ({{"handle-offset", "3, 4.5"}, {"zoom-factor", "2.5"}});
	ASSERT_TRUE (slider);
	EXPECT_EQ (valueOf (slider, "handle-offset"), "3, 4.5");
	EXPECT_EQ (valueOf (slider, "zoom-factor"), "2.5");
	EXPECT_EQ (valueOf (slider, "free-click"), "untouched");

	// A plain CView is no slider, so apply returns false for it and reading an attribute leaves
	// the string alone.
	auto other = makeOwned<CView> (CRect (0, 0, 1, 1));
	UIAttributes a;
	a.setAttribute ("zoom-factor", "2");
	EXPECT_FALSE (sliderCreator ().apply (other, a, nullptr));
	EXPECT_EQ (valueOf (other, "zoom-factor"), "untouched");
	// a direct apply ignores what does not parse
	a.setAttribute ("zoom-factor", "lots");
	EXPECT_TRUE (sliderCreator ().apply (slider, a, nullptr));
	// The 2.5 set when the slider was made is still there: apply returned true for "lots" but did
	// not change the zoom factor.
	EXPECT_EQ (slider->getZoomFactor (), 2.5f);
}

// Reads the attributes of both sliders back through the description they came from, then builds a
// third slider from the strings of the first and compares the two.
TEST_F (SliderCreatorDescriptionTest, BitmapDrawStyleAndColoursAreWrittenBack)
{
	auto description = load (twoSliders);
	ASSERT_TRUE (description) << error;
	// createView hands over a reference; false makes the shared pointer take it over instead of
	// adding one of its own, which would leak the view.
	SharedPointer<CView> view (description->createView ("main", nullptr), false);
	auto root = dynamic_cast<CViewContainer*> (view.get ());
	ASSERT_TRUE (root);
	// Children are indexed in the order of the XML, so 0 is the slider with the attributes and 1
	// the bare one.
	auto set = dynamic_cast<CSlider*> (root->getView (0));
	auto plain = dynamic_cast<CSlider*> (root->getView (1));
	ASSERT_TRUE (set && plain);

	struct Case
	{
		CSlider* slider;
		const char* name;
		const char* expected;
	} cases[] = {
	    {set, "handle-bitmap", "handle"},
	    {set, "draw-frame", "true"},
	    {set, "draw-back", "false"},
	    {set, "draw-value", "true"},
	    {set, "frame-color", "panel"},
	    // a standard name is not one of the description's: the colour goes by its value
	    {set, "back-color", "#ff0000ff"},
	    {set, "value-color", "#11223344"},
	    // the defaults: no handle bitmap to name, nothing drawn, grey, black and white
	    {plain, "handle-bitmap", "untouched"},
	    {plain, "draw-frame", "false"},
	    {plain, "draw-back", "false"},
	    {plain, "draw-value", "false"},
	    {plain, "frame-color", "#7f7f7fff"},
	    {plain, "back-color", "#000000ff"},
	    {plain, "value-color", "#ffffffff"},
	};
	for (const auto& c : cases)
	{
		// Reset for each row, so that a value left by the previous row cannot pass for one written
		// now.
		std::string value = "untouched";
		const bool written = sliderCreator ().getAttributeValue (c.slider, c.name, value, description.get ());
		EXPECT_EQ (value, c.expected) << c.name;
		// The return value has to agree with the string: true exactly when something was written.
		// This works as long as no real attribute value is the word "untouched".
		EXPECT_EQ (written, value != "untouched") << c.name;
	}
	// without a description there is no name to give
	EXPECT_EQ (valueOf (set, "handle-bitmap"), "untouched");
	// The colour is still written, but by value: "panel" turns into the #203040ff it was declared
	// with.
	EXPECT_EQ (valueOf (set, "frame-color"), "#203040ff");

	// what is written back makes the same slider again
	StringList names;
	sliderCreator ().getAttributeNames (names);
	UIAttributes attributes;
	attributes.setAttribute ("class", "CSlider");
	for (const auto& name : names)
	{
		std::string value;
		// Attributes the creator declines are left out, not set to an empty string that the
		// factory would then have to parse.
		if (sliderCreator ().getAttributeValue (set, name, value, description.get ()))
			attributes.setAttribute (name, value);
	}
	auto made = UIViewFactory::standard ().createView (attributes, description.get ());
	// If the factory made something other than a slider the cast gives null, and the assertion
	// below stops before it is used.
	SharedPointer<CSlider> again (dynamic_cast<CSlider*> (made), false);
	ASSERT_TRUE (again);
	// Compares pointers: the name "handle" has to lead back to the very same bitmap object, not to
	// an equal copy.
	EXPECT_EQ (again->getHandle (), set->getHandle ());
	EXPECT_EQ (again->getDrawStyle (), set->getDrawStyle ());
	EXPECT_EQ (again->getFrameColor (), set->getFrameColor ());
	EXPECT_EQ (again->getBackColor (), set->getBackColor ());
	EXPECT_EQ (again->getValueColor (), set->getValueColor ());
	EXPECT_EQ (again->getStyle (), set->getStyle ());
	EXPECT_EQ (again->getSliderMode (), set->getSliderMode ());
}
