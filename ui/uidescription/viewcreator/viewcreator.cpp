/*
 * Covers the attributes shared by plain views: place, size, transparency, mouse handling and
 * background bitmap. The constructor's table declares the types, apply writes values into a view
 * and getAttributeValue turns them back into text. Names that getAttributeValue has no branch for,
 * such as "sub-controller", return false.
 */
#include "ui/uidescription/viewcreator/viewcreator.h"

#include "ui/lib/cview.h"
#include "ui/uidescription/iuidescription.h"
#include "ui/uidescription/uiattributes.h"

namespace VSTGUI {

ViewCreator::ViewCreator ()
: AttributeTableCreator ({
      {"origin", kPointType},
      {"size", kPointType},
      {"transparent", kBooleanType},
      {"mouse-enabled", kBooleanType},
      {"bitmap", kBitmapType},
      {"custom-view-name", kStringType},
      {"sub-controller", kStringType},
  })
{
}

CView* ViewCreator::create (const UIAttributes&, const IUIDescription*) const { return new CView (CRect ()); }

bool ViewCreator::apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const
{
	if (!view)
		return false;
	// Origin and size start from the current rectangle, so giving just one keeps the other. A view
	// at (10, 10) sized 50 by 20 that gets only "size" of 80, 20 stays at (10, 10).
	CPoint origin = view->getViewSize ().getTopLeft ();
	CPoint size = view->getViewSize ().getSize ();
	attributes.getPointAttribute ("origin", origin);
	attributes.getPointAttribute ("size", size);
	// Passing false sets the rectangle without asking for a redraw.
	view->setViewSize (CRect (origin, size), false);
	bool b = false;
	if (attributes.getBooleanAttribute ("transparent", b))
		view->setTransparency (b);
	if (attributes.getBooleanAttribute ("mouse-enabled", b))
		view->setMouseEnabled (b);
	if (auto bitmap = UIViewCreator::readBitmap (attributes, "bitmap", description))
		view->setBackground (bitmap);
	return true;
}

bool ViewCreator::getAttributeValue (CView* view, const std::string& attributeName, std::string& stringValue,
                                     const IUIDescription* desc) const
{
	if (!view)
		return false;
	if (attributeName == "origin")
		stringValue = UIAttributes::pointToString (view->getViewSize ().getTopLeft ());
	else if (attributeName == "size")
		stringValue = UIAttributes::pointToString (view->getViewSize ().getSize ());
	else if (attributeName == "transparent")
		stringValue = view->getTransparency () ? "true" : "false";
	else if (attributeName == "mouse-enabled")
		stringValue = view->getMouseEnabled () ? "true" : "false";
	else if (attributeName == "bitmap")
		return view->getBackground () && desc && desc->lookupBitmapName (view->getBackground (), stringValue);
	else
		return false;
	return true;
}

} // namespace VSTGUI
