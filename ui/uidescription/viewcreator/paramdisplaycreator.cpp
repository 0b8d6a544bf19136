/*
 * Builds a value text display and sets its look from the attributes of a UI description. The
 * constructor's table gives each attribute its type and apply reads the same names, so a new
 * attribute needs both an entry there and a read in apply. An absent attribute leaves the
 * display's current setting alone.
 */
#include "ui/uidescription/viewcreator/paramdisplaycreator.h"

#include "ui/lib/controls/cparamdisplay.h"
#include "ui/uidescription/uiattributes.h"

namespace VSTGUI {

ParamDisplayCreator::ParamDisplayCreator ()
: AttributeTableCreator ({
      {"font", kFontType},
      {"font-color", kColorType},
      {"back-color", kColorType},
      {"frame-color", kColorType},
      {"text-alignment", kListType},
      {"round-rect-radius", kFloatType},
      {"value-precision", kIntegerType},
      {"style-no-frame", kBooleanType},
      {"style-no-text", kBooleanType},
      {"style-no-draw", kBooleanType},
      {"style-round-rect", kBooleanType},
  })
{
}

CView* ParamDisplayCreator::create (const UIAttributes&, const IUIDescription*) const
{
	return new CParamDisplay (CRect ());
}

bool ParamDisplayCreator::apply (CView* view, const UIAttributes& attributes,
                                 const IUIDescription* description) const
{
	auto display = dynamic_cast<CParamDisplay*> (view);
	if (!display)
		return false;
	if (auto font = UIViewCreator::readFont (attributes, "font", description))
		display->setFont (*font);
	// One variable serves all three colours, because each setter runs only after its own read has
	// succeeded.
	CColor color;
	if (UIViewCreator::readColor (attributes, "font-color", description, color))
		display->setFontColor (color);
	if (UIViewCreator::readColor (attributes, "back-color", description, color))
		display->setBackColor (color);
	if (UIViewCreator::readColor (attributes, "frame-color", description, color))
		display->setFrameColor (color);
	// The match is exact: a present value other than "left" or "right" centres the text.
	if (auto align = attributes.getAttributeValue ("text-alignment"))
		display->setHoriAlign (*align == "left" ? kLeftText : *align == "right" ? kRightText : kCenterText);
	double d = 0;
	if (attributes.getDoubleAttribute ("round-rect-radius", d))
		display->setRoundRectRadius (d);
	int32 precision = 0;
	// The range check comes before the cast, so -1 cannot wrap to a huge unsigned number. Both -1
	// and 13 leave the precision as it was.
	if (attributes.getIntegerAttribute ("value-precision", precision) && precision >= 0 && precision <= 12)
		display->setPrecision (static_cast<uint32> (precision));
	// Starts from the current style so that bits without an attribute survive; true sets a bit and
	// false clears it.
	int32 style = display->getStyle ();
	const std::pair<const char*, int32> styleBits[] = {
	    {"style-no-frame", CParamDisplay::kNoFrame},
	    {"style-no-text", CParamDisplay::kNoTextStyle},
	    {"style-no-draw", CParamDisplay::kNoDrawStyle},
	    {"style-round-rect", CParamDisplay::kRoundRectStyle},
	};
	for (const auto& [name, bit] : styleBits)
	{
		bool b = false;
		if (attributes.getBooleanAttribute (name, b))
			style = b ? style | bit : style & ~bit;
	}
	display->setStyle (style);
	return true;
}

bool ParamDisplayCreator::getPossibleListValues (const std::string& attributeName,
                                                 ConstStringPtrList& values) const
{
	return UIViewCreator::getStandardAttributeListValues (attributeName, values);
}

} // namespace VSTGUI
