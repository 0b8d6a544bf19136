/*
 * Turns a pointer into a normalised value along the switch's axis: of four positions, index 1
 * gives 1/3 and the last gives exactly 1.
 */
#include "ui/lib/controls/cswitch.h"

namespace VSTGUI {

float CVerticalSwitch::calcNormFromPoint (const CPoint& where) const
{
	return positionOf (where.y, getViewSize ().getHeight ()) / float (getNumSubPixmaps () - 1);
}

float CHorizontalSwitch::calcNormFromPoint (const CPoint& where) const
{
	return positionOf (where.x, getViewSize ().getWidth ()) / float (getNumSubPixmaps () - 1);
}

} // namespace VSTGUI
