#pragma once

#include "ui/lib/ccontrol.h"
#include "ui/lib/cmousewheeleditingsupport.h"

#include <memory>

namespace VSTGUI {

// geometry, wheel and keys of a slider; the mouse handling and its modes live in controls/
class CSliderBase : public CControl, protected CMouseWheelEditingSupport
{
public:
	enum Style : int32
	{
		kHorizontal = 1 << 0,
		kVertical = 1 << 1,
		kLeft = 1 << 2,
		kRight = 1 << 3,
		kTop = 1 << 4,
		kBottom = 1 << 5,
	};

	// fixed values: the UI description names the modes by these positions
	enum Mode : int32
	{
		kTouch = 0,
		kRelativeTouch = 1,
		kFreeClick = 2,
		kZSFreeClick = 3,
		kRamp = 4,
		kUseGlobal = 5,
	};

	CSliderBase (const CRect& size, IControlListener* listener, int32 tag);
	~CSliderBase () override;

	void setSliderMode (Mode mode);
	Mode getSliderMode () const;
	Mode getEffectiveSliderMode () const;
	static void setGlobalMode (Mode mode);
	static Mode getGlobalMode ();

	void setStyle (int32 style);
	int32 getStyle () const;
	void setZoomFactor (float val);
	float getZoomFactor () const;
	void setOffsetHandle (const CPoint& val);
	CPoint getOffsetHandle () const;
	// the handle bitmap's size is the handle's size; without one the handle is 1 x 1
	void setHandleSize (const CPoint& size);
	CCoord getHandleRange () const;

	// the handle's rectangle in view coordinates for a normalised value
	CRect calculateHandleRect (float normValue) const;
	void setViewSize (const CRect& rect, bool invalid = true) override;

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;

protected:
	bool isHorizontal () const;
	// the axis coordinate where the handle's leading edge stands at travel 0
	CCoord getBase () const;
	CCoord getExtent () const;
	bool isReversed () const;
	// the handle's rectangle with its leading edge at the axis coordinate pos
	CRect handleRectAt (CCoord pos) const;

private:
	float calculateDelta (const CPoint& where, CRect* handleRect = nullptr) const;
	void rampTowardsPointer ();
	CCoord axisCoordinate (const CPoint& p) const;
	// the drag base that puts the handle's centre one pixel past the pointer
	float freeClickBase () const;
	float pointerToNormalized (CCoord axis, double dragBase) const;
	void updateInternalHandleValues ();

	struct Impl
	{
		SharedPointer<CVSTGUITimer> rampTimer;
		int32 style {0};
		float zoomFactor {10.f};
		Mode mode {kUseGlobal};
		CPoint offsetHandle;
		CCoord handleWidth {1};
		CCoord handleHeight {1};
		CCoord handleRange {0};
		CCoord handleMinPos {0};
		CCoord handleMaxPos {0};
		CCoord trackStart {0};
		CPoint lastPointer;
		float zoomBaseValue {0.f};
		float startValue {0.f};
		CButtonState lastButtons {0};
		double delta {0};
		// no mouse-down has given startValue a value yet
		bool hasStartValue {false};
	};
	std::unique_ptr<Impl> impl;

	static Mode globalMode;
};

} // namespace VSTGUI
