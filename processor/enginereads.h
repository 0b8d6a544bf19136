#pragma once

// The read positions and interpolated reads of the engine's four lines, in the two
// forms of the loop. Only engine.cpp includes this.

#include "processor/plugprocessor.h"
#include "processor/stereo.h"

namespace Steinberg {
namespace Vst {
namespace engine {

// where a read of a cleared sample goes
constexpr double kCleared = 0.0;

// Both lines of a pair, left and right, read as readDelay reads one. A sample older than
// `filled` reads as 0, as if the lines had been cleared `filled` samples ago.
TOVRINE_KERNEL Stereo readPair (const double* left, const double* right, Stereo& state, int32 w, int32 length,
                                Stereo top, Stereo position, int32 filled)
{
	position = clampToLine (position, top);
	int32 k[2];
	const Stereo whole = truncate (position, k[0], k[1]);
	const Stereo eta = (whole + Stereo::all (1.0)) - position;
	const double* newer[2];
	const double* older[2];
	const double* lines[2] = {left, right};
	for (int ch = 0; ch < 2; ++ch)
	{
		int32 j = w - k[ch];
		j += j < 0 ? length : 0;
		const int32 j1 = j == 0 ? length - 1 : j - 1;
		newer[ch] = k[ch] <= filled ? lines[ch] + j : &kCleared;
		older[ch] = k[ch] < filled ? lines[ch] + j1 : &kCleared;
	}
	const Stereo y = (Stereo::gather (newer[0], newer[1]) - state) * eta + Stereo::gather (older[0], older[1]);
	state = y;
	return y;
}

// The four lines as two pairs of lanes: the baseline form.
struct PairReads
{
	TOVRINE_KERNEL explicit PairReads (const PlugProcessor& e)
	: fixedL (e.fixedLine[0].data ()), fixedR (e.fixedLine[1].data ()), echoL (e.echoLine[0].data ()),
	  echoR (e.echoLine[1].data ()), length (e.lineLength), a (Stereo::all (e.smoothA)),
	  b (Stereo::all (e.smoothB)), depth (Stereo::all (e.depthMs)), spm (Stereo::all (e.samplesPerMs)),
	  top (Stereo::all (e.lineLength - 1.0)), fixedMs (Stereo::all (e.fixedDelayMs)),
	  echoMs (Stereo::all (e.echoDelayMs)),
	  fixedPos (Stereo::of (e.readPos[PlugProcessor::kLeftFixed], e.readPos[PlugProcessor::kRightFixed])),
	  echoPos (Stereo::of (e.readPos[PlugProcessor::kLeftEcho], e.readPos[PlugProcessor::kRightEcho])),
	  fixedState (
	      Stereo::of (e.allpassState[PlugProcessor::kLeftFixed], e.allpassState[PlugProcessor::kRightFixed])),
	  echoState (Stereo::of (e.allpassState[PlugProcessor::kLeftEcho], e.allpassState[PlugProcessor::kRightEcho])),
	  filled (e.echoFilled)
	{
	}

	TOVRINE_KERNEL void save (PlugProcessor& e) const
	{
		e.readPos[PlugProcessor::kLeftFixed] = fixedPos.left ();
		e.readPos[PlugProcessor::kRightFixed] = fixedPos.right ();
		e.readPos[PlugProcessor::kLeftEcho] = echoPos.left ();
		e.readPos[PlugProcessor::kRightEcho] = echoPos.right ();
		e.allpassState[PlugProcessor::kLeftFixed] = fixedState.left ();
		e.allpassState[PlugProcessor::kRightFixed] = fixedState.right ();
		e.allpassState[PlugProcessor::kLeftEcho] = echoState.left ();
		e.allpassState[PlugProcessor::kRightEcho] = echoState.right ();
		e.echoDelayMs = echoMs.left ();
		e.echoFilled = filled;
	}

	// the switch: the echo lines count as cleared, their reads restart at `position`
	// around `delayMs`
	TOVRINE_KERNEL void restartEcho (Stereo position, double delayMs)
	{
		echoPos = position;
		echoMs = Stereo::all (delayMs);
		filled = 0;
	}

	// One sample's read positions on from their targets at the sweep's sine and cosine
	// (left and right at [0] and [1]), then the taps of the lines before writeIndex w.
	TOVRINE_KERNEL void read (const double* sine, const double* cosine, int32 w, Stereo& fixedTap, Stereo& echoTap)
	{
		const Stereo fixedTarget = (fixedMs + depth * Stereo::load (sine)) * spm;
		const Stereo echoTarget = zeroIfNegative ((echoMs + depth * Stereo::load (cosine)) * spm);
		fixedPos = a * fixedPos + b * fixedTarget;
		echoPos = a * echoPos + b * echoTarget;
		fixedTap = readPair (fixedL, fixedR, fixedState, w, length, top, fixedPos, length);
		echoTap = readPair (echoL, echoR, echoState, w, length, top, echoPos, filled);
	}

	// after the sample's writes
	TOVRINE_KERNEL void written () { filled += filled < length ? 1 : 0; }

	const double* const fixedL;
	const double* const fixedR;
	const double* const echoL;
	const double* const echoR;
	const int32 length;
	const Stereo a, b, depth, spm, top, fixedMs;
	Stereo echoMs, fixedPos, echoPos, fixedState, echoState;
	int32 filled;
};

#if defined(__x86_64__) && defined(__GNUC__)

// The compiler's own vector types, which take the instruction set of the function that
// they are inlined into: four lanes in one register there.
typedef double Double4 __attribute__ ((vector_size (32)));
typedef int32 Int4 __attribute__ ((vector_size (16)));
typedef uint32 Uint4 __attribute__ ((vector_size (16)));

// The four lines in the four lanes of one vector (left fixed, right fixed, left echo,
// right echo): the form for processors with four-lane doubles (AVX2), inlined only into
// a function built for them. Each lane takes the bits of readDelay and its scalar
// targets: the comparisons below pick the same values as those of the baseline form.
struct QuadReads
{
	TOVRINE_KERNEL explicit QuadReads (const PlugProcessor& e)
	: lines {e.fixedLine[0].data (), e.fixedLine[1].data (), e.echoLine[0].data (), e.echoLine[1].data ()},
	  length (static_cast<uint32> (e.lineLength)), a (e.smoothA), b (e.smoothB), depth (e.depthMs),
	  spm (e.samplesPerMs), top (e.lineLength - 1.0)
	{
		using P = PlugProcessor;
		const double inf = __builtin_inf ();
		floor = Double4 {-inf, -inf, 0.0, 0.0};
		centre = Double4 {e.fixedDelayMs, e.fixedDelayMs, e.echoDelayMs, e.echoDelayMs};
		pos = Double4 {e.readPos[P::kLeftFixed], e.readPos[P::kRightFixed], e.readPos[P::kLeftEcho],
		               e.readPos[P::kRightEcho]};
		state = Double4 {e.allpassState[P::kLeftFixed], e.allpassState[P::kRightFixed],
		                 e.allpassState[P::kLeftEcho], e.allpassState[P::kRightEcho]};
		// the fixed lines are never cleared
		filled = Double4 {top + 1.0, top + 1.0, double (e.echoFilled), double (e.echoFilled)};
	}

	TOVRINE_KERNEL void save (PlugProcessor& e) const
	{
		using P = PlugProcessor;
		e.readPos[P::kLeftFixed] = pos[0];
		e.readPos[P::kRightFixed] = pos[1];
		e.readPos[P::kLeftEcho] = pos[2];
		e.readPos[P::kRightEcho] = pos[3];
		e.allpassState[P::kLeftFixed] = state[0];
		e.allpassState[P::kRightFixed] = state[1];
		e.allpassState[P::kLeftEcho] = state[2];
		e.allpassState[P::kRightEcho] = state[3];
		e.echoDelayMs = centre[2];
		e.echoFilled = static_cast<int32> (filled[2]);
	}

	TOVRINE_KERNEL void restartEcho (Stereo position, double delayMs)
	{
		pos[2] = position.left ();
		pos[3] = position.right ();
		centre[2] = centre[3] = delayMs;
		filled[2] = filled[3] = 0.0;
	}

	TOVRINE_KERNEL void read (const double* sine, const double* cosine, int32 w, Stereo& fixedTap, Stereo& echoTap)
	{
		const Double4 sweep = {sine[0], sine[1], cosine[0], cosine[1]};
		Double4 target = (centre + depth * sweep) * spm;
		target = floor > target ? floor : target; // the echo targets not below 0
		pos = a * pos + b * target;

		// readDelay
		Double4 position = pos > 1.0 ? pos : 1.0;
		position = position < top ? position : top;
		const Int4 k = __builtin_convertvector(position, Int4);
		const Double4 whole = __builtin_convertvector(k, Double4);
		const Double4 eta = (whole + 1.0) - position;
		// w - k, and w - k - 1, wrapped into the line: the smaller unsigned value of x
		// and x + length
		Uint4 j = Uint4 (w - k);
		j = j < j + length ? j : j + length;
		Uint4 j1 = j - 1u;
		j1 = j1 < j1 + length ? j1 : j1 + length;
		Double4 newer = {lines[0][j[0]], lines[1][j[1]], lines[2][j[2]], lines[3][j[3]]};
		Double4 older = {lines[0][j1[0]], lines[1][j1[1]], lines[2][j1[2]], lines[3][j1[3]]};
		newer = whole <= filled ? newer : 0.0;
		older = whole < filled ? older : 0.0;
		state = (newer - state) * eta + older;

		fixedTap = Stereo::of (state[0], state[1]);
		echoTap = Stereo::of (state[2], state[3]);
	}

	TOVRINE_KERNEL void written ()
	{
		filled = filled + Double4 {0.0, 0.0, 1.0, 1.0};
		filled = filled < top + 1.0 ? filled : top + 1.0;
	}

	const double* const lines[4];
	const uint32 length;
	const double a, b, depth, spm, top;
	Double4 floor, centre, pos, state, filled;
};

#endif

} // namespace engine
} // namespace Vst
} // namespace Steinberg
