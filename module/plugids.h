#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/vsttypes.h"

namespace Steinberg {
namespace Vst {

// Parameter ids: shared by processor, controller and the control tags of plug.uidesc.
// They also give the order of the fields in the state record.
enum : ParamID
{
	kLevelId = 0,
	kDelayId = 1,
	kDepthId = 2,
	kDegreeId = 3,
	kRateId = 4,
	kFeedbackId = 5,
	kMixId = 6,
	kBypassId = 7,
};

static const FUID PlugProcessorUID (0x5A53C0DE, 0x7A3F4B21, 0x9E1D6C48, 0xB07E0A01);
static const FUID PlugControllerUID (0x5A53C0DE, 0x7A3F4B21, 0x9E1D6C48, 0xB07E0A02);

} // namespace Vst
} // namespace Steinberg
