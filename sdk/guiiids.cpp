// The view interfaces' identifiers, which this copy of the SDK declares but does
// not define; part of the vst3sdk library so that its own code finds them.
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg {
DEF_CLASS_IID (IPlugView)
DEF_CLASS_IID (IPlugFrame)
} // namespace Steinberg
