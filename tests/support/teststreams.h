#pragma once

#include "pluginterfaces/base/ibstream.h"

#include <cstdint>
#include <vector>

namespace Tovrine {
namespace Test {

// An IBStream over a byte vector that accepts at most `capacity` bytes in all,
// reading and writing only part of a request at its end, as a full disk would.
class ByteStream : public Steinberg::IBStream
{
public:
	explicit ByteStream (std::vector<uint8_t> bytes = {}, size_t capacity = SIZE_MAX);

	const std::vector<uint8_t>& bytes () const { return data; }
	int64_t position () const { return cursor; }
	int writeCalls () const { return writes; }

	Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes,
	                                    Steinberg::int32* numBytesRead) override;
	Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes,
	                                     Steinberg::int32* numBytesWritten) override;
	Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode,
	                                    Steinberg::int64* result) override;
	Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

	// lives on the test's stack: reference counting is a no-op
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	std::vector<uint8_t> data;
	size_t capacity;
	int64_t cursor = 0;
	int writes = 0;
};

// Little-endian encoding helpers for building state records by hand.
void appendU64 (std::vector<uint8_t>& out, uint64_t value);
void appendDouble (std::vector<uint8_t>& out, double value);
void appendI32 (std::vector<uint8_t>& out, int32_t value);
std::vector<uint8_t> stateBytes (const double (&values)[7], int32_t bypass, uint64_t header = 0);
double doubleAt (const std::vector<uint8_t>& bytes, size_t offset);

} // namespace Test
} // namespace Tovrine
