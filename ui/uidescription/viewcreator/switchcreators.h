/*
 * Declares one creator template that serves several switch classes; the template argument picks
 * the class to build and the constructor supplies the names it is known by.
 */
#pragma once

#include "ui/uidescription/uiviewcreator.h"

namespace VSTGUI {

// "CVerticalSwitch" and "CHorizontalSwitch": the positions and their frames
template <class Switch>
class SwitchCreator : public AttributeTableCreator
{
public:
	SwitchCreator (IdStringPtr name, UTF8StringPtr displayName);
	IdStringPtr getViewName () const override { return name; }
	IdStringPtr getBaseViewName () const override { return "CControl"; }
	UTF8StringPtr getDisplayName () const override { return displayName; }
	CView* create (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;

private:
	// Both names are kept as plain pointers, so the strings must outlive the creator; literals do.
	IdStringPtr name;
	UTF8StringPtr displayName;
};

} // namespace VSTGUI
