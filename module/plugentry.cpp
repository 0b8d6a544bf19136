// The module's factory entry: the host calls it after the system entry and
// releases the factory before the system exit, on its main thread.
#include "controller/plugcontroller.h"
#include "module/plugids.h"
#include "processor/plugprocessor.h"
#include "sdk/moduleinit.h"
#include "sdk/pluginfactory.h"
#include "ui/lib/vstguiinit.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <mutex>

namespace Steinberg {
namespace Vst {

namespace {

constexpr const char* kVersion = "3.1.0.1";
// the SDK release the plug-in is made for (the Debian copy's macro says 3.7.2)
constexpr const char* kSdkVersion = "VST 3.7.3";

const PFactoryInfo& factoryInfo ()
{
	static const PFactoryInfo info ("ZELMAR Soft", "https://www.zelmarsoft.example",
	                                "mailto:support@zelmarsoft.example", PFactoryInfo::kUnicode);
	return info;
}

const PClassInfo2& processorClass ()
{
	static const PClassInfo2 info (PlugProcessorUID, PClassInfo::kManyInstances, kVstAudioEffectClass,
	                               "zs Tovrine", kDistributable, "Fx|Modulation", "", kVersion, kSdkVersion);
	return info;
}

const PClassInfo2& controllerClass ()
{
	static const PClassInfo2 info (PlugControllerUID, PClassInfo::kManyInstances, kVstComponentControllerClass,
	                               "zs Tovrine Controller", 0, "", "", kVersion, kSdkVersion);
	return info;
}

// two first calls on different threads must not build two factories
std::mutex factoryLock;

// the module's one initialiser: the UI layer's set-up, on the host's first entry
const ModuleInitializer uiSetup (&VSTGUI::init);

} // namespace

} // namespace Vst
} // namespace Steinberg

extern "C" SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory ()
{
	using namespace Steinberg;
	using namespace Steinberg::Vst;

	std::lock_guard<std::mutex> guard (factoryLock);
	if (gPluginFactory)
	{
		gPluginFactory->addRef ();
		return gPluginFactory;
	}
	auto* factory = new CPluginFactory (factoryInfo ());
	gPluginFactory = factory;
	factory->registerClass (&processorClass (), PlugProcessor::createInstance);
	factory->registerClass (&controllerClass (), PlugController::createInstance);
	return factory;
}
