/*
 * Works out where the editor's resource files are. A folder set by setResourceFolder wins;
 * otherwise the folder is derived from the module's path on each call.
 */
#include "ui/plugin-bindings/resourcelocation.h"

#include "ui/lib/platform/linux/linuxmodule.h"

namespace VSTGUI {

namespace {

std::string& overrideFolder ()
{
	static std::string folder;
	return folder;
}

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives
// ".".
std::string parentOf (const std::string& path)
{
	auto slash = path.find_last_of ('/');
	if (slash == std::string::npos)
		return ".";
	return slash == 0 ? "/" : path.substr (0, slash);
}

} // namespace

void setResourceFolder (const std::string& folder) { overrideFolder () = folder; }

std::string getResourceFolder ()
{
	// An empty string means that no override is set.
	if (!overrideFolder ().empty ())
		return overrideFolder ();
	// <bundle>/Contents/x86_64-linux/module.so -> <bundle>/Contents/Resources
	return parentOf (parentOf (getModulePath ())) + "/Resources";
}

std::string getResourcePath (const std::string& name)
{
	if (!name.empty () && name[0] == '/')
		return name;
	return getResourceFolder () + "/" + name;
}

} // namespace VSTGUI
