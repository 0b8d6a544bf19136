#pragma once

#include "ui/lib/controls/cslider.h"
#include "ui/uidescription/uiattributes.h"
#include "ui/uidescription/uiviewfactory.h"

#include <string>
#include <utility>
#include <vector>

namespace Tovrine {
namespace Test {

using SliderAttributes = std::vector<std::pair<const char*, const char*>>;

inline const VSTGUI::IViewCreator& sliderCreator ()
{
	return *VSTGUI::UIViewFactory::standard ().getViewCreator ("CSlider");
}

// a 120 x 20 "CSlider" made by the standard factory from the given attributes
inline VSTGUI::SharedPointer<VSTGUI::CSlider> makeSlider (const SliderAttributes& attributes)
{
	VSTGUI::UIAttributes a;
	a.setAttribute ("class", "CSlider");
	a.setAttribute ("size", "120, 20");
	for (const auto& [name, value] : attributes)
		a.setAttribute (name, value);
	return VSTGUI::SharedPointer<VSTGUI::CSlider> (
	    dynamic_cast<VSTGUI::CSlider*> (VSTGUI::UIViewFactory::standard ().createView (a, nullptr)), false);
}

// what the creator writes back for the attribute, or "untouched"
inline std::string valueOf (VSTGUI::CView* view, const std::string& name)
{
	std::string value = "untouched";
	sliderCreator ().getAttributeValue (view, name, value, nullptr);
	return value;
}

} // namespace Test
} // namespace Tovrine
