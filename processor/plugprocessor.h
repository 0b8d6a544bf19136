#pragma once

#include "module/plugstate.h"
#include "processor/handover.h"
#include "sdk/audioeffect.h"

#include <vector>

namespace Steinberg {
namespace Vst {

// The audio processor: a stereo modulated delay. Each channel has a fixed line
// (35 ms, swept by a sine, fed back by 0.3) and an echo line (the Delay time,
// swept by the cosine, low-passed feedback), mixed against the dry input.
class PlugProcessor : public AudioEffect
{
public:
	PlugProcessor ();

	// Called by the factory's create function on the host's main thread.
	static FUnknown* createInstance (void* context);

	//---IPluginBase: main thread, once after construction (again after terminate)
	tresult PLUGIN_API initialize (FUnknown* context) SMTG_OVERRIDE;

	//---IComponent: main thread, never during process
	// true: kOutOfMemory, and still inactive, when the lines cannot be had
	tresult PLUGIN_API setActive (TBool state) SMTG_OVERRIDE;
	tresult PLUGIN_API setState (IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API getState (IBStream* state) SMTG_OVERRIDE;

	//---IAudioProcessor: main thread while inactive, but process on the audio thread
	tresult PLUGIN_API setBusArrangements (SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
	                                       int32 numOuts) SMTG_OVERRIDE;
	tresult PLUGIN_API canProcessSampleSize (int32 symbolicSampleSize) SMTG_OVERRIDE;
	tresult PLUGIN_API setupProcessing (ProcessSetup& setup) SMTG_OVERRIDE;
	tresult PLUGIN_API process (ProcessData& data) SMTG_OVERRIDE;
	// the echo rings on after the input stops (at high Feedback, for hours), so a host
	// must not cut it off on silent input
	uint32 PLUGIN_API getTailSamples () SMTG_OVERRIDE { return kInfiniteTail; }

	// Maps params to every value the loop reads: times, gains, the sweep and its targets.
	// With snap, the smoothed state jumps to its targets as well.
	void updateParams (bool snap);

	// The per-sample stereo loop, on the audio thread inside process: always channels 0
	// and 1 of both arrays (numChannels is not used); input and output may be the same
	// memory. Needs the lines of an active processor; does nothing without them.
	void processAudio (Sample32** inputs, Sample32** outputs, int32 numChannels, int32 numSamples);
	void processAudio (Sample64** inputs, Sample64** outputs, int32 numChannels, int32 numSamples);

	// First-order allpass read of a line `position` samples (fractional) back from
	// writeIndex; `state` holds the read's last output. Positions outside
	// 1 .. lineLength - 1 (or NaN) are read at the nearest end. The loop's forms take
	// these steps for several lines at once.
	static double readDelay (const double* line, double& state, int32 writeIndex, int32 lineLength,
	                         double position)
	{
		// both indexes stay inside the line whatever the position
		if (!(position >= 1.0))
			position = 1.0;
		else if (position > lineLength - 1.0)
			position = lineLength - 1.0;

		const int32 k = static_cast<int32> (position);
		const double eta = (k + 1) - position;
		int32 j = writeIndex - k;
		if (j < 0)
			j += lineLength;
		const int32 j1 = j == 0 ? lineLength - 1 : j - 1;
		const double y = (line[j] - state) * eta + line[j1];
		state = y;
		return y;
	}

	// Indexes into the per-channel-and-line arrays readPos and allpassState.
	enum LineSlot
	{
		kLeftFixed = 0,
		kLeftEcho,
		kRightFixed,
		kRightEcho,
		kNumLines
	};

	PlugState params;

	//---engine fields
	double sampleRate = 0.0;
	double delayMs = 0.0;
	double depthMs = 0.0;
	double feedbackGain = 0.0;
	double wetTarget = 0.0;
	double gainTarget = 0.0;
	double fixedDelayMs = 0.0;
	double echoDelayMs = 0.0;
	std::vector<double> fixedLine[2];
	std::vector<double> echoLine[2];
	// Samples written into the echo lines since they were last cleared, at most
	// lineLength: a read of an older sample gives 0, so that a clear costs no stores.
	int32 echoFilled = 0;
	double allpassState[kNumLines] = {};
	int32 lfoCounter = 0;
	int32 writeIndex = 0;
	int32 lineLength = 0;
	double samplesPerMs = 0.0;
	double radiansPerSample = 0.0;
	double phaseOffset = 0.0;
	double dryGain = 0.0;
	double lfoIncrement = 0.0;
	double lowpassPrevIn[2] = {};
	double lowpassOut[2] = {};
	double lowpassB = 0.0;
	double lowpassA = 0.0;
	double lastDelayMs = 0.0;
	double lastLfoIncrement = 0.0;
	double readPos[kNumLines] = {};
	bool firstRun = true;
	bool fadingIn = false;
	bool delayChangePending = false;
	double echoFade = 0.0;
	double fadeInStep = 0.0;
	double fadeOutStep = 0.0;
	int32 gapCountdown = 0;
	int32 gapLength = 0;
	double smoothingMs = 0.0;
	double smoothB = 0.0;
	double smoothA = 0.0;
	double smoothedGain = 0.0;
	double smoothedWet = 0.0;

	bool linesAllocated () const
	{
		return !fixedLine[0].empty () && !fixedLine[1].empty () && !echoLine[0].empty () && !echoLine[1].empty ();
	}

private:
	// A parameter record with the number of the setState that it stems from.
	struct StateRecord
	{
		PlugState params {};
		uint32 generation = 0;
	};

	template <typename Sample>
	void runEngine (Sample** inputs, Sample** outputs, int32 numSamples);
	void rescaleOscillator ();
	// a comparison with a NaN counts as equal
	static bool differs (double a, double b) { return a < b || a > b; }

	// audio thread (the main thread while no process call runs)
	bool takeRestoredState ();
	bool applyParameterChanges (IParameterChanges& changes);
	bool engineCanRun (const ProcessData& data) const;
	void passThrough (ProcessData& data) const;
	bool allocateLines ();
	void freeLines ();

	// While active, params belongs to the audio thread: setState hands its record over
	// through restoredState, and process hands params back through reportedState.
	LatestValue<StateRecord> restoredState;
	LatestValue<StateRecord> reportedState;
	StateRecord lastRestored;   // main thread
	StateRecord lastReported;   // main thread
	uint32 takenGeneration = 0; // audio thread
};

} // namespace Vst
} // namespace Steinberg
