#include "processor/plugprocessor.h"

#include "processor/enginereads.h"
#include "processor/kernelform.h"
#include "processor/oscillator.h"
#include "processor/stereo.h"

#include <algorithm>
#include <cmath>

namespace Steinberg {
namespace Vst {

namespace {

using engine::PairReads;

// keeps the feedback paths off subnormal numbers when the input is silent
constexpr double kDenormalOffset = 1e-18;
constexpr double kFixedFeedback = 0.3;

// The echo fade with its gap and switch, one sample at a time.
struct EchoFade
{
	double fade;
	bool pending, rising, first;
	int32 gap;

	// one sample on; true on the sample that ends the gap, where the echo switches
	TOVRINE_KERNEL bool step (double fadeOut, double fadeIn, int32 gapLength)
	{
		if (pending)
		{
			rising = false;
			fade = fade - fadeOut;
			if (!(fade > 0.0))
			{
				fade = 0.0;
				gap = gap - 1;
				if (gap <= 0)
				{
					gap = gapLength;
					rising = true;
					pending = false;
					return true;
				}
			}
		}
		else if (rising)
		{
			fade = fade + fadeIn;
			if (fade > 1.0)
			{
				fade = 1.0;
				rising = false;
				first = false;
			}
		}
		return false;
	}

	// the echo's gain on this sample
	TOVRINE_KERNEL double gain () const { return first ? 1.0 : fade; }
	// nothing changes from one sample to the next
	TOVRINE_KERNEL bool steady () const { return !pending && !rising; }
};

// The per-sample loop over a block, both channels in the two lanes of each value and
// the read positions and reads in the form of `Reads`. It works on locals: the line and
// sample stores could otherwise alias every field and force it back to memory on each
// sample.
template <typename Reads, typename Sample>
struct Loop
{
	TOVRINE_KERNEL Loop (PlugProcessor& e, Sample** inputs, Sample** outputs)
	: e (e), reads (e), inL (inputs[0]), inR (inputs[1]), outL (outputs[0]), outR (outputs[1]),
	  fixedL (e.fixedLine[0].data ()), fixedR (e.fixedLine[1].data ()), echoL (e.echoLine[0].data ()),
	  echoR (e.echoLine[1].data ()), length (e.lineLength), a (Stereo::all (e.smoothA)),
	  b (Stereo::all (e.smoothB)), gainGoal (Stereo::all (e.gainTarget)), wetGoal (Stereo::all (e.wetTarget)),
	  lpA (Stereo::all (e.lowpassA)), lpB (Stereo::all (e.lowpassB)), feedback (Stereo::all (e.feedbackGain)),
	  fadeOut (e.fadeOutStep), fadeIn (e.fadeInStep), gapLength (e.gapLength), gain (Stereo::all (e.smoothedGain)),
	  wet (Stereo::all (e.smoothedWet)), dry (Stereo::all (e.dryGain)),
	  lowIn (Stereo::of (e.lowpassPrevIn[0], e.lowpassPrevIn[1])),
	  lowOut (Stereo::of (e.lowpassOut[0], e.lowpassOut[1])), echo {e.echoFade, e.delayChangePending, e.fadingIn,
	                                                                e.firstRun, e.gapCountdown},
	  w (e.writeIndex)
	{
		// what a switch sets: the angle-0 echo positions (only a block that starts with a
		// change pending can switch)
		if (echo.pending)
			switchPos = Stereo::of ((e.delayMs + e.depthMs) * e.samplesPerMs,
			                        (e.delayMs + e.depthMs * std::cos (e.phaseOffset)) * e.samplesPerMs);
	}

	TOVRINE_KERNEL void run (int32 numSamples)
	{
		int32 counter = e.lfoCounter;
		double sines[2 * kOscillatorChunk], cosines[2 * kOscillatorChunk];
		for (int32 start = 0; start < numSamples; start += kOscillatorChunk)
		{
			const int32 count = std::min (numSamples - start, kOscillatorChunk);
			counter = oscillatorChunk (counter, count, e.lfoIncrement, e.phaseOffset, sines, cosines);
			if (echo.steady ())
			{
				const Stereo echoGain = Stereo::all (echo.gain ());
				for (int32 n = 0; n < count; ++n)
					sample<true> (start + n, sines + 2 * n, cosines + 2 * n, echoGain);
			}
			else
			{
				for (int32 n = 0; n < count; ++n)
					sample<false> (start + n, sines + 2 * n, cosines + 2 * n, Stereo::all (0.0));
			}
		}
		e.lfoCounter = counter;
		save ();
	}

	template <bool kSteady>
	TOVRINE_KERNEL void sample (int32 i, const double* sine, const double* cosine, Stereo echoGain)
	{
		Stereo x = Stereo::widen (inL + i, inR + i);

		gain = a * gain + b * gainGoal;
		wet = a * wet + b * wetGoal;
		dry = Stereo::all (1.0) - wet;

		if (!kSteady)
		{
			// the end of the gap: the echo restarts empty at the new Delay time, its read
			// positions at their angle-0 targets
			if (echo.step (fadeOut, fadeIn, gapLength))
				reads.restartEcho (switchPos, e.delayMs);
			echoGain = Stereo::all (echo.gain ());
		}

		x = x + Stereo::all (kDenormalOffset);

		Stereo fixedTap, echoTap;
		reads.read (sine, cosine, w, fixedTap, echoTap);
		const Stereo p = (echoTap * echoGain + fixedTap) * wet + dry * x;

		lowOut = lowOut * lpA + (lowIn + echoTap) * lpB;
		lowIn = echoTap;

		(fixedTap * Stereo::all (kFixedFeedback) + x).scatter (fixedL + w, fixedR + w);
		((lowOut * feedback + x) * echoGain).scatter (echoL + w, echoR + w);
		reads.written ();

		w = w + 1 == length ? 0 : w + 1;

		(p * gain).scatter (outL + i, outR + i);
	}

	TOVRINE_KERNEL void save ()
	{
		reads.save (e);
		e.lowpassPrevIn[0] = lowIn.left ();
		e.lowpassPrevIn[1] = lowIn.right ();
		e.lowpassOut[0] = lowOut.left ();
		e.lowpassOut[1] = lowOut.right ();
		e.smoothedGain = gain.left ();
		e.smoothedWet = wet.left ();
		e.dryGain = dry.left ();
		e.echoFade = echo.fade;
		e.delayChangePending = echo.pending;
		e.fadingIn = echo.rising;
		e.firstRun = echo.first;
		e.gapCountdown = echo.gap;
		e.writeIndex = w;
	}

	PlugProcessor& e;
	Reads reads;
	const Sample* const inL;
	const Sample* const inR;
	Sample* const outL;
	Sample* const outR;
	double* const fixedL;
	double* const fixedR;
	double* const echoL;
	double* const echoR;
	const int32 length;
	const Stereo a, b, gainGoal, wetGoal, lpA, lpB, feedback;
	const double fadeOut, fadeIn;
	const int32 gapLength;
	Stereo switchPos = Stereo::all (0.0);
	Stereo gain, wet, dry, lowIn, lowOut;
	EchoFade echo;
	int32 w;
};

template <typename Sample>
void loopBaseline (PlugProcessor& e, Sample** inputs, Sample** outputs, int32 numSamples)
{
	Loop<PairReads, Sample> (e, inputs, outputs).run (numSamples);
}

#if defined(__x86_64__) && defined(__GNUC__)
// the four lines in one vector, and the rest in the AVX encoding (no FMA: the results
// are the same bits)
template <typename Sample>
__attribute__ ((target ("avx2"))) void loopAvx2 (PlugProcessor& e, Sample** inputs, Sample** outputs,
                                                 int32 numSamples)
{
	Loop<engine::QuadReads, Sample> (e, inputs, outputs).run (numSamples);
}
#endif

template <typename Sample>
void runLoop (PlugProcessor& e, Sample** inputs, Sample** outputs, int32 numSamples)
{
#if defined(__x86_64__) && defined(__GNUC__)
	if (kernelForm () == KernelForm::kAvx2)
		return loopAvx2 (e, inputs, outputs, numSamples);
#endif
	loopBaseline (e, inputs, outputs, numSamples);
}

} // namespace

void PlugProcessor::processAudio (Sample32** inputs, Sample32** outputs, int32 /*numChannels*/, int32 numSamples)
{
	runEngine (inputs, outputs, numSamples);
}

void PlugProcessor::processAudio (Sample64** inputs, Sample64** outputs, int32 /*numChannels*/, int32 numSamples)
{
	runEngine (inputs, outputs, numSamples);
}

// A new rate keeps the oscillator's angle where it is. lfoIncrement changes only
// between blocks, so this runs once at the start of a block.
void PlugProcessor::rescaleOscillator ()
{
	if (!differs (lfoIncrement, lastLfoIncrement))
		return;
	const double scaled = lastLfoIncrement * lfoCounter / lfoIncrement + 0.5;
	// not finite or too large for an int32 (as for a new rate of 0): the int32 minimum
	const bool fits = scaled > -2147483649.0 && scaled < 2147483648.0;
	lfoCounter = fits ? static_cast<int32> (scaled) : kMinInt32;
	lastLfoIncrement = lfoIncrement;
}

template <typename Sample>
void PlugProcessor::runEngine (Sample** inputs, Sample** outputs, int32 numSamples)
{
	if (numSamples <= 0 || !linesAllocated ())
		return;
	rescaleOscillator ();
	runLoop (*this, inputs, outputs, numSamples);
}

} // namespace Vst
} // namespace Steinberg
