// The default-value click: Alt with the left button alone resets a knob, slider or switch.
#include "ui/lib/ccontrol.h"

namespace VSTGUI {

int32 CControl::kZoomModifier = kShift;
int32 CControl::kDefaultValueModifier = kAlt;
CControl::DefaultValueTest CControl::defaultValueTest = defaultValueClickTest;

bool defaultValueClickTest (CControl* /*control*/, CButtonState buttons)
{
	return (buttons & kButtonMask) == kLButton && (buttons & kModifierMask) == CControl::kDefaultValueModifier;
}

bool CControl::checkDefaultValue (CButtonState buttons)
{
	if (!defaultValueTest || !defaultValueTest (this, buttons))
		return false;
	const float defValue = getDefaultValue ();
	if (defValue == getValue ())
		return true;
	// the listeners see one edit: begin, the default value, end
	beginEdit ();
	setValue (defValue);
	valueChanged ();
	endEdit ();
	setDirty (true);
	return true;
}

} // namespace VSTGUI
