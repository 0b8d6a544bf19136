#pragma once

#include "ui/uidescription/uiviewcreator.h"

namespace VSTGUI {

// "CKnobBase": the angles and the fine-drag factor of every knob; not creatable on its own
class KnobBaseCreator : public AttributeTableCreator
{
public:
	KnobBaseCreator ();
	IdStringPtr getViewName () const override { return "CKnobBase"; }
	IdStringPtr getBaseViewName () const override { return "CControl"; }
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

// "CKnob": a drawn knob
class KnobCreator : public AttributeTableCreator
{
public:
	KnobCreator ();
	IdStringPtr getViewName () const override { return "CKnob"; }
	IdStringPtr getBaseViewName () const override { return "CKnobBase"; }
	UTF8StringPtr getDisplayName () const override { return "Knob"; }
	CView* create (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
