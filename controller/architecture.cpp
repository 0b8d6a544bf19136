/*
 * Maps a sysctl outcome to a fixed text on macOS and joins uname's machine and system names
 * elsewhere, falling back to "unknown".
 */
#include "controller/architecture.h"

#include <cerrno>

#if defined(__APPLE__)
#include <sys/sysctl.h>
#else
#include <sys/utsname.h>
#endif

namespace Steinberg {
namespace Vst {

std::string macArchitectureText (const ArchitectureQuery& query)
{
	int translated = 0;
	std::size_t length = sizeof translated;
	// ENOENT means the system lacks this name, which still gives an answer; other errors give
	// none.
	if (query.sysctl ("sysctl.proc_translated", &translated, &length, nullptr, 0) == -1)
		return query.lastError () == ENOENT ? "x86_64-macOS" : "unknown";
	switch (translated)
	{
		case 0: return "arm64-macOS";
		case 1: return "arm64-macOS (T)";
		case 2: return "x86_64-macOS";
		default: return "unknown";
	}
}

std::string architectureText ()
{
#if defined(__APPLE__)
	// errno is a macro, so a captureless lambda supplies the function pointer.
	return macArchitectureText ({&sysctlbyname, [] { return errno; }});
#else
	utsname name {};
	if (uname (&name) != 0)
		return "unknown";
	std::string system = name.sysname;
	return std::string (name.machine) + "-" + system;
#endif
}

} // namespace Vst
} // namespace Steinberg
