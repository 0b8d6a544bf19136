// The processor's setState on arbitrary bytes, before and while it is active,
// each followed by processing. The whole input is the first stream and what follows
// its first record the second, so that an input of two records restores both.
#include "fuzz/fuzzsupport.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	const uint16_t options = Tovrine::Fuzz::optionsOf (data, size);
	auto processor = owned (new PlugProcessor);
	Tovrine::Fuzz::prepare (*processor, options);

	processor->setState (Tovrine::Fuzz::streamOf (data, size));
	processor->setActive (true);
	Tovrine::Fuzz::processSome (*processor, options);

	// a state restored into a running processor
	const size_t second = std::min<size_t> (size, PlugState::kStreamSize);
	processor->setState (Tovrine::Fuzz::streamOf (data + second, size - second));
	Tovrine::Fuzz::processSome (*processor, options);

	processor->setActive (false);
	processor->terminate ();
	return 0;
}
