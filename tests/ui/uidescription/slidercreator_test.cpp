#include "tests/ui/uidescription/slidercreatorsupport.h"
#include "ui/uidescription/viewcreator/slidercreator.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace Tovrine::Test;

namespace {


} // namespace

TEST (SliderCreatorTest, NamesAndKinds)
{
	EXPECT_STREQ (sliderCreator ().getDisplayName (), "Slider");
	EXPECT_STREQ (sliderCreator ().getBaseViewName (), "CControl");
	StringList names;
	sliderCreator ().getAttributeNames (names);
	const StringList tail {"mode", "orientation", "reverse-orientation", "handle-offset", "zoom-factor"};
	ASSERT_GE (names.size (), tail.size ());
	EXPECT_EQ (StringList (std::prev (names.end (), 5), names.end ()), tail);
	EXPECT_EQ (sliderCreator ().getAttributeType ("mode"), IViewCreator::kListType);
	EXPECT_EQ (sliderCreator ().getAttributeType ("reverse-orientation"), IViewCreator::kBooleanType);
	EXPECT_EQ (sliderCreator ().getAttributeType ("handle-offset"), IViewCreator::kPointType);
	EXPECT_EQ (sliderCreator ().getAttributeType ("zoom-factor"), IViewCreator::kFloatType);
	EXPECT_EQ (sliderCreator ().getAttributeType ("free-click"), IViewCreator::kUnknownType);
	ConstStringPtrList values;
	EXPECT_TRUE (sliderCreator ().getPossibleListValues ("orientation", values));
	EXPECT_EQ (values.size (), 2u);
	EXPECT_FALSE (sliderCreator ().getPossibleListValues ("reverse-orientation", values));
}

TEST (SliderCreatorTest, OrientationAndDirection)
{
	struct Case
	{
		const char* orientation;
		const char* reverse;
		int32 style;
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
		auto slider = c.orientation && c.reverse
		                  ? makeSlider ({{"orientation", c.orientation}, {"reverse-orientation", c.reverse}})
		                  : c.orientation ? makeSlider ({{"orientation", c.orientation}}) : makeSlider (none);
		ASSERT_TRUE (slider);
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
	EXPECT_EQ (valueOf (slider, "draw-frame"), "untouched");

	auto other = makeOwned<CView> (CRect (0, 0, 1, 1));
	UIAttributes a;
	a.setAttribute ("zoom-factor", "2");
	EXPECT_FALSE (sliderCreator ().apply (other, a, nullptr));
	EXPECT_EQ (valueOf (other, "zoom-factor"), "untouched");
	// a direct apply ignores what does not parse
	a.setAttribute ("zoom-factor", "lots");
	EXPECT_TRUE (sliderCreator ().apply (slider, a, nullptr));
	EXPECT_EQ (slider->getZoomFactor (), 2.5f);
}
