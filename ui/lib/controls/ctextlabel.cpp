/*
 * Paints a stored text in place of the formatted value, reusing the base class's background and
 * text steps.
 */
#include "ui/lib/controls/ctextlabel.h"

namespace VSTGUI {

CTextLabel::CTextLabel (const CRect& size, UTF8StringPtr txt, CBitmap* background, int32 style)
: CParamDisplay (size, background, style), text (txt)
{
}

void CTextLabel::setText (const UTF8String& txt)
{
	// Skipping equal text spares a redraw when the same text is set repeatedly.
	if (text == txt)
		return;
	text = txt;
	invalid ();
}

void CTextLabel::draw (CDrawContext* context)
{
	if (!(getStyle () & kNoDrawStyle))
	{
		drawBack (context);
		drawPlatformText (context, text);
	}
	setDirty (false);
}

} // namespace VSTGUI
