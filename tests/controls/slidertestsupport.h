#pragma once

// sliders for the mode tests: one geometry in four orientations, driven by the manual timer clock
#include "ui/lib/controls/cslider.h"
#include "ui/lib/platform/manualtimerclock.h"

namespace Tovrine {
namespace Test {

using namespace VSTGUI;

using Mode = CSliderBase::Mode;

// both sliders have a 20 x 20 handle on a 100-pixel travel that starts at the axis coordinate 10;
// the free-click base is 10 + 10 - 1 = 19
struct Orientation
{
	const char* name;
	int32 style;
	bool horizontal () const { return (style & CSliderBase::kHorizontal) != 0; }
	bool reversed () const { return (style & (CSliderBase::kRight | CSliderBase::kBottom)) != 0; }
	CRect viewSize () const { return horizontal () ? CRect (10, 5, 130, 25) : CRect (5, 10, 25, 130); }
	// a point on the track's centre line at the axis coordinate a
	CPoint at (CCoord a) const { return horizontal () ? CPoint (a, 15) : CPoint (15, a); }
	CCoord axis (const CPoint& p) const { return horizontal () ? p.x : p.y; }
};

inline const Orientation orientations[] = {
    {"horizontal", CSliderBase::kHorizontal | CSliderBase::kLeft},
    {"horizontal reversed", CSliderBase::kHorizontal | CSliderBase::kRight},
    {"vertical", CSliderBase::kVertical | CSliderBase::kTop},
    {"vertical reversed", CSliderBase::kVertical | CSliderBase::kBottom},
};

inline const char* modeName (Mode m)
{
	static const char* names[] = {"touch", "relative touch", "free click", "ZS free click", "ramp", "use global"};
	return names[m];
}

inline SharedPointer<CSlider> makeSlider (const Orientation& o, Mode mode, IControlListener* listener = nullptr)
{
	auto s = makeOwned<CSlider> (o.viewSize (), listener, 1, nullptr, nullptr, CPoint (), o.style);
	s->setHandleSize (CPoint (20, 20));
	s->setSliderMode (mode);
	return s;
}

inline CCoord leadingEdge (const Orientation& o, CSlider& s)
{
	const CRect r = s.calculateHandleRect (s.getValueNormalized ());
	return o.horizontal () ? r.left : r.top;
}

inline CCoord centre (const Orientation& o, CSlider& s)
{
	return o.axis (s.calculateHandleRect (s.getValueNormalized ()).getCenter ());
}

inline size_t runningTimers () { return ManualTimerClock::instance ().runningTimers (); }

inline void tick (uint32 ms = 16) { ManualTimerClock::instance ().advance (ms); }

// 0.305 stands between two whole pixels: 30 of travel (69 reversed) after truncation
constexpr float kStart = 0.305f;

inline CCoord startEdge (const Orientation& o) { return o.reversed () ? 79 : 40; }

inline float pixelValue (const Orientation& o) { return o.reversed () ? 1.f - 69.f / 100.f : 30.f / 100.f; }

} // namespace Test
} // namespace Tovrine
