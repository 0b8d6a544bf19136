/*
 * Declares the creator behind the "COnOffButton" view name, with "CControl" as its base. It adds
 * no attributes, so it extends ViewCreatorAdapter and passes no attribute table.
 */
#pragma once

#include "ui/uidescription/uiviewcreator.h"

namespace VSTGUI {

// "COnOffButton"
class OnOffButtonCreator : public ViewCreatorAdapter
{
public:
	IdStringPtr getViewName () const override { return "COnOffButton"; }
	IdStringPtr getBaseViewName () const override { return "CControl"; }
	UTF8StringPtr getDisplayName () const override { return "OnOff Button"; }
	CView* create (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
