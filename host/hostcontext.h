#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <optional>
#include <string>
#include <vector>

namespace Tovrine {
namespace Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The host context handed to processor and controller: the SDK's host application,
// named after our host, making the messages (with their attribute lists) the two send
// each other. Like the SDK's, it counts no references: the host keeps it for longer
// than any plug-in it serves.
class HostContext : public Vst::HostApplication
{
public:
	tresult PLUGIN_API getName (String128 name) SMTG_OVERRIDE;
	tresult PLUGIN_API createInstance (TUID cid, TUID iid, void** obj) SMTG_OVERRIDE;
};

// Takes the controller's edits as a host would, counting them; on the main thread.
class ComponentHandler : public FObject, public IComponentHandler
{
public:
	tresult PLUGIN_API beginEdit (ParamID id) SMTG_OVERRIDE;
	tresult PLUGIN_API performEdit (ParamID id, ParamValue valueNormalized) SMTG_OVERRIDE;
	tresult PLUGIN_API endEdit (ParamID id) SMTG_OVERRIDE;
	tresult PLUGIN_API restartComponent (int32 flags) SMTG_OVERRIDE;

	int edits = 0;
	int restarts = 0;
	// every begin, perform and end, in order
	struct Edit
	{
		enum Kind
		{
			begin,
			perform,
			end
		} kind;
		ParamID id;
		ParamValue value;
	};
	std::vector<Edit> log;

	OBJ_METHODS (ComponentHandler, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IComponentHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

// Plain text conversions for the UTF-16 texts of the VST 3 interfaces.
std::string toUtf8 (const char16* text);
// Nothing when the text is not UTF-8 to its end. Main thread only: the SDK converts
// through one converter for the whole process.
std::optional<std::u16string> toUtf16 (const std::string& text);

} // namespace Host
} // namespace Tovrine
