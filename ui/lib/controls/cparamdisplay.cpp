/*
 * Turns a control's value into text and paints it over a bitmap or a coloured box. draw runs
 * drawBack first and drawPlatformText second, so the text lies on top, and style bits can drop the
 * text, the outline or the whole picture. The setters here store the new state and mark the view
 * dirty, which asks for the redraw that shows it.
 */
#include "ui/lib/controls/cparamdisplay.h"

#include <cstdio>

namespace VSTGUI {

CParamDisplay::CParamDisplay (const CRect& size, CBitmap* background, int32 style)
: CControl (size, nullptr, -1, background), style (style)
{
}

void CParamDisplay::setValueToStringFunction (ValueToStringFunction f)
{
	valueToString = std::move (f);
	setDirty (true);
}

void CParamDisplay::setFont (const CFontDesc& f)
{
	font = f;
	setDirty (true);
}

void CParamDisplay::setFontColor (const CColor& c)
{
	fontColor = c;
	setDirty (true);
}

void CParamDisplay::setBackColor (const CColor& c)
{
	backColor = c;
	setDirty (true);
}

void CParamDisplay::setFrameColor (const CColor& c)
{
	frameColor = c;
	setDirty (true);
}

void CParamDisplay::setHoriAlign (CHoriTxtAlign a)
{
	horiAlign = a;
	setDirty (true);
}

void CParamDisplay::setStyle (int32 val)
{
	style = val;
	setDirty (true);
}

void CParamDisplay::drawBack (CDrawContext* context)
{
	const CRect& size = getViewSize ();
	if (auto bitmap = getBackground ())
		bitmap->draw (context, size);
	else if (!getTransparency ())
	{
		context->setFillColor (backColor);
		context->setFrameColor (frameColor);
		const CDrawStyle drawStyle = style & kNoFrame ? kDrawFilled : kDrawFilledAndStroked;
		if (style & kRoundRectStyle)
			context->drawRoundRect (size, roundRectRadius, drawStyle);
		else
			context->drawRect (size, drawStyle);
	}
}

void CParamDisplay::drawPlatformText (CDrawContext* context, const UTF8String& text)
{
	if (style & kNoTextStyle)
		return;
	CRect r (getViewSize ());
	// Keeps the text 3 units clear of the left and right edges, so a view 100 wide leaves 94 for
	// it.
	r.inset (3, 0);
	context->setFont (font);
	context->setFontColor (fontColor);
	context->drawString (text, r, horiAlign);
}

std::string CParamDisplay::getValueText () const
{
	std::string text;
	// The function's text counts only when it answers true; on false, anything it wrote is dropped
	// and the number is formatted instead.
	if (valueToString && valueToString (value, text, const_cast<CParamDisplay*> (this)))
		return text;
	char buffer[64];
	// With precision 2 a value of 0.5 becomes "0.50". snprintf stops at 63 characters plus the
	// terminator, so a large precision shortens the text rather than overrunning the buffer.
	std::snprintf (buffer, sizeof (buffer), "%.*f", static_cast<int> (precision), value);
	return buffer;
}

void CParamDisplay::draw (CDrawContext* context)
{
	if (!(style & kNoDrawStyle))
	{
		drawBack (context);
		drawPlatformText (context, UTF8String (getValueText ()));
	}
	// Cleared even when kNoDrawStyle skipped the painting, as the view would otherwise stay dirty.
	setDirty (false);
}

} // namespace VSTGUI
