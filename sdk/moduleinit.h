#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Steinberg {

// The module's set-up and clean-up functions, run in ascending priority (then in
// order of registration) by the module entry on the host's first entry and by
// its exit on the last. A library registers its set-up with a static object:
//   static ModuleInitializer uiSetup ([] { ... });
// in a file that the module links for other reasons too (a static library's
// object that nothing else references is dropped by the linker).
using ModuleFunction = void (*) ();

struct ModuleInitializer
{
	explicit ModuleInitializer (ModuleFunction function, uint32_t priority = 1000);
};

struct ModuleTerminator
{
	explicit ModuleTerminator (ModuleFunction function, uint32_t priority = 1000);
};

void initModule ();
void deinitModule ();

// The count of the host's entries into the module. The first entry runs the
// initialisers, the last exit the terminators. Platform handles (a macOS
// bundle) are kept through the given retain and release functions from their
// entry until the last exit; the first one and its path are remembered.
class ModuleEntryCount
{
public:
	struct HandleFunctions
	{
		void (*retain) (void* handle);
		void (*release) (void* handle);
		std::string (*path) (void* handle);
	};

	ModuleEntryCount () = default;
	explicit ModuleEntryCount (HandleFunctions functions) : functions (functions) {}

	bool enter (void* handle);
	// false, with nothing run, when there was no entry to end
	bool exit ();

	int count () const { return entries; }
	void* firstHandle () const { return first; }
	const std::string& firstPath () const { return path; }

private:
	HandleFunctions functions {};
	std::vector<void*> kept;
	void* first = nullptr;
	std::string path;
	int entries = 0;
};

// The process's count behind the exported entries (moduleentry.cpp).
ModuleEntryCount& moduleEntryCount ();

} // namespace Steinberg
