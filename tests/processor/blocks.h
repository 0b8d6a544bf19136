#pragma once

#include "processor/kernelform.h"
#include "processor/plugprocessor.h"

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Tovrine {
namespace Test {

// One parameter's queue of (sample offset, value) points; refuses points it does not have.
class TestQueue final : public Steinberg::Vst::IParamValueQueue
{
public:
	TestQueue (Steinberg::Vst::ParamID id, std::vector<Steinberg::Vst::ParamValue> values);

	int32_t lastAskedIndex = 0;
	// a point count to claim in place of the number of values, as a broken host might
	std::optional<int32_t> claimedCount;

	Steinberg::Vst::ParamID PLUGIN_API getParameterId () override { return id; }
	Steinberg::int32 PLUGIN_API getPointCount () override;
	Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
	                                        Steinberg::Vst::ParamValue& value) override;
	Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32, Steinberg::Vst::ParamValue,
	                                        Steinberg::int32&) override;

	// lives in a test's container: reference counting is a no-op
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void**) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	Steinberg::Vst::ParamID id;
	std::vector<Steinberg::Vst::ParamValue> values;
};

// A block's parameter changes; a null entry stands for a queue the host fails to give.
class TestChanges final : public Steinberg::Vst::IParameterChanges
{
public:
	TestChanges () = default;
	TestChanges (std::vector<TestQueue> queues);

	std::vector<TestQueue> queues;
	std::vector<bool> missing;

	Steinberg::int32 PLUGIN_API getParameterCount () override;
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
	Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID&,
	                                                               Steinberg::int32&) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void**) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }
};

// Stereo buffers of one sample type and the ProcessData that points at them.
template <typename Sample>
struct StereoBlock
{
	explicit StereoBlock (int32_t numSamples, bool inPlace = false);
	StereoBlock (const StereoBlock&) = delete;
	StereoBlock& operator= (const StereoBlock&) = delete;

	std::vector<Sample> in[2];
	std::vector<Sample> out[2];
	Sample* inPtrs[2];
	Sample* outPtrs[2];
	Steinberg::Vst::AudioBusBuffers inBus {};
	Steinberg::Vst::AudioBusBuffers outBus {};
	Steinberg::Vst::ProcessData data {};

	// out is in when the block runs in place
	std::vector<Sample>& output (int c) { return outPtrs[c] == in[c].data () ? in[c] : out[c]; }
};

// A processor set up at `rate` (64-bit) and active, with `values` restored before
// activation, or with `values` put straight into params (as if they were its defaults,
// so that its first Delay counts as a change).
struct ActiveProcessor
{
	explicit ActiveProcessor (double rate = 48000.0, const double* values = nullptr, bool restored = true);
	~ActiveProcessor ();

	Steinberg::IPtr<Steinberg::FObject> host;
	Steinberg::IPtr<Steinberg::Vst::PlugProcessor> processor;
	Steinberg::Vst::PlugProcessor* operator->() { return processor.get (); }
	Steinberg::Vst::PlugProcessor& operator* () { return *processor; }

	// runs the engine over whole signals in blocks of `blockSize`
	void run (std::vector<double>& left, std::vector<double>& right, int32_t blockSize = 512);
	Steinberg::tresult restore (const double (&values)[7], int32_t bypass = 0);
	// a process call that only carries one parameter change
	void change (Steinberg::Vst::ParamID id, double value);
};

// reproducible white noise in -0.5 .. 0.5, float-representable
std::vector<double> noise (size_t n, uint32_t seed);

// An echo line as the engine reads it: the samples older than echoFilled give 0.
std::vector<double> echoAsRead (const Steinberg::Vst::PlugProcessor& p, int channel);

// Runs `body` in each kernel form that this processor runs, then goes back to the form
// chosen at load.
template <typename Body>
void forEachKernelForm (Body body)
{
	using Steinberg::Vst::KernelForm;
	const KernelForm loaded = Steinberg::Vst::kernelForm ();
	for (KernelForm form : {KernelForm::kBaseline, KernelForm::kAvx2})
	{
		if (!Steinberg::Vst::useKernelForm (form))
			continue;
		SCOPED_TRACE (form == KernelForm::kBaseline ? "baseline form" : "AVX2 form");
		body ();
	}
	Steinberg::Vst::useKernelForm (loaded);
}

} // namespace Test
} // namespace Tovrine
