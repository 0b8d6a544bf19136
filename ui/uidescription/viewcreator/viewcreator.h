/*
 * Declares the creator for "CView", the root of the chain of base view names: its own base name is
 * the empty string, while "CViewContainer" names "CView" as its base.
 */
#pragma once

#include "ui/uidescription/uiviewcreator.h"

namespace VSTGUI {

// "CView": place and size, transparency, mouse, background bitmap
class ViewCreator : public AttributeTableCreator
{
public:
	ViewCreator ();
	IdStringPtr getViewName () const override { return "CView"; }
	IdStringPtr getBaseViewName () const override { return ""; }
	CView* create (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
	bool getAttributeValue (CView* view, const std::string& attributeName, std::string& stringValue,
	                        const IUIDescription* desc) const override;
};

} // namespace VSTGUI
