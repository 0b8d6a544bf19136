#pragma once

namespace Steinberg {
namespace Vst {

// The instruction sets that the batched kernels (the oscillator and the engine's loop)
// are built for. Every form gives the same bits.
enum class KernelForm
{
	kBaseline, // SSE2 on x86-64, plain C++ elsewhere
	kAvx2,
};

// The form in use: the widest that this processor runs, chosen when the module loads.
KernelForm kernelForm ();

// Whether this processor runs `form`.
bool canRun (KernelForm form);

// For tests, while no process call runs: the kernels use `form` from now on. False,
// with nothing changed, when this processor cannot run it.
bool useKernelForm (KernelForm form);

} // namespace Vst
} // namespace Steinberg
