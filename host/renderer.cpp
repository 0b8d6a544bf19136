/*
 * Renders stereo audio offline through one plug-in processor, block by block. The constructor
 * fixes buses, rate and block size before it activates the component, process() cuts a whole
 * buffer into blocks, and the destructor undoes the activation in reverse order. The play position
 * carries over from one process() call to the next, so a second call continues the same timeline.
 * Both interface pointers are held without a reference and must outlive the renderer. Refusals
 * surface as HostError.
 */
#include "host/renderer.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>

namespace Tovrine {
namespace Host {

AudioBuffer testSignal (double seconds, double sampleRate)
{
	AudioBuffer audio;
	audio.sampleRate = sampleRate;
	// Rounded, since a product such as 0.29 * 100 comes out just below 29 and a plain cast would
	// lose a frame.
	const auto frames = static_cast<size_t> (std::lround (seconds * sampleRate));
	for (int c = 0; c < 2; ++c)
	{
		audio.channels[c].resize (frames);
		const double hz = c == 0 ? 440.0 : 660.0;
		for (size_t i = 0; i < frames; ++i)
		{
			const double t = static_cast<double> (i) / sampleRate;
			// At t = 0.30 s the remainder is 0.05, so the tone sounds; at 0.45 s it is 0.20 and
			// the gate is shut.
			const double gate = std::fmod (t, 0.25) < 0.1 ? 0.5 : 0.0;
			audio.channels[c][i] = static_cast<float> (gate * std::sin (6.283185307179586 * hz * t));
		}
		if (frames > 0)
			audio.channels[c][0] = 1.0f;
	}
	return audio;
}

Renderer::Renderer (IAudioProcessor* processor, IComponent* component, double sampleRate, int32 blockSize)
: processor (processor), component (component), blockSize (blockSize)
{
	if (blockSize <= 0)
		throw HostError ("the block size must be positive");
	SpeakerArrangement stereo[] = {SpeakerArr::kStereo};
	SpeakerArrangement out[] = {SpeakerArr::kStereo};
	if (processor->setBusArrangements (stereo, 1, out, 1) != kResultOk)
		throw HostError ("the processor refuses a stereo input and output");
	component->activateBus (kAudio, kInput, 0, true);
	component->activateBus (kAudio, kOutput, 0, true);

	ProcessSetup setup {kOffline, kSample32, blockSize, sampleRate};
	if (processor->setupProcessing (setup) != kResultOk)
		throw HostError ("the processor refuses the set-up (" + std::to_string (sampleRate) + " Hz, " +
		                 std::to_string (blockSize) + " samples)");
	// This is the last check that throws: C++ runs no destructor when a constructor throws, so
	// throwing after a successful activation would leave the component active.
	if (component->setActive (true) != kResultOk)
		throw HostError ("the processor refuses to be activated");
	processor->setProcessing (true); // may answer kNotImplemented

	context.sampleRate = sampleRate;
	context.tempo = 120.0;
	context.timeSigNumerator = 4;
	context.timeSigDenominator = 4;
	context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
}

Renderer::~Renderer ()
{
	processor->setProcessing (false);
	component->setActive (false);
}

// The right channel must be as long as the left, since frames() measures the left one. An empty
// input runs no block, so its changes are not delivered.
AudioBuffer Renderer::process (const AudioBuffer& input, const std::vector<PluginInstance::Change>& changes)
{
	AudioBuffer output;
	output.sampleRate = input.sampleRate;
	for (auto& channel : output.channels)
		channel.assign (input.frames (), 0.0f);

	// the processor reads from the input while writing the output, so each has
	// its own memory; the input copy is writable as the interface asks
	std::vector<float> in[2] = {input.channels[0], input.channels[1]};
	// With 1000 frames and blocks of 512 the passes start at 0 and 512, and the second has 488
	// samples.
	for (size_t start = 0; start < input.frames (); start += static_cast<size_t> (blockSize))
	{
		const auto frames =
		    static_cast<int32> (std::min (static_cast<size_t> (blockSize), input.frames () - start));
		float* inPtrs[2] = {in[0].data () + start, in[1].data () + start};
		float* outPtrs[2] = {output.channels[0].data () + start, output.channels[1].data () + start};
		AudioBusBuffers inBus {};
		inBus.numChannels = 2;
		inBus.channelBuffers32 = inPtrs;
		AudioBusBuffers outBus {};
		outBus.numChannels = 2;
		outBus.channelBuffers32 = outPtrs;

		inputChanges.clear ();
		outputChanges.clear ();
		if (start == 0)
		{
			for (const PluginInstance::Change& change : changes)
			{
				int32 index = 0;
				if (IParamValueQueue* queue = inputChanges.addParameterData (change.id, index))
					queue->addPoint (0, change.value, index);
			}
		}

		ProcessData data {};
		data.processMode = kOffline;
		data.symbolicSampleSize = kSample32;
		data.numSamples = frames;
		data.numInputs = 1;
		data.numOutputs = 1;
		data.inputs = &inBus;
		data.outputs = &outBus;
		data.inputParameterChanges = &inputChanges;
		data.outputParameterChanges = &outputChanges;
		data.processContext = &context;
		if (processor->process (data) != kResultOk)
			throw HostError ("the processor failed on the block at sample " + std::to_string (start));
		// Advanced after the call, so each block sees the position of its own first sample.
		context.projectTimeSamples += frames;
	}
	return output;
}

} // namespace Host
} // namespace Tovrine
