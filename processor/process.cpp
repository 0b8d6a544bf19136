#include "processor/plugprocessor.h"

#include "module/plugids.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "processor/floatmode.h"

#include <algorithm>
#include <cstring>

namespace Steinberg {
namespace Vst {

namespace {

void setParam (PlugState& params, ParamID id, ParamValue value)
{
	switch (id)
	{
		case kLevelId: params.level = value; break;
		case kDelayId: params.delay = value; break;
		case kDepthId: params.depth = value; break;
		case kDegreeId: params.degree = value; break;
		case kRateId: params.rate = value; break;
		case kFeedbackId: params.feedback = value; break;
		case kMixId: params.mix = value; break;
		case kBypassId: params.bypass = value > 0.5; break;
		default: break;
	}
}

int32 channelCount (const AudioBusBuffers& bus)
{
	return bus.channelBuffers32 ? std::max<int32> (bus.numChannels, 0) : 0;
}

void* channel (const AudioBusBuffers& bus, int32 index)
{
	return index < channelCount (bus) ? bus.channelBuffers32[index] : nullptr;
}

} // namespace

// audio thread; never together with setActive or setupProcessing
tresult PLUGIN_API PlugProcessor::process (ProcessData& data)
{
	// until the call returns, whichever way
	const SubnormalsAsZero mode;
	bool changed = takeRestoredState ();
	if (data.inputParameterChanges)
		changed = applyParameterChanges (*data.inputParameterChanges) || changed;
	if (changed)
		// lock-free hand-over: getState on the main thread takes the newest params
		reportedState.publish ({params, takenGeneration});

	if (data.numInputs <= 0 || data.numOutputs <= 0 || !data.inputs || !data.outputs)
		return kResultOk;
	if (data.numSamples <= 0)
		return kResultOk;

	if (params.bypass || !engineCanRun (data))
	{
		passThrough (data);
		return kResultOk;
	}
	AudioBusBuffers& in = data.inputs[0];
	AudioBusBuffers& out = data.outputs[0];
	if (data.symbolicSampleSize == kSample32)
		processAudio (in.channelBuffers32, out.channelBuffers32, in.numChannels, data.numSamples);
	else
		processAudio (in.channelBuffers64, out.channelBuffers64, in.numChannels, data.numSamples);
	return kResultOk;
}

// Only the last point of each queue counts, for the whole block; true when there was a queue.
bool PlugProcessor::applyParameterChanges (IParameterChanges& changes)
{
	bool any = false;
	const int32 count = changes.getParameterCount ();
	for (int32 i = 0; i < count; ++i)
	{
		IParamValueQueue* queue = changes.getParameterData (i);
		if (!queue)
			continue;
		const int32 points = queue->getPointCount ();
		const ParamID id = queue->getParameterId ();
		// wraps round for the lowest count a broken host could claim
		const auto last = static_cast<int32> (static_cast<uint32> (points) - 1u);
		int32 offset = 0;
		ParamValue value = 0.0;
		if (id <= kBypassId && queue->getPoint (last, offset, value) == kResultOk)
			setParam (params, id, value);
		updateParams (false);
		any = true;
	}
	return any;
}

// The engine needs its lines and two channels with samples on both sides.
bool PlugProcessor::engineCanRun (const ProcessData& data) const
{
	if (!linesAllocated ())
		return false;
	for (const AudioBusBuffers* bus : {&data.inputs[0], &data.outputs[0]})
	{
		if (!channel (*bus, 0) || !channel (*bus, 1))
			return false;
	}
	return true;
}

// Bypass, and the outcome wherever the engine cannot run: each output channel gets its
// input channel, or silence when there is none.
void PlugProcessor::passThrough (ProcessData& data) const
{
	const AudioBusBuffers& in = data.inputs[0];
	const AudioBusBuffers& out = data.outputs[0];
	// the block's own sample size tells how large its buffers are
	const size_t bytes = static_cast<size_t> (data.numSamples) *
	                     (data.symbolicSampleSize == kSample32 ? sizeof (Sample32) : sizeof (Sample64));
	for (int32 c = 0; c < channelCount (out); ++c)
	{
		void* dst = channel (out, c);
		const void* src = channel (in, c);
		if (!dst || src == dst)
			continue;
		if (src)
			std::memmove (dst, src, bytes);
		else
			std::memset (dst, 0, bytes);
	}
}

} // namespace Vst
} // namespace Steinberg
