#pragma once

#include "ui/uidescription/uiviewcreator.h"

namespace VSTGUI {

// "CControl": tag and listener, range, default and wheel step; not creatable on its own
class ControlCreator : public AttributeTableCreator
{
public:
	ControlCreator ();
	IdStringPtr getViewName () const override { return "CControl"; }
	IdStringPtr getBaseViewName () const override { return "CView"; }
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
