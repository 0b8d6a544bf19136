/*
 * Makes an on/off button with an empty rectangle; with no attributes to read, applying comes down
 * to a type check.
 */
#include "ui/uidescription/viewcreator/onoffbuttoncreator.h"

#include "ui/lib/controls/conoffbutton.h"

namespace VSTGUI {

CView* OnOffButtonCreator::create (const UIAttributes&, const IUIDescription*) const
{
	return new COnOffButton (CRect ());
}

bool OnOffButtonCreator::apply (CView* view, const UIAttributes&, const IUIDescription*) const
{
	return dynamic_cast<COnOffButton*> (view) != nullptr;
}

} // namespace VSTGUI
