#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivsthostapplication.h"

namespace Tovrine {
namespace Test {

// The least a host context can be: a named IHostApplication that creates nothing.
class TestHostContext : public Steinberg::FObject, public Steinberg::Vst::IHostApplication
{
public:
	Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
	Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;

	OBJ_METHODS (TestHostContext, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Vst::IHostApplication)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

} // namespace Test
} // namespace Tovrine
