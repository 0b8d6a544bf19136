/*
 * Answers the host calls with a fixed name and, for each creation request, a null object and a
 * failure code.
 */
#include "tests/support/testhost.h"

#include "pluginterfaces/base/ustring.h"

namespace Tovrine {
namespace Test {

using namespace Steinberg;

tresult PLUGIN_API TestHostContext::getName (Vst::String128 name)
{
	UString (name, 128).assign (USTRING ("Tovrine test host"));
	return kResultOk;
}

tresult PLUGIN_API TestHostContext::createInstance (TUID /*cid*/, TUID /*iid*/, void** obj)
{
	*obj = nullptr;
	return kResultFalse;
}

} // namespace Test
} // namespace Tovrine
