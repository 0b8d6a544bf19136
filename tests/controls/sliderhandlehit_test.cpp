// Whether a press lands on the handle, for handles that do not fill the slider across its
// axis, stand off its edges or are not square: in every mode that asks.
#include "tests/controls/slidertestsupport.h"
#include "tests/ui/uitestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace VSTGUI;
using namespace Tovrine::Test;

namespace {

// lengths and offsets along the slider's axis and across it
struct Extent
{
	CCoord along;
	CCoord across;
};

struct Geometry
{
	const char* name;
	Extent view;
	Extent handle;
	Extent offset;
};

// a press relative to the handle's leading corner
struct Press
{
	Extent at;
	bool onHandle;
};

struct Case
{
	Geometry geometry;
	Press press;
};

const Case cases[] = {
    {{"narrow handle", {120, 30}, {20, 10}, {0, 0}}, {{10, 5}, true}},
    {{"narrow handle", {120, 30}, {20, 10}, {0, 0}}, {{0, 0}, true}},
    {{"narrow handle", {120, 30}, {20, 10}, {0, 0}}, {{10, 15}, false}},
    // the far edge across the axis is outside, as along it
    {{"narrow handle", {120, 30}, {20, 10}, {0, 0}}, {{10, 10}, false}},
    {{"offset handle", {120, 30}, {20, 10}, {6, 12}}, {{10, 5}, true}},
    // where the handle would be without its offset across the axis
    {{"offset handle", {120, 30}, {20, 10}, {6, 12}}, {{10, -6}, false}},
    {{"offset handle", {120, 30}, {20, 10}, {6, 12}}, {{-3, 5}, false}},
    // longer across the axis than along it: width and height must not change places
    {{"non-square handle", {120, 40}, {8, 24}, {0, 0}}, {{4, 12}, true}},
    {{"non-square handle", {120, 40}, {8, 24}, {0, 0}}, {{12, 4}, false}},
};

// the view's near corner is at 10 along the axis and 5 across it
constexpr CCoord kAlongStart = 10;
constexpr CCoord kAcrossStart = 5;

CPoint inOrientation (const Orientation& o, CCoord along, CCoord across)
{
	return o.horizontal () ? CPoint (along, across) : CPoint (across, along);
}

SharedPointer<CSlider> makeShapedSlider (const Orientation& o, const Geometry& g, Mode mode,
                                         IControlListener* listener)
{
	const CPoint corner = inOrientation (o, kAlongStart, kAcrossStart);
	const CPoint size = inOrientation (o, g.view.along, g.view.across);
	auto s = makeOwned<CSlider> (CRect (corner, size), listener, 1, nullptr, nullptr, CPoint (), o.style);
	s->setHandleSize (inOrientation (o, g.handle.along, g.handle.across));
	s->setOffsetHandle (inOrientation (o, g.offset.along, g.offset.across));
	s->setSliderMode (mode);
	return s;
}

enum class Outcome
{
	ignored,  // no edit opens
	relative, // the handle stays on its whole pixel
	jump,     // the handle's centre comes one pixel past the pointer
	ramp,     // the value stays; a timer runs
	reset,    // the default value, and no edit
};

struct ModeCase
{
	Mode mode;
	CButtonState buttons; // relative touch tells on from off only by the default-value click
	Outcome onHandle;
	Outcome offHandle;
};

const ModeCase modes[] = {
    {CSliderBase::kZSFreeClick, kLButton, Outcome::relative, Outcome::jump},
    {CSliderBase::kTouch, kLButton, Outcome::relative, Outcome::ignored},
    {CSliderBase::kRelativeTouch, kLButton | kAlt, Outcome::reset, Outcome::relative},
    {CSliderBase::kRamp, kLButton, Outcome::relative, Outcome::ramp},
};

} // namespace

TEST (SliderHandleHitTest, PressesOnAndBesideHandlesOfEveryShape)
{
	const size_t timersBefore = runningTimers ();
	for (const auto& o : orientations)
	{
		for (const auto& m : modes)
		{
			for (const auto& c : cases)
			{
				const Geometry& g = c.geometry;
				const std::string what = std::string (o.name) + ", " + modeName (m.mode) + ", " + g.name +
				                         ", press at " + std::to_string (c.press.at.along) + "/" +
				                         std::to_string (c.press.at.across);
				RecordingControlListener listener;
				auto s = makeShapedSlider (o, g, m.mode, &listener);
				s->setDefaultValue (0.8f);
				s->setValue (kStart);

				// the handle's leading edge stands on a whole pixel of its travel
				const CCoord base = kAlongStart + g.offset.along;
				const CCoord range = g.view.along - g.handle.along - 2 * g.offset.along;
				const float travelled = o.reversed () ? 1.f - kStart : kStart;
				const CCoord edge = base + std::trunc (travelled * range);
				const float wholePixelValue = static_cast<float> ((edge - base) / range);
				const CCoord pressAlong = edge + c.press.at.along;
				CPoint where = inOrientation (o, pressAlong, kAcrossStart + g.offset.across + c.press.at.across);

				const auto result = s->onMouseDown (where, m.buttons);
				switch (c.press.onHandle ? m.onHandle : m.offHandle)
				{
					case Outcome::ignored:
						EXPECT_EQ (result, kMouseDownEventHandledButDontNeedMovedOrUpEvents) << what;
						EXPECT_FALSE (s->isEditing ()) << what;
						EXPECT_EQ (s->getValue (), kStart) << what;
						break;
					case Outcome::relative:
						EXPECT_TRUE (s->isEditing ()) << what;
						EXPECT_FLOAT_EQ (s->getValue (), o.reversed () ? 1.f - wholePixelValue : wholePixelValue)
						    << what;
						EXPECT_NEAR (leadingEdge (o, *s), edge, 1e-3) << what;
						break;
					case Outcome::jump:
						EXPECT_TRUE (s->isEditing ()) << what;
						EXPECT_NEAR (centre (o, *s), pressAlong + 1, 1e-3) << what;
						break;
					case Outcome::ramp:
						EXPECT_TRUE (s->isEditing ()) << what;
						EXPECT_EQ (s->getValue (), kStart) << what;
						EXPECT_EQ (runningTimers (), timersBefore + 1) << what;
						break;
					case Outcome::reset:
						EXPECT_EQ (result, kMouseDownEventHandledButDontNeedMovedOrUpEvents) << what;
						EXPECT_FALSE (s->isEditing ()) << what;
						EXPECT_EQ (s->getValue (), 0.8f) << what;
						break;
				}
				s->onMouseUp (where, kLButton);
				EXPECT_EQ (runningTimers (), timersBefore) << what;
			}
		}
	}
}
