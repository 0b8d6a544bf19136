/*
 * Stores and restores the parameter record as a fixed sequence of 8 + 7 * 8 + 4 = 68 bytes.
 * write() and read() must keep the same field order, since the stream carries no names.
 */
#include "module/plugstate.h"

#include "base/source/fstreamer.h"

namespace Steinberg {
namespace Vst {

tresult PlugState::write (IBStream* stream) const
{
	if (!stream)
		return kResultFalse;
	IBStreamer streamer (stream, kLittleEndian);
	const ParamValue values[] = {level, delay, depth, degree, rate, feedback, mix};
	if (!streamer.writeInt64u (0))
		return kResultFalse;
	for (ParamValue value : values)
		if (!streamer.writeDouble (value))
			return kResultFalse;
	if (!streamer.writeInt32 (bypass ? 1 : 0))
		return kResultFalse;
	return kResultOk;
}

tresult PlugState::read (IBStream* stream)
{
	if (!stream)
		return kResultFalse;
	IBStreamer streamer (stream, kLittleEndian);
	uint64 header = 0;
	ParamValue values[7] = {};
	int32 bypassFlag = 0;
	if (!streamer.readInt64u (header))
		return kResultFalse;
	for (ParamValue& value : values)
		if (!streamer.readDouble (value))
			return kResultFalse;
	if (!streamer.readInt32 (bypassFlag))
		return kResultFalse;

	// Assigned only after the last read has succeeded, so a short stream leaves the old values in
	// place.
	level = values[0];
	delay = values[1];
	depth = values[2];
	degree = values[3];
	rate = values[4];
	feedback = values[5];
	mix = values[6];
	// A negative flag counts as off, just like 0.
	bypass = bypassFlag > 0;
	return kResultOk;
}

} // namespace Vst
} // namespace Steinberg
