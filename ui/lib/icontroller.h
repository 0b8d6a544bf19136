#pragma once

#include "ui/lib/icontrollistener.h"

namespace VSTGUI {

// a (sub-)controller of the views that a UI description builds; the view that
// names it owns it and deletes it with itself
class IController : public IControlListener
{
public:
	virtual int32 getTagForName (UTF8StringPtr /*name*/, int32 registeredTag) const { return registeredTag; }
	virtual IControlListener* getControlListener (UTF8StringPtr /*controlTagName*/) { return this; }
	virtual CView* createView (const UIAttributes& /*attributes*/, const IUIDescription* /*description*/)
	{
		return nullptr;
	}
	virtual CView* verifyView (CView* view, const UIAttributes& /*attributes*/,
	                           const IUIDescription* /*description*/)
	{
		return view;
	}
	virtual IController* createSubController (UTF8StringPtr /*name*/, const IUIDescription* /*description*/)
	{
		return nullptr;
	}
};

} // namespace VSTGUI
