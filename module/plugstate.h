#pragma once

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/vsttypes.h"

namespace Steinberg {
namespace Vst {

// The processor's parameter record and its 68-byte little-endian stream format:
// an unsigned 64-bit header (written 0, ignored on reading), seven doubles in the
// order of the parameter ids, then the bypass flag as a signed 32-bit integer.
struct PlugState
{
	static constexpr int32 kStreamSize = 68;

	ParamValue level;
	ParamValue delay;
	ParamValue depth;
	ParamValue degree;
	ParamValue rate;
	ParamValue feedback;
	ParamValue mix;
	bool bypass;

	// Writes the whole record; stops at the first refused write.
	tresult write (IBStream* stream) const;
	// All or nothing: on failure the record is untouched. Values are taken as read,
	// without a range check.
	tresult read (IBStream* stream);
};

} // namespace Vst
} // namespace Steinberg
