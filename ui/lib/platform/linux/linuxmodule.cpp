#include "ui/lib/platform/linux/linuxmodule.h"

#include <dlfcn.h>

namespace VSTGUI {

namespace {
// an address inside this module
const char anchor = 0;
} // namespace

std::string getModulePath ()
{
	Dl_info info {};
	if (dladdr (&anchor, &info) == 0 || !info.dli_fname)
		return {};
	return info.dli_fname;
}

} // namespace VSTGUI
