/*
 * Checks the stored form of PlugState: an 8-byte header, seven doubles and a 4-byte bypass flag,
 * little-endian. Records are written to and read from in-memory streams, some of them cut short or
 * limited in capacity. A read either fills the whole record or leaves it as it was.
 */
#include "module/plugstate.h"
#include "tests/support/teststreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ByteStream;
using Tovrine::Test::stateBytes;

namespace {

// Seven different values, so that two fields swapped in the stored order would show.
const PlugState kSample {0.75, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, true};

// Compares the bits because == would call NaN different from itself and -0.0 equal to 0.0. It
// relies on the seven doubles lying side by side from level on.
bool sameBits (const PlugState& a, const PlugState& b)
{
	return std::memcmp (&a.level, &b.level, 7 * sizeof (double)) == 0 && a.bypass == b.bypass;
}

} // namespace

TEST (PlugState, WritesSixtyEightLittleEndianBytes)
{
	for (bool bypass : {true, false})
	{
		PlugState state = kSample;
		state.bypass = bypass;
		ByteStream stream;
		ASSERT_EQ (state.write (&stream), kResultOk);
		const auto& b = stream.bytes ();
		// 8 + 7 * 8 + 4 = 68.
		ASSERT_EQ (b.size (), 68u);
		for (int i = 0; i < 8; ++i)
			EXPECT_EQ (b[i], 0) << i;
		// 0.75 is 0x3FE8000000000000 as a double, stored with the lowest byte first.
		const uint8_t level[] = {0, 0, 0, 0, 0, 0, 0xE8, 0x3F};
		EXPECT_EQ (std::memcmp (&b[8], level, 8), 0);
		const uint8_t flag[] = {bypass ? uint8_t (1) : uint8_t (0), 0, 0, 0};
		EXPECT_EQ (std::memcmp (&b[64], flag, 4), 0);
	}
}

TEST (PlugState, RoundTripKeepsEveryBit)
{
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const double inf = std::numeric_limits<double>::infinity ();
	for (const PlugState& original : {kSample, PlugState {1.5, -0.25, nan, inf, -inf, 0.0, -0.0, false}})
	{
		ByteStream stream;
		ASSERT_EQ (original.write (&stream), kResultOk);
		ByteStream in (stream.bytes ());
		PlugState copy {};
		ASSERT_EQ (copy.read (&in), kResultOk);
		EXPECT_TRUE (sameBits (original, copy));
	}
}

// Tries every length from 0 to 67. The stored values differ from kSample, so a field assigned
// before the failure would show.
TEST (PlugState, TruncatedStreamLeavesRecordUntouched)
{
	const auto whole = stateBytes ({0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9}, 1);
	for (size_t length = 0; length < 68; ++length)
	{
		ByteStream in ({whole.begin (), whole.begin () + static_cast<long> (length)});
		PlugState state = kSample;
		EXPECT_EQ (state.read (&in), kResultFalse) << length;
		EXPECT_TRUE (sameBits (state, kSample)) << length;
	}
}

TEST (PlugState, ReadTakesHeaderOfAnyValueAndLeavesTrailingBytes)
{
	// The header has all bits set, and 1.5 and -0.25 lie outside 0 to 1; they must come back
	// unclamped.
	auto bytes = stateBytes ({0.1, 0.2, 0.3, 0.4, 0.5, 1.5, -0.25}, 0, ~0ull);
	bytes.push_back (0xAB);
	ByteStream in (bytes);
	PlugState state = kSample;
	ASSERT_EQ (state.read (&in), kResultOk);
	// One byte of the 69 is left unread.
	EXPECT_EQ (in.position (), 68);
	EXPECT_TRUE (sameBits (state, PlugState {0.1, 0.2, 0.3, 0.4, 0.5, 1.5, -0.25, false}));
}

TEST (PlugState, BypassIsOnExactlyWhenAboveZero)
{
	const struct
	{
		int32_t stored;
		bool on;
	} cases[] = {{1, true}, {2, true}, {0, false}, {-1, false}, {INT32_MIN, false}, {INT32_MAX, true}};
	for (const auto& c : cases)
	{
		ByteStream in (stateBytes ({0, 0, 0, 0, 0, 0, 0}, c.stored));
		PlugState state = kSample;
		// Starts from the opposite of the expected value, so a read that leaves the flag alone
		// fails.
		state.bypass = !c.on;
		ASSERT_EQ (state.read (&in), kResultOk);
		EXPECT_EQ (state.bypass, c.on) << c.stored;
	}
}

TEST (PlugState, WriteStopsAtFirstRefusedValue)
{
	// Room for 20 bytes: 8 of header, 8 of level and 4 of the next double. That makes three write
	// calls, the third one incomplete.
	ByteStream stream ({}, 20);
	EXPECT_EQ (kSample.write (&stream), kResultFalse);
	// header and level whole, then the part of delay the stream took; nothing after it
	ASSERT_EQ (stream.bytes ().size (), 20u);
	EXPECT_EQ (Tovrine::Test::doubleAt (stream.bytes (), 8), 0.75);
	EXPECT_EQ (stream.writeCalls (), 3);
}

TEST (PlugState, NullStreamIsRefused)
{
	PlugState state = kSample;
	EXPECT_EQ (state.write (nullptr), kResultFalse);
	EXPECT_EQ (state.read (nullptr), kResultFalse);
	EXPECT_TRUE (sameBits (state, kSample));
}
