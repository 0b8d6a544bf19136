#pragma once

#include "host/parameterchanges.h"
#include "host/plugininstance.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <vector>

namespace Tovrine {
namespace Host {

// Stereo audio, one vector per channel.
struct AudioBuffer
{
	double sampleRate = 44100.0;
	std::vector<float> channels[2];

	size_t frames () const { return channels[0].size (); }
};

// A stereo test signal: 100 ms tone bursts (440 Hz left, 660 Hz right) every
// 250 ms, so that echoes fall into the gaps, after a full-scale click.
AudioBuffer testSignal (double seconds, double sampleRate);

// Drives one processor through processing: the constructor negotiates two
// stereo buses, sets up and activates it (main thread); process() feeds blocks
// (the thread that calls it acts as the audio thread); the destructor stops and
// deactivates.
class Renderer
{
public:
	Renderer (IAudioProcessor* processor, IComponent* component, double sampleRate, int32 blockSize);
	~Renderer ();
	Renderer (const Renderer&) = delete;
	Renderer& operator= (const Renderer&) = delete;

	// `changes` reach the processor at offset 0 of the first block.
	AudioBuffer process (const AudioBuffer& input, const std::vector<PluginInstance::Change>& changes = {});

private:
	IAudioProcessor* processor;
	IComponent* component;
	int32 blockSize;
	ParameterChanges inputChanges;
	ParameterChanges outputChanges;
	ProcessContext context {};
};

} // namespace Host
} // namespace Tovrine
