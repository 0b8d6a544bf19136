#include "fuzz/fuzzsupport.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <cmath>
#include <vector>

namespace Tovrine {
namespace Fuzz {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// low rates: short delay lines to allocate per input, and an echo fade cycle (110 ms)
// within the frames of a few short blocks; one on each side of the echo low-pass's 8 kHz
// design limit, and with a line of an odd length
double sampleRate (uint16_t options) { return options & 0x100 ? 8001.0 : 1000.0; }
bool doublePrecision (uint16_t options) { return options & 1; }
int32 blockLength (uint16_t options) { return 1 + ((options >> 1) & 0x1f); }
int32 blockCount (uint16_t options) { return 1 + ((options >> 6) & 3); }

template <typename Sample>
void run (PlugProcessor& processor, int32 frames, int32 blocks)
{
	std::vector<Sample> in[2], out[2];
	for (int c = 0; c < 2; ++c)
	{
		in[c].resize (static_cast<size_t> (frames));
		out[c].assign (static_cast<size_t> (frames), 0);
	}
	Sample* inPtrs[2] = {in[0].data (), in[1].data ()};
	Sample* outPtrs[2] = {out[0].data (), out[1].data ()};
	AudioBusBuffers inBus {}, outBus {};
	inBus.numChannels = outBus.numChannels = 2;
	if constexpr (sizeof (Sample) == 8)
	{
		inBus.channelBuffers64 = inPtrs;
		outBus.channelBuffers64 = outPtrs;
	}
	else
	{
		inBus.channelBuffers32 = inPtrs;
		outBus.channelBuffers32 = outPtrs;
	}

	ProcessData data {};
	data.processMode = kRealtime;
	data.symbolicSampleSize = sizeof (Sample) == 8 ? kSample64 : kSample32;
	data.numSamples = frames;
	data.numInputs = data.numOutputs = 1;
	data.inputs = &inBus;
	data.outputs = &outBus;

	int64_t t = 0;
	for (int32 b = 0; b < blocks; ++b)
	{
		for (int c = 0; c < 2; ++c)
			for (auto& s : in[c])
				s = static_cast<Sample> (0.5 * std::sin (0.05 * static_cast<double> (t++)));
		processor.process (data);
	}
}

} // namespace

void prepare (PlugProcessor& processor, uint16_t options)
{
	processor.initialize (nullptr);
	SpeakerArrangement stereo = SpeakerArr::kStereo;
	SpeakerArrangement stereoOut = SpeakerArr::kStereo;
	processor.setBusArrangements (&stereo, 1, &stereoOut, 1);
	ProcessSetup setup {kRealtime, doublePrecision (options) ? kSample64 : kSample32, 512, sampleRate (options)};
	processor.setupProcessing (setup);
}

void processSome (PlugProcessor& processor, uint16_t options)
{
	if (doublePrecision (options))
		run<double> (processor, blockLength (options), blockCount (options));
	else
		run<float> (processor, blockLength (options), blockCount (options));
}

} // namespace Fuzz
} // namespace Tovrine
