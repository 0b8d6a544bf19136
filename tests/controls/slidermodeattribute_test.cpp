/*
 * Checks how the "mode" and "free-click" attributes of a slider become a stored mode and how that
 * mode is written back as text. Attributes go in through the slider creator, the result is read
 * with getSliderMode, and valueOf asks the creator for the text, where "untouched" means that none
 * was written. A slider that stores kUseGlobal takes its behaviour from a mode shared by the whole
 * process, so a test that changes the shared mode has to set it back.
 */
#include "tests/ui/uidescription/slidercreatorsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VSTGUI;
using namespace Tovrine::Test;

namespace {

using Mode = CSliderBase::Mode;

// In the order of the enum, because a stored mode is used as an index here, and also in the order
// in which the creator lists the names.
const char* const modeNames[] = {"touch", "relative touch", "free click", "ZS free click", "ramp", "use global"};

} // namespace

TEST (SliderModeAttributeTest, ModeAndFreeClickByExactName)
{
	// "free-click" is applied first: exactly "true" stores kFreeClick, any other text kTouch. Then
	// "mode" replaces that only if its name is known, so "true" with "ramp" ends as kRamp, but
	// "true" with "sticky" stays kFreeClick.
	struct Case
	{
		SliderAttributes attributes;
		Mode stored;
	} cases[] = {
	    {{}, CSliderBase::kUseGlobal},
	    {{{"mode", "touch"}}, CSliderBase::kTouch},
	    {{{"mode", "relative touch"}}, CSliderBase::kRelativeTouch},
	    {{{"mode", "free click"}}, CSliderBase::kFreeClick},
	    {{{"mode", "ZS free click"}}, CSliderBase::kZSFreeClick},
	    {{{"mode", "ramp"}}, CSliderBase::kRamp},
	    {{{"mode", "use global"}}, CSliderBase::kUseGlobal},
	    // names only: letter case, blanks, digits and the empty text select nothing
	    {{{"mode", "zs free click"}}, CSliderBase::kUseGlobal},
	    {{{"mode", "ZS Free Click"}}, CSliderBase::kUseGlobal},
	    {{{"mode", " ZS free click"}}, CSliderBase::kUseGlobal},
	    {{{"mode", "ZS free click "}}, CSliderBase::kUseGlobal},
	    {{{"mode", "ZS  free click"}}, CSliderBase::kUseGlobal},
	    {{{"mode", "Ramp"}}, CSliderBase::kUseGlobal},
	    {{{"mode", "3"}}, CSliderBase::kUseGlobal},
	    {{{"mode", "0"}}, CSliderBase::kUseGlobal},
	    {{{"mode", ""}}, CSliderBase::kUseGlobal},
	    {{{"free-click", "true"}}, CSliderBase::kFreeClick},
	    {{{"free-click", "false"}}, CSliderBase::kTouch},
	    {{{"free-click", "TRUE"}}, CSliderBase::kTouch},
	    {{{"free-click", "True"}}, CSliderBase::kTouch},
	    {{{"free-click", ""}}, CSliderBase::kTouch},
	    {{{"free-click", "1"}}, CSliderBase::kTouch},
	    // "mode" comes second and wins when it names a mode
	    {{{"free-click", "true"}, {"mode", "ramp"}}, CSliderBase::kRamp},
	    {{{"free-click", "true"}, {"mode", "use global"}}, CSliderBase::kUseGlobal},
	    {{{"free-click", "true"}, {"mode", "sticky"}}, CSliderBase::kFreeClick},
	    {{{"free-click", "false"}, {"mode", "Touch"}}, CSliderBase::kTouch},
	    {{{"free-click", "no"}, {"mode", "relative touch"}}, CSliderBase::kRelativeTouch},
	};
	for (const auto& c : cases)
	{
		std::string what;
		for (const auto& [name, value] : c.attributes)
			what += std::string (name) + "=\"" + value + "\" ";
		auto slider = makeSlider (c.attributes);
		// Fatal, because the lines below dereference the slider.
		ASSERT_TRUE (slider) << what;
		EXPECT_EQ (slider->getSliderMode (), c.stored) << what;
		EXPECT_EQ (valueOf (slider, "mode"), modeNames[c.stored]) << what;
		// "free-click" is only read. The mode's name already says everything, so nothing is
		// written for it.
		EXPECT_EQ (valueOf (slider, "free-click"), "untouched") << what;
	}
}

TEST (SliderModeAttributeTest, ASliderWithoutAModeFollowsZSFreeClick)
{
	auto slider = makeSlider ({});
	ASSERT_TRUE (slider);
	slider->setHandleSize (CPoint (20, 20));
	// The stored mode is still kUseGlobal; this is what it resolves to, and it relies on the
	// shared mode being kZSFreeClick when the test starts.
	EXPECT_EQ (slider->getEffectiveSliderMode (), CSliderBase::kZSFreeClick);
	slider->setValue (0.5f);
	// on the handle (50..70): no jump; off it: the handle's centre comes one pixel past the pointer
	CPoint on (55, 10), off (95, 10);
	slider->onMouseDown (on, kLButton);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.5f);
	// Ends the first press before the second one begins.
	slider->onMouseUp (on, kLButton);
	slider->onMouseDown (off, kLButton);
	// A centre of 96 puts the 20-wide handle at 86 to 106, with the pointer at 95.
	EXPECT_FLOAT_EQ (slider->calculateHandleRect (slider->getValueNormalized ()).getCenter ().x, 96);
	slider->onMouseUp (off, kLButton);
}

TEST (SliderModeAttributeTest, WritesTheStoredModeWhateverTheGlobalMode)
{
	auto slider = makeSlider ({});
	ASSERT_TRUE (slider);
	CSliderBase::setGlobalMode (CSliderBase::kRamp);
	EXPECT_EQ (valueOf (slider, "mode"), "use global");
	// Later tests rely on this mode. An ASSERT between the two setGlobalMode calls could leave the
	// test early and skip the reset.
	CSliderBase::setGlobalMode (CSliderBase::kZSFreeClick);

	// a later apply with an unknown name keeps what an earlier one stored
	UIAttributes a;
	a.setAttribute ("mode", "ramp");
	EXPECT_TRUE (sliderCreator ().apply (slider, a, nullptr));
	a.setAttribute ("mode", "glide");
	// apply reports success even for an unknown name: it tells whether the view is a slider, not
	// whether the text was understood.
	EXPECT_TRUE (sliderCreator ().apply (slider, a, nullptr));
	EXPECT_EQ (slider->getSliderMode (), CSliderBase::kRamp);

	// no path stores a mode outside the table; if one is there, nothing is written
	slider->setSliderMode (static_cast<Mode> (6));
	EXPECT_EQ (valueOf (slider, "mode"), "untouched");
	slider->setSliderMode (static_cast<Mode> (-1));
	EXPECT_EQ (valueOf (slider, "mode"), "untouched");
}

TEST (SliderModeAttributeTest, AViewThatIsNotASliderIsLeftAlone)
{
	auto view = makeOwned<CView> (CRect (0, 0, 10, 10));
	UIAttributes a;
	a.setAttribute ("mode", "ramp");
	a.setAttribute ("free-click", "true");
	// Both a view of another class and a null view must be refused without being treated as a
	// slider.
	EXPECT_FALSE (sliderCreator ().apply (view, a, nullptr));
	EXPECT_FALSE (sliderCreator ().apply (nullptr, a, nullptr));
	EXPECT_EQ (valueOf (view, "mode"), "untouched");
	EXPECT_EQ (valueOf (nullptr, "mode"), "untouched");
}

TEST (SliderModeAttributeTest, ListValuesAppendTheSixNamesFromOneTable)
{
	const std::string first = "first", second = "second";
	ConstStringPtrList values {&first, &second};
	EXPECT_TRUE (sliderCreator ().getPossibleListValues ("mode", values));
	// Two existing entries plus six names; fatal, since the iterator steps below depend on the
	// count.
	ASSERT_EQ (values.size (), 8u);
	auto it = values.begin ();
	// Compares addresses: the list holds pointers, and entries already in it must stay in front.
	EXPECT_EQ (*it++, &first);
	EXPECT_EQ (*it++, &second);
	for (const char* name : modeNames)
		EXPECT_EQ (**it++, name);

	// the same entries every time
	ConstStringPtrList again;
	sliderCreator ().getPossibleListValues ("mode", again);
	// This compares pointers, not texts, so each call must hand out the same string objects, and
	// those must outlive the call. The offset of 2 skips the entries put in beforehand.
	EXPECT_TRUE (std::equal (again.begin (), again.end (), std::next (values.begin (), 2)));

	ConstStringPtrList untouched {&first};
	// Attributes that are not lists return false and append nothing.
	EXPECT_FALSE (sliderCreator ().getPossibleListValues ("reverse-orientation", untouched));
	EXPECT_FALSE (sliderCreator ().getPossibleListValues ("free-click", untouched));
	EXPECT_EQ (untouched.size (), 1u);
}
