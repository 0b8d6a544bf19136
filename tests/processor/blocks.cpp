/*
 * Helpers for the processor tests: scripted parameter changes, stereo blocks with their bus
 * structures, and a processor that is set up and active for as long as its wrapper lives.
 * TestChanges hands its queues to process through ProcessData, as a host would. The free functions
 * make repeatable noise and show the echo line as the processor would read it.
 */
#include "tests/processor/blocks.h"

#include "tests/support/testhost.h"
#include "tests/support/teststreams.h"

#include <algorithm>
#include <random>

namespace Tovrine {
namespace Test {

using namespace Steinberg;
using namespace Steinberg::Vst;

TestQueue::TestQueue (ParamID id, std::vector<ParamValue> values) : id (id), values (std::move (values)) {}

// claimedCount overrides the true number, so a test can announce more points than the queue can
// deliver.
int32 PLUGIN_API TestQueue::getPointCount ()
{
	return claimedCount.value_or (static_cast<int32> (values.size ()));
}

tresult PLUGIN_API TestQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
	// Recorded before the range check, so refused requests are seen too.
	lastAskedIndex = index;
	if (index < 0 || index >= static_cast<int32> (values.size ()))
		return kResultFalse;
	// Point i lies at sample i: the values {0.2, 0.8} mean 0.2 at offset 0 and 0.8 at offset 1.
	sampleOffset = index;
	value = values[static_cast<size_t> (index)];
	return kResultOk;
}

tresult PLUGIN_API TestQueue::addPoint (int32, ParamValue, int32&) { return kResultFalse; }

tresult PLUGIN_API TestQueue::queryInterface (const TUID, void**) { return kNoInterface; }

TestChanges::TestChanges (std::vector<TestQueue> queues) : queues (std::move (queues)) {}

int32 PLUGIN_API TestChanges::getParameterCount () { return static_cast<int32> (queues.size ()); }

IParamValueQueue* PLUGIN_API TestChanges::getParameterData (int32 index)
{
	const auto i = static_cast<size_t> (index);
	// A queue marked missing is counted but comes back as null. missing may be shorter than
	// queues; the rest count as present.
	if (index < 0 || i >= queues.size () || (i < missing.size () && missing[i]))
		return nullptr;
	return &queues[i];
}

IParamValueQueue* PLUGIN_API TestChanges::addParameterData (const ParamID&, int32&) { return nullptr; }

tresult PLUGIN_API TestChanges::queryInterface (const TUID, void**) { return kNoInterface; }

// The pointers set here lead into this object's own vectors and arrays, so they are valid for this
// object and not for a copy. In place, the output pointers are those of the input and out stays
// unused.
template <typename Sample>
StereoBlock<Sample>::StereoBlock (int32_t numSamples, bool inPlace)
{
	for (int c = 0; c < 2; ++c)
	{
		in[c].assign (static_cast<size_t> (numSamples), Sample (0));
		out[c].assign (static_cast<size_t> (numSamples), Sample (0));
		inPtrs[c] = in[c].data ();
		outPtrs[c] = inPlace ? in[c].data () : out[c].data ();
	}
	inBus.numChannels = 2;
	outBus.numChannels = 2;
	if constexpr (sizeof (Sample) == sizeof (Sample32))
	{
		inBus.channelBuffers32 = inPtrs;
		outBus.channelBuffers32 = outPtrs;
		data.symbolicSampleSize = kSample32;
	}
	else
	{
		inBus.channelBuffers64 = inPtrs;
		outBus.channelBuffers64 = outPtrs;
		data.symbolicSampleSize = kSample64;
	}
	data.numSamples = numSamples;
	data.numInputs = 1;
	data.numOutputs = 1;
	data.inputs = &inBus;
	data.outputs = &outBus;
}

// The constructor is defined in this file, so both sample types are instantiated here for the
// tests that link to it.
template struct StereoBlock<Sample32>;
template struct StereoBlock<Sample64>;

// Follows the order of a host: initialize, setupProcessing, state, setActive. Null values keep the
// processor's defaults; otherwise the seven values arrive through setState or are written straight
// into params with bypass off.
ActiveProcessor::ActiveProcessor (double rate, const double* values, bool restored)
: host (owned (new TestHostContext)), processor (owned (new PlugProcessor))
{
	processor->initialize (host->unknownCast ());
	ProcessSetup setup {kRealtime, kSample64, 512, rate};
	processor->setupProcessing (setup);
	if (values)
	{
		// restore takes a reference to an array of exactly seven, which a bare pointer cannot
		// provide.
		double v[7];
		std::copy (values, values + 7, v);
		if (restored)
			restore (v);
		else
			processor->params = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], false};
	}
	processor->setActive (true);
}

ActiveProcessor::~ActiveProcessor ()
{
	processor->setActive (false);
	processor->terminate ();
}

// Processes both channels in place. The last block is shorter when the length is no multiple: 1000
// samples in blocks of 512 give 512 and 488. right must be at least as long as left, and blockSize
// above 0.
void ActiveProcessor::run (std::vector<double>& left, std::vector<double>& right, int32_t blockSize)
{
	const auto total = static_cast<int32_t> (left.size ());
	for (int32_t start = 0; start < total; start += blockSize)
	{
		double* ptrs[2] = {left.data () + start, right.data () + start};
		processor->processAudio (ptrs, ptrs, 2, std::min (blockSize, total - start));
	}
}

tresult ActiveProcessor::restore (const double (&values)[7], int32_t bypass)
{
	ByteStream in (stateBytes (values, bypass));
	return processor->setState (&in);
}

// Sends a process call with no samples and no buses, so that it carries the parameter change
// alone.
void ActiveProcessor::change (ParamID id, double value)
{
	TestChanges changes ({TestQueue (id, {value})});
	ProcessData data {};
	data.inputParameterChanges = &changes;
	processor->process (data);
}

std::vector<double> noise (size_t n, uint32_t seed)
{
	std::mt19937 gen (seed);
	// Drawn as float, so each value also fits a 32-bit sample without rounding.
	std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
	std::vector<double> v (n);
	for (double& x : v)
		x = dist (gen);
	return v;
}

// Returns a copy of the line in which positions not written since the last clearing, by
// echoFilled, read as silence, whatever the memory still holds.
std::vector<double> echoAsRead (const PlugProcessor& p, int channel)
{
	std::vector<double> line = p.echoLine[channel];
	const int32 length = p.lineLength;
	for (int32 j = 0; j < length; ++j)
	{
		// the sample at writeIndex - k was written k samples ago
		const int32 age = (p.writeIndex - j + length - 1) % length + 1;
		if (age > p.echoFilled)
			line[static_cast<size_t> (j)] = 0.0;
	}
	return line;
}

} // namespace Test
} // namespace Tovrine
