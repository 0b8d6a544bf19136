/*
 * Creates a blank animation knob and then sets its frame height and bitmap direction from the
 * attributes.
 */
#include "ui/uidescription/viewcreator/animknobcreator.h"

#include "ui/lib/controls/canimknob.h"
#include "ui/uidescription/uiattributes.h"

namespace VSTGUI {

AnimKnobCreator::AnimKnobCreator ()
: AttributeTableCreator ({
      {"height-of-one-image", kFloatType},
      {"inverse-bitmap", kBooleanType},
  })
{
}

CView* AnimKnobCreator::create (const UIAttributes&, const IUIDescription*) const
{
	// No size, listener, tag or bitmap yet; those are left to the apply steps that follow.
	return new CAnimKnob (CRect (), nullptr, -1, nullptr);
}

bool AnimKnobCreator::apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
	auto knob = dynamic_cast<CAnimKnob*> (view);
	if (!knob)
		return false;
	// The fallback reads the view's height now, so the size has to be applied before this creator
	// runs.
	double d = 0;
	// by default one frame is as high as the view
	knob->setHeightOfOneImage (
	    attributes.getDoubleAttribute ("height-of-one-image", d) ? d : knob->getViewSize ().getHeight ());
	bool b = false;
	if (attributes.getBooleanAttribute ("inverse-bitmap", b))
		knob->setInverseBitmap (b);
	return true;
}

} // namespace VSTGUI
