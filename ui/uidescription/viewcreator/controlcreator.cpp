/*
 * Applies the attributes shared by all controls: range, default, wheel step, and the tag with its
 * listener. An absent attribute leaves the control's current value alone.
 */
#include "ui/uidescription/viewcreator/controlcreator.h"

#include "ui/lib/ccontrol.h"
#include "ui/uidescription/iuidescription.h"
#include "ui/uidescription/uiattributes.h"

namespace VSTGUI {

ControlCreator::ControlCreator ()
: AttributeTableCreator ({
      {"control-tag", kTagType},
      {"default-value", kFloatType},
      {"min-value", kFloatType},
      {"max-value", kFloatType},
      {"wheel-inc-value", kFloatType},
  })
{
}

bool ControlCreator::apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const
{
	auto control = dynamic_cast<CControl*> (view);
	if (!control)
		return false;
	double d = 0;
	if (attributes.getDoubleAttribute ("min-value", d))
		control->setMin (static_cast<float> (d));
	if (attributes.getDoubleAttribute ("max-value", d))
		control->setMax (static_cast<float> (d));
	if (attributes.getDoubleAttribute ("default-value", d))
		control->setDefaultValue (static_cast<float> (d));
	if (attributes.getDoubleAttribute ("wheel-inc-value", d))
		control->setWheelInc (static_cast<float> (d));
	auto tagName = attributes.getAttributeValue ("control-tag");
	if (tagName && description)
	{
		// The tag and the listener are both looked up by the tag's name, and the current
		// controller may supply either one.
		const int32 tag = description->getTagForName (tagName->c_str ());
		// For an unresolved name both the listener and the tag stay as they were, so a control
		// never gets a listener without a tag from here.
		if (tag != -1)
		{
			control->setListener (description->getControlListener (tagName->c_str ()));
			control->setTag (tag);
		}
	}
	return true;
}

} // namespace VSTGUI
