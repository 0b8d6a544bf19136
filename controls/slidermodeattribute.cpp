// The slider creator's mode attributes: the older "free-click", then "mode" by name.
#include "ui/lib/controls/csliderbase.h"
#include "ui/uidescription/uiattributes.h"
#include "ui/uidescription/viewcreator/slidercreator.h"

#include <array>

namespace VSTGUI {

namespace {

using SliderModeNames = std::array<std::string, 6>;

// indexed by the slider mode; built on first use, once even when two threads come here
// together, and released at exit from the last entry to the first
const SliderModeNames& sliderModeNames ()
{
	static const SliderModeNames names {"touch",         "relative touch", "free click",
	                                    "ZS free click", "ramp",           "use global"};
	return names;
}

} // namespace

void SliderBaseCreator::applySliderMode (CSliderBase* slider, const UIAttributes& attributes)
{
	if (auto freeClick = attributes.getAttributeValue ("free-click"))
		slider->setSliderMode (*freeClick == "true" ? CSliderBase::kFreeClick : CSliderBase::kTouch);
	// a "mode" that names no mode leaves the stored one
	if (auto mode = attributes.getAttributeValue ("mode"))
	{
		const auto& names = sliderModeNames ();
		for (size_t i = 0; i < names.size (); ++i)
		{
			if (*mode == names[i])
			{
				slider->setSliderMode (static_cast<CSliderBase::Mode> (i));
				break;
			}
		}
	}
}

bool SliderBaseCreator::getSliderModeValue (const CSliderBase* slider, std::string& stringValue)
{
	// the stored mode, not the effective one; a mode outside the table is not written
	const auto mode = static_cast<size_t> (slider->getSliderMode ());
	const auto& names = sliderModeNames ();
	if (mode >= names.size ())
		return false;
	stringValue = names[mode];
	return true;
}

void SliderBaseCreator::getSliderModeNames (ConstStringPtrList& values)
{
	for (const auto& name : sliderModeNames ())
		values.push_back (&name);
}

} // namespace VSTGUI
