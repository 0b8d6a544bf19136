/*
 * Keeps two lists of functions, filled by constructing ModuleInitializer and ModuleTerminator
 * objects, and runs them as the module is entered and left. ModuleEntryCount counts the entries:
 * the first runs the initializers, the exit that matches the last runs the terminators.
 */
#include "sdk/moduleinit.h"

#include <algorithm>

namespace Steinberg {

namespace {

struct Registered
{
	ModuleFunction function;
	uint32_t priority;
};

// function-local so that static registrations in other files find them built
std::vector<Registered>& initializers ()
{
	static std::vector<Registered> list;
	return list;
}

std::vector<Registered>& terminators ()
{
	static std::vector<Registered> list;
	return list;
}

// Lowest priority number first, equal ones in order of registration. The list is a copy, so a
// function that registers another cannot upset the loop.
void runInOrder (std::vector<Registered> list)
{
	std::stable_sort (list.begin (), list.end (),
	                  [] (const Registered& a, const Registered& b) { return a.priority < b.priority; });
	for (const Registered& r : list)
		r.function ();
}

} // namespace

ModuleInitializer::ModuleInitializer (ModuleFunction function, uint32_t priority)
{
	if (function)
		initializers ().push_back ({function, priority});
}

ModuleTerminator::ModuleTerminator (ModuleFunction function, uint32_t priority)
{
	if (function)
		terminators ().push_back ({function, priority});
}

void initModule () { runInOrder (initializers ()); }
void deinitModule () { runInOrder (terminators ()); }

bool ModuleEntryCount::enter (void* handle)
{
	// Done on every entry, not just the first: two entries with a handle retain twice, and the
	// final exit releases both.
	if (handle && functions.retain)
	{
		functions.retain (handle);
		kept.push_back (handle);
	}
	if (++entries > 1)
		return true;
	first = handle;
	path = handle && functions.path ? functions.path (handle) : std::string ();
	initModule ();
	return true;
}

bool ModuleEntryCount::exit ()
{
	if (entries == 0)
		return false;
	if (--entries > 0)
		return true;
	deinitModule ();
	if (functions.release)
		for (void* handle : kept)
			functions.release (handle);
	kept.clear ();
	first = nullptr;
	path.clear ();
	return true;
}

} // namespace Steinberg
