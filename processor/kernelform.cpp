#include "processor/kernelform.h"

#include <atomic>

namespace Steinberg {
namespace Vst {

namespace {

KernelForm widestForm ()
{
#if defined(__x86_64__) && defined(__GNUC__)
	__builtin_cpu_init ();
	if (__builtin_cpu_supports ("avx2"))
		return KernelForm::kAvx2;
#endif
	return KernelForm::kBaseline;
}

// written when the module loads (and by tests); read at the start of every batch
std::atomic<KernelForm> current {widestForm ()};

} // namespace

KernelForm kernelForm () { return current.load (std::memory_order_relaxed); }

bool canRun (KernelForm form) { return form == KernelForm::kBaseline || form == widestForm (); }

bool useKernelForm (KernelForm form)
{
	if (!canRun (form))
		return false;
	current.store (form, std::memory_order_relaxed);
	return true;
}

} // namespace Vst
} // namespace Steinberg
