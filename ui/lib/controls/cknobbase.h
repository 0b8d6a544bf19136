#pragma once

#include "ui/lib/ccontrol.h"
#include "ui/lib/cmousewheeleditingsupport.h"

namespace VSTGUI {

// a rotary control: straight drags in the linear knob mode, angle drags in the circular ones;
// Alt swaps the two
class CKnobBase : public CControl, protected CMouseWheelEditingSupport
{
public:
	CKnobBase (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background);

	// degrees, clockwise from 3 o'clock
	void setStartAngle (float val);
	float getStartAngle () const { return startAngle; }
	void setRangeAngle (float val);
	float getRangeAngle () const { return rangeAngle; }
	void setZoomFactor (float val) { zoomFactor = val; }
	float getZoomFactor () const { return zoomFactor; }

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;

	// pixels of a linear drag across the whole range
	static constexpr CCoord kKnobRange = 200.;

protected:
	// the value whose angle points from the centre to where (view-relative)
	float valueFromPoint (const CPoint& where) const;
	// the angle of the current value, in degrees
	double valueAngle () const;

private:
	struct MouseState
	{
		CPoint firstPoint;
		CPoint lastPoint;
		float startValue {0.f};
		float entryValue {0.f};
		// the value at mouse-down, put back by a cancel
		float cancelValue {0.f};
		float range {0.f};
		float coef {0.f};
		CButtonState oldButton;
		bool modeLinear {false};
	} mouseState;

	float startAngle {135.f};
	float rangeAngle {270.f};
	float zoomFactor {10.f};
};

} // namespace VSTGUI
