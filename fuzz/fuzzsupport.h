#pragma once

#include "processor/plugprocessor.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstddef>
#include <cstdint>

namespace Tovrine {
namespace Fuzz {

// The fuzzer's bytes as a host's read-only state stream.
inline Steinberg::IPtr<Steinberg::MemoryStream> streamOf (const uint8_t* data, size_t size)
{
	return Steinberg::owned (
	    new Steinberg::MemoryStream (const_cast<uint8_t*> (data), static_cast<Steinberg::TSize> (size)));
}

// The options of the processing: the first two bytes, which lie in the record's header
// and so change nothing that the readers take.
inline uint16_t optionsOf (const uint8_t* data, size_t size)
{
	return static_cast<uint16_t> ((size > 0 ? data[0] : 0) | (size > 1 ? data[1] << 8 : 0));
}

// Runs an activated processor through one to four short blocks of a test signal;
// `options` picks the sample size, the block length (1 to 32) and the block count.
void processSome (Steinberg::Vst::PlugProcessor& processor, uint16_t options);

// A processor as a host prepares it: initialised, negotiated, set up at one of two low
// rates that `options` picks.
void prepare (Steinberg::Vst::PlugProcessor& processor, uint16_t options);

} // namespace Fuzz
} // namespace Tovrine
