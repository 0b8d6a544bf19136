#include "processor/plugprocessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kBlock = 512;
constexpr double kRate = 48000.0;
// the default Delay time: for this long after a switch the echo lines read back nothing
constexpr double kAfterSwitchSeconds = 0.35;

// The caller's floating-point mode for a row: flush-to-zero and denormals-are-zero off,
// as a host may leave them; the previous mode comes back at the end.
class CallerModeWithoutFlush
{
public:
#if defined(__x86_64__) || defined(__i386__)
	CallerModeWithoutFlush () : saved (_mm_getcsr ()) { _mm_setcsr (saved & ~0x8040u); }
	~CallerModeWithoutFlush () { _mm_setcsr (saved); }

private:
	unsigned saved;
#endif
};

// An active processor with the default parameters, driven through process in blocks
// of stereo noise, past its first echo cycle and with full lines.
template <typename Sample>
struct Bench
{
	Bench (double rate, int32 frames) : rate (rate), frames (frames)
	{
		processor->initialize (nullptr);
		ProcessSetup setup {kRealtime, sizeof (Sample) == 4 ? kSample32 : kSample64, frames, rate};
		processor->setupProcessing (setup);
		processor->setActive (true);

		std::mt19937 gen (1);
		std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
		for (auto& channel : in)
		{
			channel.resize (kNoiseFrames);
			for (auto& x : channel)
				x = dist (gen);
		}
		for (auto& channel : out)
			channel.resize (static_cast<size_t> (frames));
		inBus.numChannels = 2;
		outBus.numChannels = 2;
		data.symbolicSampleSize = setup.symbolicSampleSize;
		data.numSamples = frames;
		data.numInputs = 1;
		data.numOutputs = 1;
		data.inputs = &inBus;
		data.outputs = &outBus;
		for (int32 n = static_cast<int32> (2.5 * rate / frames); n > 0; --n)
			block ();
	}
	~Bench ()
	{
		processor->setActive (false);
		processor->terminate ();
	}

	void block ()
	{
		Sample* inputs[2] = {in[0].data () + offset, in[1].data () + offset};
		Sample* outputs[2] = {out[0].data (), out[1].data ()};
		if constexpr (sizeof (Sample) == sizeof (Sample32))
		{
			inBus.channelBuffers32 = inputs;
			outBus.channelBuffers32 = outputs;
		}
		else
		{
			inBus.channelBuffers64 = inputs;
			outBus.channelBuffers64 = outputs;
		}
		processor->process (data);
		offset = (offset + static_cast<size_t> (frames)) % (kNoiseFrames - static_cast<size_t> (frames));
	}

	// the next block's first sample ends an echo gap: the echo lines restart empty there
	void switchAtNextBlock ()
	{
		processor->delayChangePending = true;
		processor->echoFade = 0.0;
		processor->gapCountdown = 1;
	}

	static constexpr size_t kNoiseFrames = 1 << 17;
	const double rate;
	const int32 frames;
	IPtr<PlugProcessor> processor = owned (new PlugProcessor);
	std::vector<Sample> in[2];
	std::vector<Sample> out[2];
	AudioBusBuffers inBus {};
	AudioBusBuffers outBus {};
	ProcessData data {};
	size_t offset = 0;
};

// Per row: microseconds per block and the block's time as a share of its real-time budget.
void setCounters (benchmark::State& state, double blocksPerIteration, int32 frames, double rate)
{
	using benchmark::Counter;
	const auto perBlock = Counter::kIsIterationInvariantRate | Counter::kInvert;
	state.counters["us/block"] = Counter (blocksPerIteration * 1e-6, perBlock);
	state.counters["budget%"] = Counter (blocksPerIteration * frames / rate / 100.0, perBlock);
	state.counters["frames"] = Counter (blocksPerIteration * frames, Counter::kIsIterationInvariantRate);
}

// the steady state: a block of noise after a block of noise
template <typename Sample>
void engine (benchmark::State& state, double rate, int32 frames)
{
	CallerModeWithoutFlush mode;
	Bench<Sample> bench (rate, frames);
	for (auto _ : state)
	{
		bench.block ();
		benchmark::DoNotOptimize (bench.out[1].data ());
		benchmark::ClobberMemory ();
	}
	setCounters (state, 1, frames, rate);
}

// every block holds a switch of the echo, at its first sample
void switchBlock (benchmark::State& state, double rate, int32 frames)
{
	CallerModeWithoutFlush mode;
	Bench<Sample32> bench (rate, frames);
	for (auto _ : state)
	{
		bench.switchAtNextBlock ();
		bench.block ();
		benchmark::DoNotOptimize (bench.out[1].data ());
		benchmark::ClobberMemory ();
	}
	setCounters (state, 1, frames, rate);
}

// The blocks of the Delay time after a switch, while the echo lines read back nothing
// and the echo path decays; one iteration is an untimed switch block and all of those.
void afterSwitch (benchmark::State& state)
{
	CallerModeWithoutFlush mode;
	Bench<Sample32> bench (kRate, kBlock);
	const int blocks = static_cast<int> (std::ceil (kAfterSwitchSeconds * kRate / kBlock));
	for (auto _ : state)
	{
		state.PauseTiming ();
		bench.switchAtNextBlock ();
		bench.block ();
		state.ResumeTiming ();
		for (int n = 0; n < blocks; ++n)
		{
			bench.block ();
			benchmark::DoNotOptimize (bench.out[1].data ());
			benchmark::ClobberMemory ();
		}
	}
	setCounters (state, blocks, kBlock, kRate);
}

// What the loop's trigonometry costs done the plain way: per frame the sine and
// cosine of the left angle and of the right one.
void naiveTrigonometry (benchmark::State& state)
{
	const double increment = 6.283185307179586 / kRate * 0.3;
	const double phase = 3.141592653589793;
	int32 counter = 0;
	double sum = 0.0;
	for (auto _ : state)
	{
		for (int32 i = 0; i < kBlock; ++i)
		{
			const double theta = increment * counter;
			sum += std::sin (theta) + std::cos (theta) + std::sin (theta + phase) + std::cos (theta + phase);
			++counter;
		}
		benchmark::DoNotOptimize (sum);
	}
	setCounters (state, 1, kBlock, kRate);
}

constexpr const char* kTrig = "naive_sin_cos_two_angles";

void registerRows ()
{
	using benchmark::RegisterBenchmark;
	using benchmark::State;
	RegisterBenchmark ("engine/float", [] (State& s) { engine<Sample32> (s, kRate, kBlock); });
	RegisterBenchmark ("engine/double", [] (State& s) { engine<Sample64> (s, kRate, kBlock); });
	RegisterBenchmark (kTrig, naiveTrigonometry);
	RegisterBenchmark ("engine/float/after_switch", afterSwitch);
	for (double rate : {96000.0, 192000.0})
	{
		const std::string name = "engine/float/32@" + std::to_string (static_cast<int> (rate / 1000)) + "k";
		RegisterBenchmark (name.c_str (), [rate] (State& s) { engine<Sample32> (s, rate, 32); });
		RegisterBenchmark ((name + "/switch").c_str (), [rate] (State& s) { switchBlock (s, rate, 32); });
	}
}

// Prints, after the usual table, each row per stereo frame against the naive
// trigonometry, and each switch row against the steady row of its size and rate.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
	RatioReporter () : ConsoleReporter (OO_Tabular) {}

	void ReportRuns (const std::vector<Run>& runs) override
	{
		std::vector<Run> shown = runs;
		for (Run& run : shown)
		{
			// with repetitions, the median of each row
			const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
			if (run.error_occurred || !(run.run_type == Run::RT_Iteration || median))
				continue;
			const std::string name = run.run_name.str ();
			const auto counter = [&run] (const char* counterName) { return run.counters.at (counterName).value; };
			if (rows.find (name) == rows.end ())
				order.push_back (name);
			rows[name] = {counter ("us/block"), counter ("budget%"), 1e9 / counter ("frames")};
			// plain numbers in the table, without the unit of a rate
			for (const char* counterName : {"us/block", "budget%"})
				run.counters[counterName].flags = benchmark::Counter::kDefaults;
		}
		ConsoleReporter::ReportRuns (shown);
	}

	void printRatios () const
	{
		const auto trig = rows.find (kTrig);
		std::printf ("\n%-30s %10s %9s %9s %9s\n", "", "us/block", "budget%", "ns/frame", "x trig");
		for (const std::string& name : order)
		{
			const Row& row = rows.at (name);
			std::printf ("%-30s %10.2f %9.2f %9.2f", name.c_str (), row.usPerBlock, row.budgetPercent,
			             row.nsPerFrame);
			if (trig != rows.end ())
				std::printf (" %9.2f", row.nsPerFrame / trig->second.nsPerFrame);
			std::printf ("\n");
		}
		const struct
		{
			const char* row;
			const char* steady;
		} pairs[] = {{"engine/float/after_switch", "engine/float"},
		             {"engine/float/32@96k/switch", "engine/float/32@96k"},
		             {"engine/float/32@192k/switch", "engine/float/32@192k"}};
		for (const auto& pair : pairs)
		{
			const auto row = rows.find (pair.row);
			const auto steady = rows.find (pair.steady);
			if (row != rows.end () && steady != rows.end ())
				std::printf ("%-30s %5.2f x %s\n", pair.row, row->second.usPerBlock / steady->second.usPerBlock,
				             pair.steady);
		}
	}

private:
	struct Row
	{
		double usPerBlock, budgetPercent, nsPerFrame;
	};
	std::map<std::string, Row> rows;
	std::vector<std::string> order;
};

} // namespace

int main (int argc, char** argv)
{
	benchmark::Initialize (&argc, argv);
	if (benchmark::ReportUnrecognizedArguments (argc, argv))
		return 1;
	registerRows ();
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks (&reporter);
	reporter.printRatios ();
	benchmark::Shutdown ();
	return 0;
}
