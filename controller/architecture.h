#pragma once

#include <cstddef>
#include <string>

namespace Steinberg {
namespace Vst {

// The processor architecture the About view names. On macOS it comes from
// "sysctl.proc_translated"; the query is a seam so every answer can be tested.
struct ArchitectureQuery
{
	// Returns 0 with the value read, or -1 with the error number.
	using Sysctl = int (*) (const char* name, void* value, std::size_t* length, void* newValue,
	                        std::size_t newLength);
	Sysctl sysctl;
	int (*lastError) ();
};

// The macOS text for one outcome of the query.
std::string macArchitectureText (const ArchitectureQuery& query);

// The text for the system the module runs on: the macOS table there, the machine's
// own name elsewhere (e.g. "x86_64-Linux").
std::string architectureText ();

} // namespace Vst
} // namespace Steinberg
