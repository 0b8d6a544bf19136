#pragma once

#include "ui/lib/crect.h"

namespace VSTGUI {

class IViewListener
{
public:
	virtual ~IViewListener () = default;

	virtual void viewSizeChanged (CView* view, const CRect& oldSize) = 0;
	virtual void viewAttached (CView* view) = 0;
	virtual void viewRemoved (CView* view) = 0;
	virtual void viewLostFocus (CView* view) = 0;
	virtual void viewTookFocus (CView* view) = 0;
	// the view is about to be deleted
	virtual void viewWillDelete (CView* view) = 0;
};

class ViewListenerAdapter : public IViewListener
{
public:
	void viewSizeChanged (CView* /*view*/, const CRect& /*oldSize*/) override {}
	void viewAttached (CView* /*view*/) override {}
	void viewRemoved (CView* /*view*/) override {}
	void viewLostFocus (CView* /*view*/) override {}
	void viewTookFocus (CView* /*view*/) override {}
	void viewWillDelete (CView* /*view*/) override {}
};

} // namespace VSTGUI
