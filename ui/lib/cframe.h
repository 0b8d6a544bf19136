#pragma once

#include "ui/lib/cviewcontainer.h"

#include <memory>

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

// the platform window that shows a frame: told of every area that needs a redraw
class IPlatformFrame
{
public:
	virtual ~IPlatformFrame () = default;
	virtual void invalidRect (const CRect& rect) = 0;
};

// the kind of window that a host hands over as the parent
enum class PlatformType : int32
{
	kX11EmbedWindowID,
};

// what a platform window needs besides its parent (see ui/lib/platform/iplatformfactory.h)
struct IPlatformFrameConfig
{
	virtual ~IPlatformFrameConfig () = default;
};

// the root of a view tree: it routes the platform's events and collects the area to redraw
class CFrame : public CViewContainer
{
public:
	CFrame (const CRect& size, VSTGUIEditorInterface* editor);
	~CFrame () override;

	VSTGUIEditorInterface* getEditor () const { return editor; }
	int32 getKnobMode () const;

	void invalidRect (const CRect& rect) override;
	const CRect& getDirtyRect () const { return dirtyRect; }
	void clearDirtyRect () { dirtyRect = {}; }
	// shows the frame in a platform window inside parent, made by the platform factory; false
	// when it cannot be made or one is open already
	bool open (void* parent, PlatformType type, IPlatformFrameConfig* config = nullptr);
	// takes the window down; the frame and its views stay
	void close ();
	// while a platform window shows the frame; null when it is offscreen
	IPlatformFrame* getPlatformFrame () const { return platformFrame.get (); }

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
	std::unique_ptr<IPlatformFrame> platformFrame;
	CView* focusView {nullptr};
};

} // namespace VSTGUI
