/*
 * Declares the creator for "CParamDisplay", a view built on "CControl" that can itself be named as
 * a base, as "CTextLabel" does. Attribute types come from the table given to the base class, and
 * list choices from getPossibleListValues.
 */
#pragma once

#include "ui/uidescription/uiviewcreator.h"

namespace VSTGUI {

// "CParamDisplay": font, colours, alignment and style of a value text
class ParamDisplayCreator : public AttributeTableCreator
{
public:
	ParamDisplayCreator ();
	IdStringPtr getViewName () const override { return "CParamDisplay"; }
	IdStringPtr getBaseViewName () const override { return "CControl"; }
	UTF8StringPtr getDisplayName () const override { return "Parameter Display"; }
	CView* create (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
	bool getPossibleListValues (const std::string& attributeName, ConstStringPtrList& values) const override;
};

} // namespace VSTGUI
