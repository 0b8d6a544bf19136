/*
 * Keeps a value between a minimum and a maximum and tells the main listener, then the extra ones,
 * about tags, edits and values. A change counts as pending while value differs from oldValue, and
 * setDirty (false) makes the two equal. A subclass that writes value directly has to clamp it with
 * bounceValue and announce it with reportValueChange itself.
 */
#include "ui/lib/ccontrol.h"

#include "ui/lib/icontrollistener.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CControl::CControl (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background)
: CView (size), listener (listener), tag (tag)
{
	setBackground (background);
	// oldValue starts at 1 and value at 0, so without this a new control would count as changed.
	setDirty (false);
}

CControl::~CControl () = default;

void CControl::setValue (float val)
{
	if (val < vmin)
		val = vmin;
	else if (val > vmax)
		val = vmax;
	value = val;
}

void CControl::setValueNormalized (float val)
{
	if (std::isnan (val) || val < 0.f)
		val = 0.f;
	else if (val > 1.f)
		val = 1.f;
	// For a range of -10..10, 0.25 becomes 20 * 0.25 - 10 = -5.
	setValue (getRange () * val + vmin);
}

float CControl::getValueNormalized () const
{
	if (vmax == vmin)
		return 0.f;
	return (value - vmin) / (vmax - vmin);
}

void CControl::stepValueInOwnEdit (float delta)
{
	setValueNormalized (getValueNormalized () + delta);
	// A step that is clamped away, such as +0.1 at the maximum, opens no edit unless the view was
	// dirty before.
	if (!isDirty ())
		return;
	beginEdit ();
	valueChanged ();
	endEdit ();
	invalid ();
}

void CControl::bounceValue () { value = std::max (vmin, std::min (vmax, value)); }

void CControl::setTag (int32 val)
{
	if (val == tag)
		return;
	if (listener)
		listener->controlTagWillChange (this);
	forEachListener (subListeners, [&] (IControlListener* l) { l->controlTagWillChange (this); });
	tag = val;
	if (listener)
		listener->controlTagDidChange (this);
	forEachListener (subListeners, [&] (IControlListener* l) { l->controlTagDidChange (this); });
}

void CControl::beginEdit ()
{
	if (++editing != 1)
		return;
	if (listener)
		listener->controlBeginEdit (this);
	forEachListener (subListeners, [&] (IControlListener* l) { l->controlBeginEdit (this); });
}

void CControl::endEdit ()
{
	// The test for 0 comes first, so an unmatched call cannot take the counter below 0.
	if (editing == 0 || --editing != 0)
		return;
	if (listener)
		listener->controlEndEdit (this);
	forEachListener (subListeners, [&] (IControlListener* l) { l->controlEndEdit (this); });
}

void CControl::registerControlListener (IControlListener* l)
{
	if (l && std::find (subListeners.begin (), subListeners.end (), l) == subListeners.end ())
		subListeners.push_back (l);
}

void CControl::unregisterControlListener (IControlListener* l)
{
	subListeners.erase (std::remove (subListeners.begin (), subListeners.end (), l), subListeners.end ());
}

void CControl::valueChanged ()
{
	if (listener)
		listener->valueChanged (this);
	forEachListener (subListeners, [&] (IControlListener* l) { l->valueChanged (this); });
}

void CControl::reportValueChange ()
{
	if (isDirty ())
	{
		valueChanged ();
		invalid ();
	}
}

bool CControl::isDirty () const { return oldValue != value || CView::isDirty (); }

void CControl::setDirty (bool val)
{
	CView::setDirty (val);
	// Any number other than value marks a change; -1 serves unless value is -1 itself, and then 0
	// does.
	if (val)
		oldValue = value != -1.f ? -1.f : 0.f;
	else
		oldValue = value;
}

} // namespace VSTGUI
