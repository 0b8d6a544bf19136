/*
 * Holds the look of a text display together with an optional function that words its value. draw
 * combines the background with the result of getValueText, while the two protected drawing steps
 * let a subclass put a text of its own on the same background.
 */
#pragma once

#include "ui/lib/ccolor.h"
#include "ui/lib/ccontrol.h"
#include "ui/lib/cdrawcontext.h"
#include "ui/lib/cfont.h"

#include <functional>
#include <string>

namespace VSTGUI {

// shows its value as text; the editor gives a bound display its parameter's text
class CParamDisplay : public CControl
{
public:
	// Bits to be combined with |. A style of 0 gives a filled box with a frame, square corners and
	// text; kNoFrame | kRoundRectStyle gives a rounded box without an outline.
	enum Style : int32
	{
		kNoFrame = 1 << 0,
		kNoTextStyle = 1 << 1,
		kNoDrawStyle = 1 << 2,
		kRoundRectStyle = 1 << 3,
	};
	using ValueToStringFunction = std::function<bool (float value, std::string& text, CParamDisplay* display)>;

	CParamDisplay (const CRect& size, CBitmap* background = nullptr, int32 style = 0);

	void setValueToStringFunction (ValueToStringFunction f);
	void setFont (const CFontDesc& f);
	const CFontDesc& getFont () const { return font; }
	void setFontColor (const CColor& c);
	const CColor& getFontColor () const { return fontColor; }
	void setBackColor (const CColor& c);
	const CColor& getBackColor () const { return backColor; }
	void setFrameColor (const CColor& c);
	const CColor& getFrameColor () const { return frameColor; }
	void setHoriAlign (CHoriTxtAlign a);
	CHoriTxtAlign getHoriAlign () const { return horiAlign; }
	void setStyle (int32 val);
	int32 getStyle () const { return style; }
	// Sets only the field and does not mark the view dirty, so the new digit count shows at the
	// next draw.
	void setPrecision (uint32 val) { precision = val; }
	uint32 getPrecision () const { return precision; }
	// Matters only with kRoundRectStyle and without a background bitmap; like the precision, it
	// shows at the next draw.
	void setRoundRectRadius (CCoord r) { roundRectRadius = r; }
	CCoord getRoundRectRadius () const { return roundRectRadius; }

	// the text that the display shows for its value
	std::string getValueText () const;

	void draw (CDrawContext* context) override;

protected:
	void drawBack (CDrawContext* context);
	void drawPlatformText (CDrawContext* context, const UTF8String& text);

private:
	// Empty until set, in which case the value is printed as a plain number.
	ValueToStringFunction valueToString;
	CFontDesc font {kNormalFont};
	CColor fontColor {kWhiteCColor};
	CColor backColor {kBlackCColor};
	CColor frameColor {kBlackCColor};
	CHoriTxtAlign horiAlign {kCenterText};
	int32 style;
	// Digits after the decimal point when the number is formatted without the function's help.
	uint32 precision {2};
	CCoord roundRectRadius {6};
};

} // namespace VSTGUI
