/*
 * Creates and configures both switch classes from one template, which sets the height of one image
 * and the number of images.
 */
#include "ui/uidescription/viewcreator/switchcreators.h"

#include "ui/lib/controls/cswitch.h"
#include "ui/uidescription/uiattributes.h"

#include <cmath>

namespace VSTGUI {

template <class Switch>
SwitchCreator<Switch>::SwitchCreator (IdStringPtr name, UTF8StringPtr displayName)
: AttributeTableCreator ({
      {"height-of-one-image", kFloatType},
      {"sub-pixmaps", kIntegerType},
  }),
  name (name), displayName (displayName)
{
}

template <class Switch>
CView* SwitchCreator<Switch>::create (const UIAttributes&, const IUIDescription*) const
{
	return new Switch (CRect (), nullptr, -1, nullptr);
}

template <class Switch>
bool SwitchCreator<Switch>::apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
	auto sw = dynamic_cast<Switch*> (view);
	if (!sw)
		return false;
	// The view's own height is the default, which relies on a failed read leaving the variable
	// unchanged.
	double height = sw->getViewSize ().getHeight ();
	attributes.getDoubleAttribute ("height-of-one-image", height);
	sw->setHeightOfOneImage (height);
	int32 count = 0;
	// Without an explicit count, it is derived from the background, which must already be set: a
	// bitmap 130 high with images 40 high gives floor(3.25) = 3. The height check prevents
	// division by zero.
	if (attributes.getIntegerAttribute ("sub-pixmaps", count))
		sw->setNumSubPixmaps (count);
	else if (auto bitmap = sw->getBackground (); bitmap && height > 0)
		sw->setNumSubPixmaps (static_cast<int32> (std::floor (bitmap->getHeight () / height)));
	return true;
}

// The template bodies live in this source file, so another switch class needs its own line here to
// link.
template class SwitchCreator<CVerticalSwitch>;
template class SwitchCreator<CHorizontalSwitch>;

} // namespace VSTGUI
