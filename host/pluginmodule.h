#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Tovrine {
namespace Host {

using namespace Steinberg;

// Every failure the host reports to its user.
struct HostError : std::runtime_error
{
	using std::runtime_error::runtime_error;
};

// A loaded VST 3 module, entered as a DAW enters it: dlopen, ModuleEntry,
// GetPluginFactory. The destructor releases the factory, calls ModuleExit and
// unloads the library.
class PluginModule
{
public:
	// `path` is a bundle (X.vst3, holding Contents/<arch>-linux/X.so) or the
	// shared object itself. Throws HostError.
	explicit PluginModule (const std::string& path);
	~PluginModule ();
	PluginModule (const PluginModule&) = delete;
	PluginModule& operator= (const PluginModule&) = delete;

	IPluginFactory* factory () const { return pluginFactory; }
	const std::string& libraryPath () const { return library; }
	PFactoryInfo factoryInfo () const;
	// in the factory's order; through IPluginFactory2 when the factory has it
	std::vector<PClassInfo2> classes () const;
	// the first class of the category, or a HostError
	PClassInfo2 findClass (const char* category) const;

	// A new object of class `cid` as interface I; throws HostError when refused.
	template <typename I>
	IPtr<I> create (const TUID cid) const
	{
		void* obj = nullptr;
		if (pluginFactory->createInstance (cid, I::iid, &obj) != kResultOk || !obj)
			throw HostError ("the factory made no object of class " + classIdText (cid));
		return owned (static_cast<I*> (obj));
	}

	static std::string classIdText (const TUID cid);
	// The shared object inside a bundle directory, for this machine's architecture.
	static std::string libraryInBundle (const std::string& bundle);

private:
	std::string library;
	void* handle = nullptr;
	bool (*moduleExit) () = nullptr;
	IPluginFactory* pluginFactory = nullptr;
};

} // namespace Host
} // namespace Tovrine
