// The slider creator's mode attributes, "free-click" and "mode". For now sliders keep their
// stored mode and the names are not offered.
#include "ui/lib/controls/csliderbase.h"
#include "ui/uidescription/uiattributes.h"
#include "ui/uidescription/viewcreator/slidercreator.h"

namespace VSTGUI {

void SliderBaseCreator::applySliderMode (CSliderBase*, const UIAttributes&) {}

bool SliderBaseCreator::getSliderModeValue (const CSliderBase*, std::string&) { return false; }

void SliderBaseCreator::getSliderModeNames (ConstStringPtrList&) {}

} // namespace VSTGUI
