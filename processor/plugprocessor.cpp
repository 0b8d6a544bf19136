#include "processor/plugprocessor.h"

#include "module/plugids.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <new>

namespace Steinberg {
namespace Vst {

namespace {

// A restored record may hold any double. updateParams only ever maps values limited
// to 0..1 (NaN as 0), so no read position can leave its line; params itself keeps
// what was read.
double unitRange (double x)
{
	if (!(x > 0.0))
		return 0.0;
	return x < 1.0 ? x : 1.0;
}

bool hasTwoChannels (SpeakerArrangement arr) { return std::bitset<64> (arr).count () == 2; }

} // namespace

PlugProcessor::PlugProcessor ()
{
	setControllerClass (PlugControllerUID);
	params = {0.75, 0.554458, 1.0, 1.0, 0.15, 0.5, 1.0, false};
}

FUnknown* PlugProcessor::createInstance (void* /*context*/)
{
	return static_cast<IAudioProcessor*> (new PlugProcessor);
}

tresult PLUGIN_API PlugProcessor::initialize (FUnknown* context)
{
	// the buses live from initialize to terminate; the base alone would take a second
	// initialize that comes without a host context
	if (!audioInputs.empty () || AudioEffect::initialize (context) != kResultOk)
		return kResultFalse;

	// a host that terminated without deactivating may have left a record that no process took
	takeRestoredState ();

	addAudioInput (STR16 ("AudioInput"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
	addAudioOutput (STR16 ("AudioOutput"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);

	smoothingMs = 50.0;
	sampleRate = 44100.0;
	lineLength = 0;
	fixedDelayMs = 35.0;
	lastDelayMs = -987654321.0;
	freeLines ();
	firstRun = true;
	return kResultOk;
}

tresult PLUGIN_API PlugProcessor::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                      SpeakerArrangement* outputs, int32 numOuts)
{
	// only the first arrangement of each side is tested; any two channels will do
	if (numIns != 0 && (!inputs || !hasTwoChannels (inputs[0])))
		return kResultFalse;
	if (numOuts != 0 && (!outputs || !hasTwoChannels (outputs[0])))
		return kResultFalse;
	return AudioEffect::setBusArrangements (inputs, numIns, outputs, numOuts);
}

tresult PLUGIN_API PlugProcessor::canProcessSampleSize (int32 symbolicSampleSize)
{
	return static_cast<uint32> (symbolicSampleSize) <= kSample64 ? kResultOk : kResultFalse;
}

tresult PLUGIN_API PlugProcessor::setupProcessing (ProcessSetup& setup)
{
	// a rate that is no rate is refused, and the old set-up kept
	if (!(std::isfinite (setup.sampleRate) && setup.sampleRate > 0.0))
		return kResultFalse;
	sampleRate = setup.sampleRate;
	return AudioEffect::setupProcessing (setup);
}

tresult PLUGIN_API PlugProcessor::setActive (TBool state)
{
	// a record that no process call took must not be lost
	takeRestoredState ();
	if (!state)
	{
		freeLines ();
		return AudioEffect::setActive (state);
	}

	// first: a failed activation changes nothing but the lines, and a rate whose line
	// fits an int32 gives a gap that fits one below
	if (!allocateLines ())
		return kOutOfMemory;

	lfoCounter = 0;
	writeIndex = 0;

	samplesPerMs = 0.001 * sampleRate;
	const double d = std::exp (-2.2 / (smoothingMs * samplesPerMs));
	smoothB = 1.0 - d;
	smoothA = d;

	for (double& s : allpassState)
		s = 0.0;
	for (int c = 0; c < 2; ++c)
	{
		lowpassPrevIn[c] = 0.0;
		lowpassOut[c] = 0.0;
	}
	smoothedGain = 0.0;
	smoothedWet = 0.0;

	radiansPerSample = 6.283185307179586 / sampleRate; // 2 pi

	// the echo low-pass at 4 kHz where that lies below the Nyquist frequency; at and below
	// 8 kHz its pole would sit on or outside the unit circle, so there it is set at 0.4 x
	// the rate (0.8 x Nyquist), whose pole is at about -0.51
	const double omega = sampleRate > 8000.0 ? 25132.741228718343 * (1.0 / sampleRate) // 2 pi x 4 kHz
	                                         : 0.8 * 3.141592653589793;                // 0.8 pi
	lowpassA = (1.0 - std::sin (omega)) / std::cos (omega);
	lowpassB = 0.5 - lowpassA * 0.5;

	fadingIn = false;
	delayChangePending = false;
	echoFade = 1.0;
	fadeInStep = (1.0 / samplesPerMs) * 0.02;
	fadeOutStep = (1.0 / samplesPerMs) * 0.1;
	gapLength = static_cast<int32> (samplesPerMs * 50.0 + 0.5);
	gapCountdown = gapLength;

	updateParams (true);

	restoredState.clear ();
	reportedState.clear ();
	lastRestored.params = params;
	lastReported = lastRestored;
	takenGeneration = lastRestored.generation;
	return AudioEffect::setActive (state);
}

void PlugProcessor::updateParams (bool snap)
{
	delayMs = 40.0 * std::exp2 (5.643856189774724 * unitRange (params.delay)); // log2 50: 40 x 50^x ms
	if (differs (delayMs, lastDelayMs))
	{
		delayChangePending = true;
		lastDelayMs = delayMs;
	}

	depthMs = unitRange (params.depth) * 3.9 + 0.1;

	const double degree = unitRange (params.degree);
	// log2 120: 1.5 x 120^x degrees, and none at all at 0
	const double phaseDegrees = degree == 0.0 ? 0.0 : 1.5 * std::exp2 (6.906890595608518 * degree);
	phaseOffset = phaseDegrees * 0.017453292519943295; // pi / 180

	const double rateHz = unitRange (params.rate) * 2.0;
	lfoIncrement = radiansPerSample * rateHz;
	feedbackGain = unitRange (params.feedback) * 0.999;

	wetTarget = unitRange (params.mix) * 0.5;
	// 10^((48x - 36) / 20), -36 to +12 dB, as a power of 2: 48 and 36 times log2 10 / 20
	gainTarget = std::exp2 (unitRange (params.level) * 7.97262742772967 - 5.979470570797252);

	if (!snap)
		return;
	echoDelayMs = delayMs;
	lastLfoIncrement = lfoIncrement;
	smoothedGain = gainTarget;
	smoothedWet = wetTarget;
	readPos[kLeftFixed] = fixedDelayMs * samplesPerMs;
	readPos[kLeftEcho] = (delayMs + depthMs) * samplesPerMs;
	readPos[kRightFixed] = (fixedDelayMs + depthMs * std::sin (phaseOffset)) * samplesPerMs;
	readPos[kRightEcho] = (delayMs + depthMs * std::cos (phaseOffset)) * samplesPerMs;
}

tresult PLUGIN_API PlugProcessor::setState (IBStream* state)
{
	PlugState restored {};
	const tresult result = restored.read (state);
	if (!linesAllocated ())
	{
		// inactive: no process call runs, so the record applies at once
		if (result == kResultOk)
			params = restored;
		updateParams (false);
		return result;
	}
	// active: a failed read leaves params, and so the recompute, as they are
	if (result == kResultOk)
	{
		lastRestored = {restored, lastRestored.generation + 1};
		// lock-free hand-over: process takes the record at the start of its next block
		restoredState.publish (lastRestored);
	}
	return result;
}

tresult PLUGIN_API PlugProcessor::getState (IBStream* state)
{
	if (!linesAllocated ())
		return params.write (state);
	// lock-free hand-over: params as the last process call left it, unless a newer
	// setState has not reached process yet
	reportedState.take (lastReported);
	const PlugState& latest =
	    lastReported.generation == lastRestored.generation ? lastReported.params : lastRestored.params;
	return latest.write (state);
}

bool PlugProcessor::takeRestoredState ()
{
	StateRecord record;
	if (!restoredState.take (record))
		return false;
	params = record.params;
	takenGeneration = record.generation;
	updateParams (false);
	return true;
}

// 2.02 s in whole samples, to the nearest. False, with no line held, when the four lines
// do not fit in memory or their length does not fit an int32.
bool PlugProcessor::allocateLines ()
{
	freeLines ();
	const double samples = sampleRate * 2.02 + 0.5;
	if (!(samples < 2147483648.0)) // 2^31
		return false;
	// the read's clamp to 1 .. length - 1 needs two samples at the least (below 0.74 Hz)
	const int32 length = std::max (static_cast<int32> (samples), 2);
	try
	{
		for (int c = 0; c < 2; ++c)
		{
			fixedLine[c].assign (static_cast<size_t> (length), 0.0);
			echoLine[c].assign (static_cast<size_t> (length), 0.0);
		}
	}
	catch (const std::bad_alloc&)
	{
		freeLines ();
		return false;
	}
	lineLength = length;
	echoFilled = 0;
	return true;
}

void PlugProcessor::freeLines ()
{
	for (int c = 0; c < 2; ++c)
	{
		std::vector<double> ().swap (fixedLine[c]);
		std::vector<double> ().swap (echoLine[c]);
	}
}

} // namespace Vst
} // namespace Steinberg
