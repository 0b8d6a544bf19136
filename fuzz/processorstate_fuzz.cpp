// The processor's setState on arbitrary bytes, before and while it is active,
// each followed by processing.
#include "fuzz/fuzzsupport.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	// bytes after the 68 of the record stay unread; the last one picks the options
	const uint8_t options = size > 0 ? data[size - 1] : 0;
	auto processor = owned (new PlugProcessor);
	Tovrine::Fuzz::prepare (*processor, options);

	processor->setState (Tovrine::Fuzz::streamOf (data, size));
	processor->setActive (true);
	Tovrine::Fuzz::processSome (*processor, options);

	// a state restored into a running processor
	processor->setState (Tovrine::Fuzz::streamOf (data + size / 2, size - size / 2));
	Tovrine::Fuzz::processSome (*processor, options);

	processor->setActive (false);
	processor->terminate ();
	return 0;
}
