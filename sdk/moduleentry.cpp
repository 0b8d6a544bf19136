// The module's system entries, exported beside GetPluginFactory: the host calls
// the entry once after loading the module and the exit before unloading it.
#include "sdk/moduleinit.h"

#include "pluginterfaces/base/fplatform.h"

#if SMTG_OS_MACOS
#include <CoreFoundation/CoreFoundation.h>
#include <climits>
#else
#include <dlfcn.h>
#include <link.h>
#endif

namespace Steinberg {

namespace {

#if SMTG_OS_MACOS
void retainBundle (void* bundle) { CFRetain (bundle); }
void releaseBundle (void* bundle) { CFRelease (bundle); }

std::string bundlePath (void* bundle)
{
	std::string path;
	if (CFURLRef url = CFBundleCopyBundleURL (static_cast<CFBundleRef> (bundle)))
	{
		char buffer[PATH_MAX] = {};
		if (CFURLGetFileSystemRepresentation (url, true, reinterpret_cast<UInt8*> (buffer), PATH_MAX))
			path = buffer;
		CFRelease (url);
	}
	return path;
}

const ModuleEntryCount::HandleFunctions kHandleFunctions {retainBundle, releaseBundle, bundlePath};
#else
// the dlopen handle is the host's: it is only asked for the module's path
std::string libraryPath (void* handle)
{
	link_map* map = nullptr;
	if (dlinfo (handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
		return {};
	return map->l_name;
}

const ModuleEntryCount::HandleFunctions kHandleFunctions {nullptr, nullptr, libraryPath};
#endif

} // namespace

ModuleEntryCount& moduleEntryCount ()
{
	static ModuleEntryCount count (kHandleFunctions);
	return count;
}

} // namespace Steinberg

extern "C" {

#if SMTG_OS_MACOS
SMTG_EXPORT_SYMBOL bool bundleEntry (CFBundleRef bundle) { return Steinberg::moduleEntryCount ().enter (bundle); }

SMTG_EXPORT_SYMBOL bool bundleExit () { return Steinberg::moduleEntryCount ().exit (); }
#else
SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle)
{
	return Steinberg::moduleEntryCount ().enter (sharedLibraryHandle);
}

SMTG_EXPORT_SYMBOL bool ModuleExit () { return Steinberg::moduleEntryCount ().exit (); }
#endif

} // extern "C"
