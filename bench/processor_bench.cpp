#include "processor/plugprocessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kBlock = 512;
constexpr double kRate = 48000.0;

// An active processor at 48 kHz with the default parameters, past its first echo
// cycle, and a few seconds of stereo noise to feed it.
template <typename Sample>
struct Bench
{
	Bench ()
	{
		processor->initialize (nullptr);
		ProcessSetup setup {kRealtime, sizeof (Sample) == 4 ? kSample32 : kSample64, kBlock, kRate};
		processor->setupProcessing (setup);
		processor->setActive (true);

		std::mt19937 gen (1);
		std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
		for (auto& channel : in)
		{
			channel.resize (kBlock * kBlocks);
			for (auto& x : channel)
				x = dist (gen);
		}
		for (auto& channel : out)
			channel.resize (kBlock);
		for (int n = 0; n < 200; ++n)
			block (n);
	}
	~Bench ()
	{
		processor->setActive (false);
		processor->terminate ();
	}

	void block (int n)
	{
		const size_t offset = static_cast<size_t> (n % kBlocks) * kBlock;
		Sample* inputs[2] = {in[0].data () + offset, in[1].data () + offset};
		Sample* outputs[2] = {out[0].data (), out[1].data ()};
		processor->processAudio (inputs, outputs, 2, kBlock);
	}

	static constexpr int kBlocks = 256;
	IPtr<PlugProcessor> processor = owned (new PlugProcessor);
	std::vector<Sample> in[2];
	std::vector<Sample> out[2];
};

void setFrames (benchmark::State& state)
{
	state.counters["frames"] = benchmark::Counter (kBlock, benchmark::Counter::kIsIterationInvariantRate);
}

template <typename Sample>
void engine (benchmark::State& state)
{
	Bench<Sample> bench;
	int n = 0;
	for (auto _ : state)
	{
		bench.block (n++);
		benchmark::DoNotOptimize (bench.out[1].data ());
		benchmark::ClobberMemory ();
	}
	setFrames (state);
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
	setFrames (state);
}

// A block whose first sample ends an echo gap, so that it clears both echo lines.
void echoClearBlock (benchmark::State& state)
{
	Bench<Sample32> bench;
	PlugProcessor& p = *bench.processor;
	int n = 0;
	for (auto _ : state)
	{
		state.PauseTiming ();
		p.delayChangePending = true;
		p.echoFade = 0.0;
		p.gapCountdown = 1;
		state.ResumeTiming ();
		bench.block (n++);
		benchmark::DoNotOptimize (bench.out[1].data ());
	}
	setFrames (state);
}

// times in ns, which the ratios below rely on
BENCHMARK (engine<Sample32>)->Name ("engine/float")->Unit (benchmark::kNanosecond);
BENCHMARK (engine<Sample64>)->Name ("engine/double")->Unit (benchmark::kNanosecond);
BENCHMARK (naiveTrigonometry)->Name ("naive_sin_cos_two_angles")->Unit (benchmark::kNanosecond);
BENCHMARK (echoClearBlock)->Name ("engine/float/echo_clear_block")->Unit (benchmark::kNanosecond);

// Prints, after the usual table, the engine's cost over that of the naive trigonometry.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
	RatioReporter () : ConsoleReporter (OO_Tabular) {}

	void ReportRuns (const std::vector<Run>& runs) override
	{
		for (const Run& run : runs)
			if (run.run_type == Run::RT_Iteration)
				nsPerFrame[run.benchmark_name ()] = run.GetAdjustedRealTime () / kBlock;
		ConsoleReporter::ReportRuns (runs);
	}

	void printRatios () const
	{
		const auto trig = nsPerFrame.find ("naive_sin_cos_two_angles");
		if (trig == nsPerFrame.end ())
			return;
		for (const char* name : {"engine/float", "engine/double", "engine/float/echo_clear_block"})
		{
			const auto it = nsPerFrame.find (name);
			if (it != nsPerFrame.end ())
				std::printf ("%-32s %8.2f ns/frame, %5.2f x the naive trigonometry\n", name, it->second,
				             it->second / trig->second);
		}
	}

private:
	std::map<std::string, double> nsPerFrame;
};

} // namespace

int main (int argc, char** argv)
{
	benchmark::Initialize (&argc, argv);
	if (benchmark::ReportUnrecognizedArguments (argc, argv))
		return 1;
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks (&reporter);
	reporter.printRatios ();
	benchmark::Shutdown ();
	return 0;
}
