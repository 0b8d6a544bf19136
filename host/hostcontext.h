#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstattributes.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Tovrine {
namespace Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The host context handed to processor and controller: names the host and makes
// the messages (with their attribute lists) the two send each other.
class HostApplication : public FObject, public IHostApplication
{
public:
	tresult PLUGIN_API getName (String128 name) SMTG_OVERRIDE;
	tresult PLUGIN_API createInstance (TUID cid, TUID iid, void** obj) SMTG_OVERRIDE;

	OBJ_METHODS (HostApplication, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IHostApplication)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

class HostAttributeList : public FObject, public IAttributeList
{
public:
	tresult PLUGIN_API setInt (AttrID id, int64 value) SMTG_OVERRIDE;
	tresult PLUGIN_API getInt (AttrID id, int64& value) SMTG_OVERRIDE;
	tresult PLUGIN_API setFloat (AttrID id, double value) SMTG_OVERRIDE;
	tresult PLUGIN_API getFloat (AttrID id, double& value) SMTG_OVERRIDE;
	tresult PLUGIN_API setString (AttrID id, const TChar* string) SMTG_OVERRIDE;
	tresult PLUGIN_API getString (AttrID id, TChar* string, uint32 sizeInBytes) SMTG_OVERRIDE;
	tresult PLUGIN_API setBinary (AttrID id, const void* data, uint32 sizeInBytes) SMTG_OVERRIDE;
	tresult PLUGIN_API getBinary (AttrID id, const void*& data, uint32& sizeInBytes) SMTG_OVERRIDE;

	OBJ_METHODS (HostAttributeList, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IAttributeList)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	using Value = std::variant<int64, double, std::u16string, std::vector<uint8>>;
	template <typename T>
	const T* find (AttrID id) const;
	template <typename T>
	tresult fetch (AttrID id, T& value) const;
	tresult store (AttrID id, Value value);
	std::map<std::string, Value> values;
};

class HostMessage : public FObject, public IMessage
{
public:
	HostMessage ();

	FIDString PLUGIN_API getMessageID () SMTG_OVERRIDE { return messageId.c_str (); }
	void PLUGIN_API setMessageID (FIDString id) SMTG_OVERRIDE { messageId = id ? id : ""; }
	IAttributeList* PLUGIN_API getAttributes () SMTG_OVERRIDE { return attributes; }

	OBJ_METHODS (HostMessage, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IMessage)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	std::string messageId;
	IPtr<HostAttributeList> attributes;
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

	OBJ_METHODS (ComponentHandler, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IComponentHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

// Plain text conversions for the UTF-16 texts of the VST 3 interfaces.
std::string toUtf8 (const char16* text);
std::u16string toUtf16 (const std::string& text);

} // namespace Host
} // namespace Tovrine
