#pragma once

#include "ui/uidescription/uiviewcreator.h"

namespace VSTGUI {

class CSliderBase;

// the attributes common to all sliders: "mode", "orientation", "reverse-orientation",
// "handle-offset", "zoom-factor"; the mode attributes are handled in controls/
class SliderBaseCreator : public ViewCreatorAdapter
{
public:
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
	bool getAttributeNames (StringList& attributeNames) const override;
	AttrType getAttributeType (const std::string& attributeName) const override;
	bool getAttributeValue (CView* view, const std::string& attributeName, std::string& stringValue,
	                        const IUIDescription* desc) const override;
	bool getPossibleListValues (const std::string& attributeName, ConstStringPtrList& values) const override;

private:
	// "free-click" then "mode"
	static void applySliderMode (CSliderBase* slider, const UIAttributes& attributes);
	static bool getSliderModeValue (const CSliderBase* slider, std::string& stringValue);
	static void getSliderModeNames (ConstStringPtrList& values);
};

// "CSlider": the bitmaps and colours of a slider, then the common slider attributes
class SliderCreator : public SliderBaseCreator
{
public:
	IdStringPtr getViewName () const override { return "CSlider"; }
	IdStringPtr getBaseViewName () const override { return "CControl"; }
	UTF8StringPtr getDisplayName () const override { return "Slider"; }
	CView* create (const UIAttributes& attributes, const IUIDescription* description) const override;
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
	bool getAttributeNames (StringList& attributeNames) const override;
	AttrType getAttributeType (const std::string& attributeName) const override;
	bool getAttributeValue (CView* view, const std::string& attributeName, std::string& stringValue,
	                        const IUIDescription* desc) const override;
};

} // namespace VSTGUI
