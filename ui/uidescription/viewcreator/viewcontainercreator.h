#pragma once

#include "ui/uidescription/uiviewcreator.h"

namespace VSTGUI {

// "CViewContainer": a view that holds the views of its child nodes
class ViewContainerCreator : public AttributeTableCreator
{
public:
	ViewContainerCreator ();
	IdStringPtr getViewName () const override { return "CViewContainer"; }
	IdStringPtr getBaseViewName () const override { return "CView"; }
	CView* create (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
