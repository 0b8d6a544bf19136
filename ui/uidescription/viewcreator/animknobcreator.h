/*
 * Declares the creator for animated knobs, which adds two attributes of its own and leaves the
 * rest to the creators reached through its base name, starting with "CKnobBase".
 */
#pragma once

#include "ui/uidescription/uiviewcreator.h"

namespace VSTGUI {

// "CAnimKnob": a knob shown as frames of its bitmap
class AnimKnobCreator : public AttributeTableCreator
{
public:
	AnimKnobCreator ();
	IdStringPtr getViewName () const override { return "CAnimKnob"; }
	IdStringPtr getBaseViewName () const override { return "CKnobBase"; }
	UTF8StringPtr getDisplayName () const override { return "Animation Knob"; }
	CView* create (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
