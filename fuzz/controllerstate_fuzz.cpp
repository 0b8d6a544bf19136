// The controller's setComponentState on arbitrary bytes, then every parameter's
// text, then the same bytes in a processor as a host hands them on, and processing.
#include "controller/plugcontroller.h"
#include "fuzz/fuzzsupport.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	auto controller = owned (new PlugController);
	controller->initialize (nullptr);
	controller->setComponentState (Tovrine::Fuzz::streamOf (data, size));
	for (int32 i = 0; i < controller->getParameterCount (); ++i)
	{
		ParameterInfo info {};
		controller->getParameterInfo (i, info);
		String128 text {};
		const ParamValue value = controller->getParamNormalized (info.id);
		controller->getParamStringByValue (info.id, value, text);
		ParamValue back = 0.0;
		controller->getParamValueByString (info.id, text, back);
		controller->normalizedParamToPlain (info.id, value);
	}
	controller->terminate ();

	const uint16_t options = Tovrine::Fuzz::optionsOf (data, size);
	auto processor = owned (new PlugProcessor);
	Tovrine::Fuzz::prepare (*processor, options);
	processor->setActive (true);
	processor->setState (Tovrine::Fuzz::streamOf (data, size));
	Tovrine::Fuzz::processSome (*processor, options);
	processor->setActive (false);
	processor->terminate ();
	return 0;
}
