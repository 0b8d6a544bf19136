/*
 * Declares the creator for "CTextLabel". Naming "CParamDisplay" as the base view ties labels to
 * the font, colour and alignment attributes declared there, so this class adds just the title.
 */
#pragma once

#include "ui/uidescription/uiviewcreator.h"

namespace VSTGUI {

// "CTextLabel": a display with a fixed title
class TextLabelCreator : public AttributeTableCreator
{
public:
	TextLabelCreator ();
	IdStringPtr getViewName () const override { return "CTextLabel"; }
	IdStringPtr getBaseViewName () const override { return "CParamDisplay"; }
	UTF8StringPtr getDisplayName () const override { return "Label"; }
	CView* create (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
