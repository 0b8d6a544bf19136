/*
 * Creates a text label and sets its title from the description. Only the title is read here; the
 * look of the text belongs to the "CParamDisplay" base.
 */
#include "ui/uidescription/viewcreator/textlabelcreator.h"

#include "ui/lib/controls/ctextlabel.h"
#include "ui/uidescription/uiattributes.h"

namespace VSTGUI {

TextLabelCreator::TextLabelCreator () : AttributeTableCreator ({{"title", kStringType}}) {}

CView* TextLabelCreator::create (const UIAttributes&, const IUIDescription*) const
{
	return new CTextLabel (CRect ());
}

bool TextLabelCreator::apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
	auto label = dynamic_cast<CTextLabel*> (view);
	if (!label)
		return false;
	// An absent title leaves the current text in place.
	if (auto title = attributes.getAttributeValue ("title"))
		label->setText (*title);
	return true;
}

} // namespace VSTGUI
