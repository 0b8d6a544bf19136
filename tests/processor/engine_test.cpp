#include "tests/processor/blocks.h"

#include "module/plugids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ActiveProcessor;
using Tovrine::Test::noise;
using Tovrine::Test::StereoBlock;

namespace {

// level, delay, depth, degree, rate, feedback, mix
constexpr double kDefaults[7] = {0.75, 0.554458, 1.0, 1.0, 0.15, 0.5, 1.0};
// 0 dB, 40 ms, 0.1 ms depth, no oscillator, no echo feedback, half wet
constexpr double kStill[7] = {0.75, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0};

using Signal = std::vector<double>;

double maxAbs (const Signal& s, size_t from, size_t to)
{
	double m = 0.0;
	for (size_t i = from; i < to; ++i)
		m = std::max (m, std::fabs (s[i]));
	return m;
}

// the first three samples of an allpass read's answer to an impulse, `position` samples late
void expectArrival (const Signal& out, double position, double scale, const char* what)
{
	const auto k = static_cast<size_t> (position);
	const double eta = (k + 1) - position;
	EXPECT_LT (maxAbs (out, k - 40, k), 1e-12) << what << ": nothing before sample " << k;
	EXPECT_NEAR (out[k], scale * eta, 1e-9) << what;
	EXPECT_NEAR (out[k + 1], scale * (1 - eta * eta), 1e-9) << what;
	EXPECT_NEAR (out[k + 2], scale * -eta * (1 - eta * eta), 1e-9) << what;
}

} // namespace

TEST (Engine, ImpulseArrivesThroughBothLinesAtTheirPositions)
{
	double values[7] = {0.75, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0}; // Degree 1: the right channel at 180 degrees
	ActiveProcessor p (48000.0, values);
	Signal left (4000, 0.0), right (4000, 0.0);
	left[0] = 1.0;
	right[0] = 1.0;
	p.run (left, right);

	// dry half at once; the fixed line (35 ms, 1680 samples, sine 0 or sin pi) and its 0.3
	// feedback; the echo at (40 + 0.1 cos angle) ms, interpolated between samples
	for (const Signal* out : {&left, &right})
	{
		EXPECT_NEAR ((*out)[0], 0.5, 1e-12);
		EXPECT_LT (maxAbs (*out, 1, 1680), 1e-12);
		EXPECT_NEAR ((*out)[1680], 0.5, 1e-9);
		EXPECT_NEAR ((*out)[3360], 0.5 * 0.3, 1e-9);
	}
	expectArrival (left, 40.1 * 48, 0.5, "left echo");
	expectArrival (right, 39.9 * 48, 0.5, "right echo");
	EXPECT_LT (maxAbs (left, 1945, 3360), 1e-9) << "no echo feedback";
}

namespace {

// Runs a fresh processor (its first Delay counts as a change) beside one restored before
// activation (no change at all) on DC input: since only the echo can differ, the ratio of
// the difference to the wet DC share gives the fresh one's echo gain times its echo tap,
// relative to the input.
struct EchoPair
{
	static constexpr double kDc = 0.5;
	static constexpr double kWet = 0.5;

	explicit EchoPair (const double (&values)[7]) : fresh (48000.0, values, false), restored (48000.0, values) {}

	Signal run (size_t n)
	{
		Signal a (n, kDc), b (n, kDc), a2 = a, b2 = b, ratio (n);
		fresh.run (a, a2);
		restored.run (b, b2);
		for (size_t i = 0; i < n; ++i)
			ratio[i] = 1.0 + (a[i] - b[i]) / (kWet * kDc);
		return ratio;
	}

	ActiveProcessor fresh;
	ActiveProcessor restored;
};

} // namespace

TEST (Engine, FirstRunDropsTheEchoAt60MsWithoutFade)
{
	EchoPair pair (kStill);
	EXPECT_TRUE (pair.fresh->delayChangePending);
	const Signal r = pair.run (8000);
	// the echo (40.1 ms, 1925 samples) at full gain until the lines are cleared at 60 ms
	// (sample 2880), then silent until it has refilled; a few samples of the interpolator's
	// ringing at each edge
	for (size_t i = 1940; i < 2875; ++i)
		ASSERT_NEAR (r[i], 1.0, 1e-9) << i;
	EXPECT_LT (maxAbs (r, 2895, 4795), 1e-9);
	for (size_t i = 4830; i < 8000; ++i)
		ASSERT_NEAR (r[i], 1.0, 1e-9) << i;
	EXPECT_FALSE (pair.fresh->firstRun);
}

TEST (Engine, DelayChangeFadesOutPausesClearsAndFadesIn)
{
	const struct
	{
		double from, to;
	} cases[] = {{0.0, 1.0}, {1.0, 0.0}};
	for (const auto& c : cases)
	{
		double values[7] = {0.75, c.from, 0.0, 0.0, 0.0, 0.0, 1.0};
		EchoPair pair (values);
		pair.run (48000 * 5 / 2); // the first cycle, then a full line at the old time
		ASSERT_FALSE (pair.fresh->firstRun);

		pair.fresh.change (kDelayId, c.to);
		const Signal r = pair.run (48000 * 3 / 2);
		// 10 ms (480 samples) down from 1, then 50 ms (2400 samples) of silence
		for (size_t i = 0; i < 470; ++i)
			ASSERT_NEAR (r[i], 1.0 - (i + 1) / 480.0, 1e-9) << i;
		EXPECT_LT (maxAbs (r, 481, 2878), 1e-9);
		const size_t switchAt = 2879;
		if (c.to == 1.0)
		{
			// 2 s of nothing: the lines were cleared (they held the DC of before the change)
			EXPECT_LT (maxAbs (r, switchAt, r.size ()), 1e-9);
		}
		else
		{
			// refilled after 40.1 ms (the interpolator's memory rings out first); what it
			// wrote rose over 50 ms, as does its gain
			EXPECT_LT (maxAbs (r, switchAt + 20, switchAt + 1920), 1e-9);
			const auto rising = [&] (double m) { return std::min (1.0, (m - switchAt) / 2400.0); };
			for (size_t i = switchAt + 1930; i < r.size (); i += 97)
				ASSERT_NEAR (r[i], rising (i) * rising (i - 1924.8), 2e-3) << i;
			EXPECT_NEAR (r.back (), 1.0, 1e-9);
		}
		// the fixed lines did not notice
		for (int ch = 0; ch < 2; ++ch)
			EXPECT_EQ (pair.fresh->fixedLine[ch], pair.restored->fixedLine[ch]);
		EXPECT_EQ (pair.fresh->readPos[PlugProcessor::kLeftFixed],
		           pair.restored->readPos[PlugProcessor::kLeftFixed]);
	}
}

TEST (Engine, DegreeZeroGivesIdenticalChannels)
{
	for (double degree : {0.0, 1.0})
	{
		double values[7] = {0.75, 0.554458, 1.0, degree, 0.15, 0.5, 1.0};
		ActiveProcessor p (44100.0, values);
		Signal left = noise (44100, 7), right = left;
		p.run (left, right);
		EXPECT_EQ (left == right, degree == 0.0) << degree;
	}
}

TEST (Engine, SilentInputSettlesAtTheOffsetNotAtZero)
{
	ActiveProcessor p64 (48000.0, kDefaults);
	ActiveProcessor p32 (48000.0, kDefaults);
	StereoBlock<Sample32> b32 (512, true);
	Signal left (96000, 0.0), right (96000, 0.0);
	p64.run (left, right);
	for (int block = 0; block < 96000 / 512; ++block)
	{
		for (int c = 0; c < 2; ++c)
			std::fill (b32.in[c].begin (), b32.in[c].end (), 0.0f);
		p32->process (b32.data);
		for (int c = 0; c < 2; ++c)
			for (float y : b32.in[c])
				ASSERT_TRUE (y != 0.0f && std::fabs (y) < 1e-16f) << y;
	}
	for (const Signal* s : {&left, &right})
		for (double y : *s)
			ASSERT_TRUE (y != 0.0 && std::fabs (y) < 1e-16 && std::fabs (y) > 1e-19) << y;
}

TEST (Engine, FullFeedbackTailDecays)
{
	double values[7] = {0.75, 0.0, 1.0, 1.0, 0.15, 1.0, 1.0};
	ActiveProcessor p (48000.0, values);
	const size_t second = 48000;
	Signal left (11 * second, 0.0), right (11 * second, 0.0);
	const Signal burst = noise (second / 10, 3);
	std::copy (burst.begin (), burst.end (), left.begin ());
	std::copy (burst.begin (), burst.end (), right.begin ());
	p.run (left, right);

	double previous = std::numeric_limits<double>::infinity ();
	double first = 0.0;
	for (size_t w = 1; w < 11; ++w)
	{
		double energy = 0.0;
		for (size_t i = w * second; i < (w + 1) * second; ++i)
			energy += left[i] * left[i] + right[i] * right[i];
		EXPECT_LT (energy, previous) << "second " << w;
		EXPECT_GT (energy, 0.0);
		if (w == 1)
			first = energy;
		previous = energy;
	}
	EXPECT_LT (previous, 0.9 * first);
}

TEST (Engine, EveryRateGivesBoundedOutputOnNoise)
{
	// full feedback, the fastest sweep, all wet; at 6000 Hz the 4 kHz low-pass had its pole
	// outside the unit circle and gave inf within a second
	const double values[7] = {0.75, 0.5, 1.0, 1.0, 1.0, 1.0, 1.0};
	for (double rate : {std::numeric_limits<double>::denorm_min (), 0.1, 1234.5678, 6000.0, 8000.0, 1234567.8})
	{
		ActiveProcessor p (rate, values);
		ASSERT_TRUE (p->linesAllocated ()) << rate;
		// 2.5 s, for the longest echo to come round, and no fewer than 80 blocks
		const auto n = static_cast<size_t> (std::max (2.5 * rate, 40960.0));
		Signal left = noise (n, 5), right = noise (n, 6);
		p.run (left, right);
		double peak = 0.0;
		for (const Signal* s : {&left, &right})
			for (double y : *s)
				peak = std::isnan (y) ? std::numeric_limits<double>::infinity () : std::max (peak, std::fabs (y));
		// two-sample lines at the lowest rates pile the noise up to about 11
		EXPECT_LT (peak, 50.0) << rate;
	}
}

TEST (Engine, FloatFormIsTheDoubleFormRounded)
{
	ActiveProcessor p32 (48000.0, kDefaults);
	ActiveProcessor p64 (48000.0, kDefaults);
	StereoBlock<Sample32> b32 (512);
	StereoBlock<Sample64> b64 (512);
	for (int block = 0; block < 200; ++block)
	{
		for (int c = 0; c < 2; ++c)
		{
			const Signal in = noise (512, static_cast<uint32_t> (block * 2 + c));
			std::copy (in.begin (), in.end (), b64.in[c].begin ());
			std::copy (in.begin (), in.end (), b32.in[c].begin ());
		}
		p32->process (b32.data);
		p64->process (b64.data);
		for (int c = 0; c < 2; ++c)
			for (size_t i = 0; i < 512; ++i)
				ASSERT_EQ (b32.out[c][i], static_cast<float> (b64.out[c][i])) << block << " " << i;
	}
}
