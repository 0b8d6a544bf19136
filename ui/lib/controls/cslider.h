#pragma once

#include "ui/lib/ccolor.h"
#include "ui/lib/controls/csliderbase.h"

namespace VSTGUI {

// a slider drawn from a background and a handle bitmap, or from colours without them
class CSlider : public CSliderBase
{
public:
	enum DrawStyle : int32
	{
		kDrawFrame = 1 << 0,
		kDrawBack = 1 << 1,
		kDrawValue = 1 << 2,
	};

	CSlider (const CRect& size, IControlListener* listener, int32 tag, CBitmap* handle, CBitmap* background,
	         const CPoint& offset = {}, int32 style = kLeft | kHorizontal);

	void setHandle (CBitmap* bitmap);
	CBitmap* getHandle () const { return handle; }

	void setDrawStyle (int32 style);
	int32 getDrawStyle () const { return drawStyle; }
	void setFrameColor (const CColor& c) { frameColor = c; }
	void setBackColor (const CColor& c) { backColor = c; }
	void setValueColor (const CColor& c) { valueColor = c; }
	const CColor& getFrameColor () const { return frameColor; }
	const CColor& getBackColor () const { return backColor; }
	const CColor& getValueColor () const { return valueColor; }

	void draw (CDrawContext* context) override;

private:
	SharedPointer<CBitmap> handle;
	int32 drawStyle {0};
	CColor frameColor {kGreyCColor};
	CColor backColor {kBlackCColor};
	CColor valueColor {kWhiteCColor};
};

// min at the bottom unless style says kTop
class CVerticalSlider : public CSlider
{
public:
	CVerticalSlider (const CRect& size, IControlListener* listener, int32 tag, CBitmap* handle,
	                 CBitmap* background, const CPoint& offset = {}, int32 style = kBottom);
};

// min at the left unless style says kRight
class CHorizontalSlider : public CSlider
{
public:
	CHorizontalSlider (const CRect& size, IControlListener* listener, int32 tag, CBitmap* handle,
	                   CBitmap* background, const CPoint& offset = {}, int32 style = kLeft);
};

} // namespace VSTGUI
