#pragma once

#include "ui/lib/ccolor.h"
#include "ui/lib/cview.h"

#include <vector>

namespace VSTGUI {

// owns its children: each child's reference goes to the container; child
// coordinates are relative to the container's top-left corner
class CViewContainer : public CView
{
public:
	explicit CViewContainer (const CRect& size);

	// takes over the reference of view
	virtual bool addView (CView* view);
	virtual bool removeView (CView* view, bool withForget = true);
	virtual void removeAll (bool withForget = true);
	uint32 getNbViews () const { return static_cast<uint32> (children.size ()); }
	CView* getView (uint32 index) const { return index < children.size () ? children[index] : nullptr; }
	// the topmost visible child under where (container coordinates)
	CView* getViewAt (const CPoint& where) const;
	CView* getMouseDownView () const { return mouseDownView; }

	void setBackgroundColor (const CColor& color);
	const CColor& getBackgroundColor () const { return backgroundColor; }

	void draw (CDrawContext* context) override;
	void invalidRect (const CRect& rect) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;

	// removes and releases the children first, then the view's own clean-up
	void beforeDelete () override;

protected:
	void drawBackground (CDrawContext* context);
	CPoint toLocal (const CPoint& where) const { return where - getViewSize ().getTopLeft (); }

private:
	std::vector<CView*> children;
	CView* mouseDownView {nullptr};
	CColor backgroundColor {kTransparentCColor};
};

} // namespace VSTGUI
