/*
 * Translates between description attributes and slider state in both directions, in two layers.
 * The base creator handles mode, orientation, handle offset and zoom for any CSliderBase. The
 * CSlider creator handles the handle bitmap, draw flags and colours, then hands over to the base
 * creator. Both layers share the tables below, so apply and getAttributeValue work from the same
 * rows for flags and colours.
 */
#include "ui/uidescription/viewcreator/slidercreator.h"

#include "ui/lib/controls/cslider.h"
#include "ui/uidescription/iuidescription.h"
#include "ui/uidescription/uiattributes.h"

namespace VSTGUI {

namespace {

// Type lookups try this table first and go to sliderBaseAttributes on a miss, so this one wins for
// a name found in both.
const AttributeTable sliderAttributes ({
    {"handle-bitmap", IViewCreator::kBitmapType},
    {"draw-frame", IViewCreator::kBooleanType},
    {"draw-back", IViewCreator::kBooleanType},
    {"draw-value", IViewCreator::kBooleanType},
    {"frame-color", IViewCreator::kColorType},
    {"back-color", IViewCreator::kColorType},
    {"value-color", IViewCreator::kColorType},
});

const AttributeTable sliderBaseAttributes ({
    {"mode", IViewCreator::kListType},
    {"orientation", IViewCreator::kListType},
    {"reverse-orientation", IViewCreator::kBooleanType},
    {"handle-offset", IViewCreator::kPointType},
    {"zoom-factor", IViewCreator::kFloatType},
});

// Mask that clears both axis bits before one is set, so that choosing an orientation never leaves
// a slider horizontal and vertical at once.
constexpr int32 kOrientationBits = CSliderBase::kHorizontal | CSliderBase::kVertical;

struct DrawBit
{
	const char* name;
	int32 bit;
};

const DrawBit drawBits[] = {
    {"draw-frame", CSlider::kDrawFrame}, {"draw-back", CSlider::kDrawBack}, {"draw-value", CSlider::kDrawValue}};

// The member pointers let one loop set the colours and another read them back. A further colour
// takes one row in colorAttributes plus its type in sliderAttributes.
struct ColorAttribute
{
	const char* name;
	const CColor& (CSlider::*get) () const;
	void (CSlider::*set) (const CColor&);
};

const ColorAttribute colorAttributes[] = {
    {"frame-color", &CSlider::getFrameColor, &CSlider::setFrameColor},
    {"back-color", &CSlider::getBackColor, &CSlider::setBackColor},
    {"value-color", &CSlider::getValueColor, &CSlider::setValueColor},
};

} // namespace

// Each setting is changed only when its attribute is present. The style is read afresh for each
// step, because the orientation step changes bits that the reverse step depends on.
bool SliderBaseCreator::apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
	auto slider = dynamic_cast<CSliderBase*> (view);
	if (!slider)
		return false;
	applySliderMode (slider, attributes);
	CPoint p;
	if (attributes.getPointAttribute ("handle-offset", p))
		slider->setOffsetHandle (p);
	double d = 0;
	if (attributes.getDoubleAttribute ("zoom-factor", d))
		slider->setZoomFactor (static_cast<float> (d));
	if (auto orientation = attributes.getAttributeValue ("orientation"))
	{
		// Any present value other than "vertical" selects horizontal.
		const int32 bit = *orientation == "vertical" ? CSliderBase::kVertical : CSliderBase::kHorizontal;
		slider->setStyle ((slider->getStyle () & ~kOrientationBits) | bit);
	}
	// Has to follow the orientation step, since the axis bit decides which pair of direction bits
	// is replaced. For "vertical" with "true", kTop and kBottom are cleared and kTop is set; for
	// "horizontal" with "true" the result is kRight.
	if (auto reverse = attributes.getAttributeValue ("reverse-orientation"))
	{
		// Only the exact text "true" reverses; other present text selects kBottom or kLeft.
		const bool on = *reverse == "true";
		int32 style = slider->getStyle ();
		if (style & CSliderBase::kVertical)
			style = (style & ~(CSliderBase::kTop | CSliderBase::kBottom)) |
			        (on ? CSliderBase::kTop : CSliderBase::kBottom);
		else if (style & CSliderBase::kHorizontal)
			style = (style & ~(CSliderBase::kLeft | CSliderBase::kRight)) |
			        (on ? CSliderBase::kRight : CSliderBase::kLeft);
		slider->setStyle (style);
	}
	return true;
}

bool SliderBaseCreator::getAttributeNames (StringList& attributeNames) const
{
	sliderBaseAttributes.getNames (attributeNames);
	return true;
}

IViewCreator::AttrType SliderBaseCreator::getAttributeType (const std::string& attributeName) const
{
	return sliderBaseAttributes.getType (attributeName);
}

bool SliderBaseCreator::getAttributeValue (CView* view, const std::string& attributeName, std::string& stringValue,
                                           const IUIDescription*) const
{
	auto slider = dynamic_cast<CSliderBase*> (view);
	if (!slider)
		return false;
	const int32 style = slider->getStyle ();
	if (attributeName == "mode")
		return getSliderModeValue (slider, stringValue);
	if (attributeName == "handle-offset")
		stringValue = UIAttributes::pointToString (slider->getOffsetHandle ());
	else if (attributeName == "zoom-factor")
		stringValue = UIAttributes::doubleToString (slider->getZoomFactor (), 6);
	else if (attributeName == "orientation")
		stringValue = style & CSliderBase::kVertical ? "vertical" : "horizontal";
	else if (attributeName == "reverse-orientation")
	{
		// Mirrors apply. A direction bit counts only together with its own axis, so a kRight left
		// over from an earlier horizontal setting does not make a vertical slider read as
		// reversed.
		const bool reversed = ((style & CSliderBase::kVertical) && (style & CSliderBase::kTop)) ||
		                      ((style & CSliderBase::kHorizontal) && (style & CSliderBase::kRight));
		stringValue = reversed ? "true" : "false";
	}
	else
		return false;
	return true;
}

// Only the two list attributes have choices; other names return false and leave values untouched.
bool SliderBaseCreator::getPossibleListValues (const std::string& attributeName, ConstStringPtrList& values) const
{
	if (attributeName == "orientation")
		return UIViewCreator::getStandardAttributeListValues (attributeName, values);
	if (attributeName == "mode")
	{
		getSliderModeNames (values);
		return true;
	}
	return false;
}

CView* SliderCreator::create (const UIAttributes&, const IUIDescription*) const
{
	return new CSlider (CRect (), nullptr, -1, nullptr, nullptr);
}

bool SliderCreator::apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const
{
	auto slider = dynamic_cast<CSlider*> (view);
	if (!slider)
		return false;
	if (auto bitmap = UIViewCreator::readBitmap (attributes, "handle-bitmap", description))
		slider->setHandle (bitmap);
	// The flags are gathered in a local copy and written back once; a flag without an attribute
	// keeps its current bit.
	int32 drawStyle = slider->getDrawStyle ();
	for (const auto& [name, bit] : drawBits)
	{
		bool b = false;
		if (attributes.getBooleanAttribute (name, b))
			drawStyle = b ? drawStyle | bit : drawStyle & ~bit;
	}
	slider->setDrawStyle (drawStyle);
	for (const auto& c : colorAttributes)
	{
		CColor color;
		if (UIViewCreator::readColor (attributes, c.name, description, color))
			(slider->*c.set) (color);
	}
	// The base result is the final result, and the common attributes are applied after the CSlider
	// ones.
	return SliderBaseCreator::apply (view, attributes, description);
}

bool SliderCreator::getAttributeNames (StringList& attributeNames) const
{
	sliderAttributes.getNames (attributeNames);
	return SliderBaseCreator::getAttributeNames (attributeNames);
}

IViewCreator::AttrType SliderCreator::getAttributeType (const std::string& attributeName) const
{
	// kUnknownType is the sign of a miss here, which sends the lookup on to the base table.
	auto type = sliderAttributes.getType (attributeName);
	return type != kUnknownType ? type : SliderBaseCreator::getAttributeType (attributeName);
}

bool SliderCreator::getAttributeValue (CView* view, const std::string& attributeName, std::string& stringValue,
                                       const IUIDescription* desc) const
{
	// A CSliderBase that is not a CSlider still gets its common attributes answered, because the
	// base method does its own cast.
	auto slider = dynamic_cast<CSlider*> (view);
	if (!slider)
		return SliderBaseCreator::getAttributeValue (view, attributeName, stringValue, desc);
	// Fails without a handle, without a description, or when the description has no name for the
	// bitmap. The null checks must stay ahead of the lookup.
	if (attributeName == "handle-bitmap")
		return slider->getHandle () && desc && desc->lookupBitmapName (slider->getHandle (), stringValue);
	for (const auto& [name, bit] : drawBits)
	{
		if (attributeName == name)
		{
			stringValue = slider->getDrawStyle () & bit ? "true" : "false";
			return true;
		}
	}
	for (const auto& c : colorAttributes)
	{
		if (attributeName == c.name)
		{
			stringValue = UIViewCreator::colorToString ((slider->*c.get) (), desc);
			return true;
		}
	}
	return SliderBaseCreator::getAttributeValue (view, attributeName, stringValue, desc);
}

} // namespace VSTGUI
