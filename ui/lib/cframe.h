#pragma once

#include "ui/lib/cviewcontainer.h"

namespace VSTGUI {

enum KnobMode : int32
{
	kCircularMode = 0,
	kRelativCircularMode,
	kLinearMode,
};

// what the frame asks of the editor that owns it
class VSTGUIEditorInterface
{
public:
	virtual ~VSTGUIEditorInterface () = default;
	virtual int32 getKnobMode () const = 0;
};

// the root of a view tree: it routes the platform's events and collects the area to redraw
class CFrame : public CViewContainer
{
public:
	CFrame (const CRect& size, VSTGUIEditorInterface* editor);

	VSTGUIEditorInterface* getEditor () const { return editor; }
	int32 getKnobMode () const;

	void invalidRect (const CRect& rect) override;
	const CRect& getDirtyRect () const { return dirtyRect; }
	void clearDirtyRect () { dirtyRect = {}; }

	CView* getFocusView () const { return focusView; }
	void setFocusView (CView* view) { focusView = view; }
	// called by containers for each view they give up
	void onViewRemoved (CView* view);

	// a press that a control keeps becomes the focus, which receives the keys
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	// the view that takes a wheel step becomes the focus too
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	int32 onKeyUp (VstKeyCode& keyCode) override;

private:
	VSTGUIEditorInterface* editor;
	CRect dirtyRect;
	CView* focusView {nullptr};
};

} // namespace VSTGUI
