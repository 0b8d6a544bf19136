/*
 * Loads a VST 3 shared object on Linux and reads its class factory. The constructor resolves the
 * path to a library file, opens it, runs its entry function and fetches the factory; a failure on
 * the way undoes the steps already taken. The factory's code lives in the library, so objects
 * created from it must be released before the module is destroyed. classes () asks the factory
 * anew on each call, and findClass searches that list.
 */
#include "host/pluginmodule.h"

#include "base/source/fstring.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/utsname.h>

namespace Tovrine {
namespace Host {

namespace {

bool isDirectory (const std::string& path)
{
	struct stat st = {};
	return stat (path.c_str (), &st) == 0 && S_ISDIR (st.st_mode);
}

bool exists (const std::string& path)
{
	struct stat st = {};
	return stat (path.c_str (), &st) == 0;
}

} // namespace

std::string PluginModule::libraryInBundle (const std::string& bundle)
{
	std::string dir = bundle;
	// On x86_64, "/a/Gain.vst3/" loses its last slash, gives the name "Gain" and ends as
	// "/a/Gain.vst3/Contents/x86_64-linux/Gain.so". Without the trimming the name would be empty.
	while (dir.size () > 1 && dir.back () == '/')
		dir.pop_back ();
	// With no slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole string is the
	// name.
	std::string name = dir.substr (dir.find_last_of ('/') + 1);
	const std::string suffix = ".vst3";
	if (name.size () > suffix.size () && name.compare (name.size () - suffix.size (), suffix.size (), suffix) == 0)
		name.resize (name.size () - suffix.size ());
	utsname machine {};
	uname (&machine);
	return dir + "/Contents/" + machine.machine + "-linux/" + name + ".so";
}

PluginModule::PluginModule (const std::string& path)
{
	if (!exists (path))
		throw HostError ("no plug-in bundle at '" + path + "'");
	library = isDirectory (path) ? libraryInBundle (path) : path;
	if (library.find ('/') == std::string::npos)
		library = "./" + library; // dlopen would search the library path for a bare name
	if (!exists (library))
		throw HostError ("the bundle '" + path + "' holds no module at '" + library + "'");

	// RTLD_NOW makes an unresolved symbol fail here, with a message, and not at some later call.
	// RTLD_LOCAL keeps the module's symbols from serving libraries loaded after it.
	handle = dlopen (library.c_str (), RTLD_NOW | RTLD_LOCAL);
	if (!handle)
	{
		const char* why = dlerror ();
		throw HostError ("cannot load '" + library + "': " + (why ? why : "unknown reason"));
	}

	// The destructor does not run when a constructor throws, so this cleans up in its place.
	// moduleExit is still null until the entry has succeeded, so a module that was never entered
	// is not exited.
	auto fail = [this] (const std::string& message) {
		if (moduleExit)
			moduleExit ();
		dlclose (handle);
		return HostError (message);
	};

	auto entry = reinterpret_cast<bool (*) (void*)> (dlsym (handle, "ModuleEntry"));
	auto exit = reinterpret_cast<bool (*) ()> (dlsym (handle, "ModuleExit"));
	if (!entry || !exit)
		throw fail ("'" + library + "' exports no ModuleEntry and ModuleExit");
	if (!entry (handle))
		throw fail ("the module entry of '" + library + "' failed");
	moduleExit = exit;

	auto getFactory = reinterpret_cast<IPluginFactory* (*)()> (dlsym (handle, "GetPluginFactory"));
	if (!getFactory)
		throw fail ("'" + library + "' exports no GetPluginFactory");
	pluginFactory = getFactory ();
	if (!pluginFactory)
		throw fail ("GetPluginFactory of '" + library + "' gave no factory");
}

PluginModule::~PluginModule ()
{
	// Both release and the exit function run code inside the library, so unloading comes last.
	pluginFactory->release ();
	moduleExit ();
	dlclose (handle);
}

PFactoryInfo PluginModule::factoryInfo () const
{
	PFactoryInfo info;
	if (pluginFactory->getFactoryInfo (&info) != kResultOk)
		throw HostError ("the factory gives no factory information");
	return info;
}

std::vector<PClassInfo2> PluginModule::classes () const
{
	std::vector<PClassInfo2> list;
	FUnknownPtr<IPluginFactory2> factory2 (pluginFactory);
	for (int32 i = 0; i < pluginFactory->countClasses (); ++i)
	{
		PClassInfo2 info;
		if (factory2 && factory2->getClassInfo2 (i, &info) == kResultOk)
		{
			list.push_back (info);
			continue;
		}
		PClassInfo basic;
		if (pluginFactory->getClassInfo (i, &basic) != kResultOk)
			throw HostError ("the factory gives no information on class " + std::to_string (i));
		// Reached without IPluginFactory2 or when it fails for this class; the fields that the
		// basic record lacks are left zero or empty.
		list.emplace_back (basic.cid, basic.cardinality, basic.category, basic.name, 0, "", "", "", "");
	}
	return list;
}

PClassInfo2 PluginModule::findClass (const char* category) const
{
	for (const PClassInfo2& info : classes ())
		if (std::string (info.category) == category)
			return info;
	throw HostError (std::string ("the module offers no class of the category '") + category + "'");
}

std::string PluginModule::classIdText (const TUID cid)
{
	// A class id prints as 32 hex digits, which fit with their terminator.
	char text[40] = {};
	FUID::fromTUID (cid).toString (text);
	return text;
}

} // namespace Host
} // namespace Tovrine
