/*
 * Sets up knobs in two layers. KnobBaseCreator applies the angles and zoom to any CKnobBase, while
 * KnobCreator makes a CKnob and adds the inset and colours.
 */
#include "ui/uidescription/viewcreator/knobcreator.h"

#include "ui/lib/controls/cknob.h"
#include "ui/uidescription/uiattributes.h"

namespace VSTGUI {

KnobBaseCreator::KnobBaseCreator ()
: AttributeTableCreator ({
      {"angle-start", kFloatType},
      {"angle-range", kFloatType},
      {"zoom-factor", kFloatType},
  })
{
}

bool KnobBaseCreator::apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
	// The cast also accepts classes derived from CKnobBase; any other view, or null, makes the
	// step fail.
	auto knob = dynamic_cast<CKnobBase*> (view);
	if (!knob)
		return false;
	double d = 0;
	if (attributes.getDoubleAttribute ("angle-start", d))
		knob->setStartAngle (static_cast<float> (d));
	if (attributes.getDoubleAttribute ("angle-range", d))
		knob->setRangeAngle (static_cast<float> (d));
	if (attributes.getDoubleAttribute ("zoom-factor", d))
		knob->setZoomFactor (static_cast<float> (d));
	return true;
}

KnobCreator::KnobCreator ()
: AttributeTableCreator ({
      {"value-inset", kFloatType},
      {"handle-color", kColorType},
      {"corona-color", kColorType},
  })
{
}

CView* KnobCreator::create (const UIAttributes&, const IUIDescription*) const
{
	// Starts with an empty rectangle, no listener and tag -1, to be filled in by apply.
	return new CKnob (CRect (), nullptr, -1);
}

bool KnobCreator::apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const
{
	auto knob = dynamic_cast<CKnob*> (view);
	if (!knob)
		return false;
	double d = 0;
	if (attributes.getDoubleAttribute ("value-inset", d))
		knob->setInsetValue (d);
	CColor color;
	// color is passed on only when readColor succeeds, so an absent attribute keeps the knob's
	// colour and the shared variable cannot carry the handle colour over to the corona.
	if (UIViewCreator::readColor (attributes, "handle-color", description, color))
		knob->setHandleColor (color);
	if (UIViewCreator::readColor (attributes, "corona-color", description, color))
		knob->setCoronaColor (color);
	return true;
}

} // namespace VSTGUI
