#pragma once

#include "ui/lib/cbaseobject.h"
#include "ui/lib/cbitmap.h"
#include "ui/lib/cbuttonstate.h"
#include "ui/lib/crect.h"

#include <map>
#include <vector>

namespace VSTGUI {

// the sub-controller that a view carries; it is deleted with the view
constexpr CViewAttributeID kCViewControllerAttribute = 0x69637472; // 'ictr'

class CView : public CBaseObject
{
public:
	explicit CView (const CRect& size);
	~CView () override;

	// drawing: a view draws itself at getViewSize () in its parent's coordinates
	virtual void draw (CDrawContext* context);
	virtual void setDirty (bool state = true);
	virtual bool isDirty () const { return dirty; }
	// asks for a redraw of the whole view
	virtual void invalid ()
	{
		setDirty (false);
		invalidRect (getViewSize ());
	}
	// rect in the parent's coordinates
	virtual void invalidRect (const CRect& rect);

	// mouse and keys; where is in the parent's coordinates
	virtual CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseCancel ();
	virtual bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	                      const CButtonState& buttons);
	// answers 1 when the key was used, -1 when not
	virtual int32 onKeyDown (VstKeyCode& keyCode);
	virtual int32 onKeyUp (VstKeyCode& keyCode);

	const CRect& getViewSize () const { return size; }
	virtual void setViewSize (const CRect& rect, bool invalid = true);

	void setMouseEnabled (bool state) { mouseEnabled = state; }
	bool getMouseEnabled () const { return mouseEnabled; }
	void setVisible (bool state);
	bool isVisible () const { return visible; }
	void setTransparency (bool state) { transparent = state; }
	bool getTransparency () const { return transparent; }
	virtual void setBackground (CBitmap* bitmap);
	CBitmap* getBackground () const { return background; }

	CViewContainer* getParentView () const { return parentView; }
	CFrame* getFrame () const;
	bool isAttached () const { return parentView != nullptr; }
	// called by the container that takes or gives up the view
	virtual void attached (CViewContainer* parent);
	virtual void removed (CViewContainer* parent);

	bool setAttribute (CViewAttributeID id, uint32 inSize, const void* inData);
	bool getAttributeSize (CViewAttributeID id, uint32& outSize) const;
	bool getAttribute (CViewAttributeID id, uint32 inSize, void* outData, uint32& outSize) const;
	bool removeAttribute (CViewAttributeID id);
	template <class T>
	bool setAttribute (CViewAttributeID id, const T& value)
	{
		return setAttribute (id, sizeof (T), &value);
	}
	template <class T>
	bool getAttribute (CViewAttributeID id, T& value) const
	{
		uint32 outSize = 0;
		return getAttribute (id, sizeof (T), &value, outSize) && outSize == sizeof (T);
	}

	void registerViewListener (IViewListener* listener);
	void unregisterViewListener (IViewListener* listener);

	// tells the view listeners, then deletes the sub-controller
	void beforeDelete () override;

protected:
	template <class L, class F>
	static void forEachListener (const std::vector<L*>& list, F&& f);

private:
	CRect size;
	CViewContainer* parentView {nullptr};
	SharedPointer<CBitmap> background;
	std::map<CViewAttributeID, std::vector<uint8>> attributes;
	std::vector<IViewListener*> viewListeners;
	bool mouseEnabled {true};
	bool visible {true};
	bool transparent {false};
	bool dirty {false};
};

// calls f on each listener of a snapshot of the list that is still registered,
// so that listeners may unregister themselves or others from inside the call
template <class L, class F>
void CView::forEachListener (const std::vector<L*>& list, F&& f)
{
	auto copy = list;
	for (auto* l : copy)
	{
		for (auto* current : list)
		{
			if (current == l)
			{
				f (l);
				break;
			}
		}
	}
}

} // namespace VSTGUI
