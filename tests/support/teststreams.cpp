/*
 * Backs a state stream with a byte vector, and builds and decodes state records for it. Read,
 * write and seek share one cursor, so a test has to seek back before reading what it wrote. A read
 * or write that moves fewer bytes than asked still advances the cursor, and returns kResultFalse.
 * The helpers put the low byte first whatever the machine's byte order, and stateBytes chains them
 * into 68 bytes: 8 of header, 56 of doubles and 4 of bypass.
 */
#include "tests/support/teststreams.h"

#include <algorithm>
#include <cstring>

namespace Tovrine {
namespace Test {

using namespace Steinberg;

ByteStream::ByteStream (std::vector<uint8_t> bytes, size_t capacity)
: data (std::move (bytes)), capacity (capacity)
{
}

tresult PLUGIN_API ByteStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
	// A seek may leave the cursor past the end, which counts as nothing available. From cursor 8
	// of 10 bytes, a request for 4 copies 2.
	const int64_t available = std::max<int64_t> (0, static_cast<int64_t> (data.size ()) - cursor);
	const int64_t n = std::min<int64_t> (std::max<int32> (numBytes, 0), available);
	if (n > 0)
		std::memcpy (buffer, data.data () + cursor, static_cast<size_t> (n));
	cursor += n;
	if (numBytesRead)
		*numBytesRead = static_cast<int32> (n);
	return n == numBytes ? kResultOk : kResultFalse;
}

tresult PLUGIN_API ByteStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
	++writes;
	// SIZE_MAX would turn into -1 as a signed number, hence the cap.
	const int64_t room = static_cast<int64_t> (std::min<size_t> (capacity, INT64_MAX)) - cursor;
	const int64_t n = std::min<int64_t> (std::max<int32> (numBytes, 0), std::max<int64_t> (room, 0));
	// Writing after a seek past the end fills the gap with zeros.
	if (static_cast<size_t> (cursor + n) > data.size ())
		data.resize (static_cast<size_t> (cursor + n));
	if (n > 0)
		std::memcpy (data.data () + cursor, buffer, static_cast<size_t> (n));
	cursor += n;
	if (numBytesWritten)
		*numBytesWritten = static_cast<int32> (n);
	return n == numBytes ? kResultOk : kResultFalse;
}

tresult PLUGIN_API ByteStream::seek (int64 pos, int32 mode, int64* result)
{
	int64_t base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? cursor : static_cast<int64_t> (data.size ());
	if (base + pos < 0)
		return kResultFalse;
	cursor = base + pos;
	if (result)
		*result = cursor;
	return kResultOk;
}

tresult PLUGIN_API ByteStream::tell (int64* pos)
{
	if (!pos)
		return kInvalidArgument;
	*pos = cursor;
	return kResultOk;
}

tresult PLUGIN_API ByteStream::queryInterface (const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, IBStream::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = this;
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

void appendU64 (std::vector<uint8_t>& out, uint64_t value)
{
	for (int i = 0; i < 8; ++i)
		out.push_back (static_cast<uint8_t> (value >> (8 * i)));
}

void appendDouble (std::vector<uint8_t>& out, double value)
{
	uint64_t bits = 0;
	std::memcpy (&bits, &value, sizeof bits);
	appendU64 (out, bits);
}

void appendI32 (std::vector<uint8_t>& out, int32_t value)
{
	const auto bits = static_cast<uint32_t> (value);
	for (int i = 0; i < 4; ++i)
		out.push_back (static_cast<uint8_t> (bits >> (8 * i)));
}

std::vector<uint8_t> stateBytes (const double (&values)[7], int32_t bypass, uint64_t header)
{
	std::vector<uint8_t> out;
	appendU64 (out, header);
	for (double v : values)
		appendDouble (out, v);
	appendI32 (out, bypass);
	return out;
}

double doubleAt (const std::vector<uint8_t>& bytes, size_t offset)
{
	uint64_t bits = 0;
	// Goes from the highest byte down; at() throws if the record is too short.
	for (int i = 7; i >= 0; --i)
		bits = (bits << 8) | bytes.at (offset + static_cast<size_t> (i));
	double value = 0;
	std::memcpy (&value, &bits, sizeof value);
	return value;
}

} // namespace Test
} // namespace Tovrine
