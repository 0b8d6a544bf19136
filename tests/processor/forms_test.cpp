#include "tests/processor/blocks.h"
#include "tests/processor/scalarengine.h"

#include "module/plugids.h"
#include "processor/stereo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ActiveProcessor;
using Tovrine::Test::echoAsRead;
using Tovrine::Test::forEachKernelForm;
using Tovrine::Test::noise;
using Tovrine::Test::runScalarEngine;
using Tovrine::Test::StereoBlock;
using Tovrine::Test::TestChanges;
using Tovrine::Test::TestQueue;

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN ();
constexpr double kInf = std::numeric_limits<double>::infinity ();

bool sameBits (double a, double b) { return std::memcmp (&a, &b, sizeof a) == 0; }

// equal bits, or both below the smallest normal number (which the engine may flush)
template <typename Sample>
bool sameOutput (Sample a, Sample b)
{
	const Sample tiny = std::numeric_limits<Sample>::min ();
	return std::memcmp (&a, &b, sizeof a) == 0 || (std::fabs (a) < tiny && std::fabs (b) < tiny);
}

} // namespace

TEST (StereoLanes, EachOperationGivesTheScalarBitsInBothForms)
{
	const double values[] = {0.0, -0.0,  1.0,    0.5,  -0.5,  1.0 - 1e-16, 7.0,
	                         7.5, 1e300, -1e300, kInf, -kInf, kNan,        5e-324};
	const double top = 7.0;
	// the scalar expressions, for lanes holding x and y
	const auto expected = [top] (double x, double y) {
		return std::vector<double> {x + y, x - y, x * y, x < 0.0 ? 0.0 : x, !(x >= 1.0) ? 1.0 : x > top ? top : x};
	};
	const auto check = [&] (auto tag, double x, double y) {
		using S = decltype (tag);
		const S a = S::of (x, y), b = S::of (y, x);
		const S got[] = {a + b, a - b, a * b, zeroIfNegative (a), clampToLine (a, S::all (top))};
		const std::vector<double> left = expected (x, y), right = expected (y, x);
		for (size_t i = 0; i < left.size (); ++i)
		{
			EXPECT_TRUE (sameBits (got[i].left (), left[i])) << i << ": " << x << ", " << y;
			EXPECT_TRUE (sameBits (got[i].right (), right[i])) << i << ": " << y << ", " << x;
		}
		if (std::fabs (x) < 1e9 && std::fabs (y) < 1e9)
		{
			int32 kl, kr;
			const S k = truncate (a, kl, kr);
			EXPECT_EQ (kl, static_cast<int32> (x));
			EXPECT_EQ (kr, static_cast<int32> (y));
			EXPECT_TRUE (sameBits (k.left (), static_cast<double> (kl)) &&
			             sameBits (k.right (), static_cast<double> (kr)));
		}
		// within the range of float, infinite or NaN
		const auto fitsFloat = [] (double v) { return !(std::fabs (v) > 1e38) || std::isinf (v); };
		if (fitsFloat (x) && fitsFloat (y))
		{
			float f[2];
			S::of (x, y).scatter (f, f + 1);
			EXPECT_TRUE (f[0] == static_cast<float> (x) || (std::isnan (f[0]) && std::isnan (x))) << x;
			EXPECT_TRUE (f[1] == static_cast<float> (y) || (std::isnan (f[1]) && std::isnan (y))) << y;
		}
	};
	for (double x : values)
	{
		for (double y : values)
		{
			check (PlainStereo {}, x, y);
#if defined(__SSE2__)
			check (SseStereo {}, x, y);
#endif
		}
	}
}

namespace {

// One processor on the engine's kernels, one on the scalar engine, fed alike through
// process (the scalar one with the block's audio run by hand after it).
template <typename Sample>
struct TwinSession
{
	static constexpr int32 kMaxBlock = 4096;

	ActiveProcessor real;
	ActiveProcessor reference;
	StereoBlock<Sample> realBlock {kMaxBlock, sizeof (Sample) == 8};
	StereoBlock<Sample> referenceBlock {kMaxBlock};

	// a block of `size` samples of noise with `changes` (may be null); false, with a
	// message, where the outputs differ
	::testing::AssertionResult block (int32 size, TestChanges* changes, uint32_t seed)
	{
		for (int c = 0; c < 2; ++c)
		{
			const auto in = noise (static_cast<size_t> (size), seed * 2 + static_cast<uint32_t> (c));
			std::copy (in.begin (), in.end (), realBlock.in[c].begin ());
			std::copy (in.begin (), in.end (), referenceBlock.in[c].begin ());
		}
		realBlock.data.numSamples = size;
		realBlock.data.inputParameterChanges = changes;
		real->process (realBlock.data);

		// the changes alone, then the scalar engine or the bypass copy
		referenceBlock.data.numSamples = 0;
		referenceBlock.data.inputParameterChanges = changes;
		reference->process (referenceBlock.data);
		if (reference->params.bypass)
			for (int c = 0; c < 2; ++c)
				std::copy (referenceBlock.in[c].begin (), referenceBlock.in[c].begin () + size,
				           referenceBlock.out[c].begin ());
		else
			runScalarEngine (*reference, referenceBlock.inPtrs, referenceBlock.outPtrs, size);

		for (int c = 0; c < 2; ++c)
			for (int32 i = 0; i < size; ++i)
				if (!sameOutput (realBlock.output (c)[i], referenceBlock.out[c][i]))
					return ::testing::AssertionFailure ()
					       << "channel " << c << " sample " << i << ": " << realBlock.output (c)[i] << " against "
					       << referenceBlock.out[c][i];
		return ::testing::AssertionSuccess ();
	}
};

// Twelve seconds at 48 kHz in blocks of changing size, with parameter changes (some out of
// range), Delay changes that switch the echo (some during a fade or a gap), bypass, and
// restored records with values outside 0..1, infinite or NaN.
template <typename Sample>
void expectSessionLikeTheScalarEngine ()
{
	TwinSession<Sample> twins;
	const int32 sizes[] = {512, 1, 333, 64, 4096, 17, 2048, 100};
	const ParamID others[] = {kLevelId, kDepthId, kDegreeId, kRateId, kFeedbackId, kMixId};
	const double oddValues[] = {0.0, 1.0, -0.5, 1.5, kNan, 0.3};
	const double records[][7] = {{0.6, 0.9, 0.2, 0.7, 0.5, 0.99, 0.8},
	                             {kNan, kNan, kNan, kNan, kNan, kNan, kNan},
	                             {kInf, -kInf, kInf, -kInf, kInf, kInf, -kInf},
	                             {1.0000001, -1e-300, 1e308, -1e308, 2.0, 1.0, 0.5}};
	std::mt19937 gen (3);
	std::uniform_real_distribution<double> unit (0.0, 1.0);
	int64_t frames = 0;
	for (int n = 0; frames < 12 * 48000; ++n)
	{
		std::vector<TestQueue> queues;
		if (n % 29 == 0 || n % 29 == 4)
			queues.emplace_back (kDelayId, std::vector<double> {unit (gen)});
		if (n % 7 == 0)
			queues.emplace_back (others[n / 7 % 6],
			                     std::vector<double> {n % 3 ? unit (gen) : oddValues[n / 21 % 6]});
		if (n % 53 == 40 || n % 53 == 45)
			queues.emplace_back (kBypassId, std::vector<double> {n % 53 == 40 ? 1.0 : 0.0});
		if (n % 61 == 30)
		{
			twins.real.restore (records[n / 61 % 4]);
			twins.reference.restore (records[n / 61 % 4]);
		}
		TestChanges changes (queues);
		const int32 size = sizes[n % 8];
		ASSERT_TRUE (twins.block (size, queues.empty () ? nullptr : &changes, static_cast<uint32_t> (n)))
		    << "block " << n << " at frame " << frames;
		frames += size;
	}
	const PlugProcessor& r = *twins.real;
	const PlugProcessor& s = *twins.reference;
	EXPECT_EQ (r.lfoCounter, s.lfoCounter);
	EXPECT_EQ (r.writeIndex, s.writeIndex);
	EXPECT_EQ (r.gapCountdown, s.gapCountdown);
	EXPECT_EQ (r.delayChangePending, s.delayChangePending);
	for (int i = 0; i < PlugProcessor::kNumLines; ++i)
	{
		EXPECT_TRUE (sameBits (r.readPos[i], s.readPos[i])) << i;
		EXPECT_TRUE (sameOutput (r.allpassState[i], s.allpassState[i])) << i;
	}
	EXPECT_TRUE (sameBits (r.echoFade, s.echoFade));
	EXPECT_TRUE (sameBits (r.smoothedGain, s.smoothedGain));
}

} // namespace

TEST (EngineForms, LongSessionsGiveTheBitsOfTheScalarEngine)
{
	forEachKernelForm ([] {
		expectSessionLikeTheScalarEngine<Sample32> ();
		expectSessionLikeTheScalarEngine<Sample64> ();
	});
}

namespace {

// loud, fully fed-back echo, half wet
constexpr double kLoudEcho[7] = {0.75, 0.5, 1.0, 1.0, 0.15, 1.0, 1.0};

void runScalar (ActiveProcessor& p, std::vector<double>& left, std::vector<double>& right, int32 blockSize)
{
	const auto total = static_cast<int32> (left.size ());
	for (int32 start = 0; start < total; start += blockSize)
	{
		double* ptrs[2] = {left.data () + start, right.data () + start};
		runScalarEngine (*p, ptrs, ptrs, std::min (blockSize, total - start));
	}
}

} // namespace

TEST (EngineForms, SwitchDropsEverySampleBeforeItWhereverItFallsInTheBlock)
{
	const struct
	{
		int32 blockSize, at; // the switch's sample in its block
	} cases[] = {{32, 0}, {32, 17}, {32, 31}, {512, 0}, {512, 511}, {1, 0}, {4096, 4095}};
	forEachKernelForm ([&] {
		for (const auto& c : cases)
		{
			// the first echo cycle, which keeps the echo at full gain up to the switch: its gap
			// held open while the lines fill, then ended on sample `switchAt` of what follows
			ActiveProcessor real (48000.0, kLoudEcho, false), reference (48000.0, kLoudEcho, false);
			for (ActiveProcessor* p : {&real, &reference})
			{
				(*p)->echoFade = 0.0;
				(*p)->gapCountdown = kMaxInt32;
			}
			std::vector<double> left = noise (24000, 1), right = noise (24000, 2);
			std::vector<double> refLeft = left, refRight = right;
			real.run (left, right);
			runScalar (reference, refLeft, refRight, 512);
			const int32 switchAt = 3 * c.blockSize + c.at;
			real->gapCountdown = reference->gapCountdown = switchAt + 1;

			// past the switch by more than the Delay time (283 ms), so that the lines refill
			left = noise (static_cast<size_t> (switchAt) + 20000, 3);
			right = noise (left.size (), 4);
			refLeft = left;
			refRight = right;
			const auto total = static_cast<int32> (left.size ());
			for (int32 start = 0, k = 0; start < total; start += c.blockSize, ++k)
			{
				double* ptrs[2] = {left.data () + start, right.data () + start};
				real->processAudio (ptrs, ptrs, 2, std::min (c.blockSize, total - start));
				if (k == 2)
				{
					ASSERT_TRUE (real->delayChangePending) << "no switch before its block";
				}
				else if (k == 3)
				{
					ASSERT_FALSE (real->delayChangePending) << "the switch in its block";
				}
			}
			runScalar (reference, refLeft, refRight, 1000);
			for (size_t i = 0; i < left.size (); ++i)
				ASSERT_TRUE (sameBits (left[i], refLeft[i]) && sameBits (right[i], refRight[i]))
				    << c.blockSize << " " << c.at << " sample " << i;
			// the older part of each echo line still holds what came before the switch, yet
			// reads as the cleared line of the scalar engine
			for (int ch = 0; ch < 2; ++ch)
			{
				EXPECT_NE (real->echoLine[ch], reference->echoLine[ch]);
				EXPECT_EQ (echoAsRead (*real, ch), reference->echoLine[ch]);
			}
		}
	});
}

TEST (EngineForms, WildReadPositionsGiveTheBitsOfTheScalarEngine)
{
	// read positions and centres (fixed and echo alike) that only a broken state gives:
	// about the ends of a line of 96960 samples, NaN, infinite, with targets below 0
	const struct
	{
		double position, centreMs;
	} cases[] = {{kNan, 35.0},      {-kInf, 35.0}, {kInf, 35.0},   {-1e300, -50.0},   {1e300, 1e300},
	             {-0.0, -50.0},     {0.5, 35.0},   {1.0, 35.0},    {96958.5, 2000.0}, {96959.0, 2000.0},
	             {96960.0, 2000.0}, {100.0, kNan}, {100.0, -kInf}, {100.0, kInf}};
	forEachKernelForm ([&] {
		for (const auto& c : cases)
		{
			ActiveProcessor real, reference;
			for (ActiveProcessor* p : {&real, &reference})
			{
				for (double& r : (*p)->readPos)
					r = c.position;
				(*p)->fixedDelayMs = c.centreMs;
				(*p)->echoDelayMs = c.centreMs;
			}
			std::vector<double> left = noise (4096, 5), right = noise (4096, 6);
			std::vector<double> refLeft = left, refRight = right;
			real.run (left, right, 500);
			runScalar (reference, refLeft, refRight, 4096);
			for (size_t i = 0; i < left.size (); ++i)
				ASSERT_TRUE (sameBits (left[i], refLeft[i]) && sameBits (right[i], refRight[i]))
				    << c.position << " " << c.centreMs << " sample " << i;
			for (int i = 0; i < PlugProcessor::kNumLines; ++i)
				EXPECT_TRUE (sameBits (real->readPos[i], reference->readPos[i]) &&
				             sameBits (real->allpassState[i], reference->allpassState[i]))
				    << c.position << " " << c.centreMs << " line " << i;
		}
	});
}
