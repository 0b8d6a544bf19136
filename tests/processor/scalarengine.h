#pragma once

#include "processor/plugprocessor.h"

namespace Tovrine {
namespace Test {

// The engine's loop as it ran before it took both channels in one pass: one channel
// after the other in scalar doubles, with a real clear of both echo lines at the
// switch. Every kernel form must give its bits. It runs on the engine fields and lines
// of `p` (leaving echoFilled alone), like processAudio.
template <typename Sample>
void runScalarEngine (Steinberg::Vst::PlugProcessor& p, Sample** inputs, Sample** outputs, int numSamples);

} // namespace Test
} // namespace Tovrine
