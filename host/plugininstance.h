#pragma once

#include "host/hostcontext.h"
#include "host/pluginmodule.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrine {
namespace Host {

// A processor and its controller from a module's factory, set up in a DAW's
// order: both initialised with the host context, connected through their
// connection points, the controller given the processor's state and a
// component handler. The destructor takes it all down again.
class PluginInstance
{
public:
	// the module's first audio effect class; throws HostError
	PluginInstance (const PluginModule& module, FUnknown* hostContext);
	~PluginInstance ();
	PluginInstance (const PluginInstance&) = delete;
	PluginInstance& operator= (const PluginInstance&) = delete;

	IComponent* component () const { return comp; }
	IAudioProcessor* processor () const { return audio; }
	IEditController* controller () const { return edit; }
	const ComponentHandler& handler () const { return *componentHandler; }

	std::vector<ParameterInfo> parameters () const;
	// by title; throws HostError naming the known titles
	ParamID parameterId (const std::string& title) const;
	// a text in the parameter's plain units, read by the controller
	ParamValue valueFromText (ParamID id, const std::string& text) const;
	std::string valueText (ParamID id, ParamValue valueNormalized) const;

	// Sets a value as an automation lane would: on the controller now, and on
	// the processor through the next block's parameter changes (pendingChanges).
	void setParameter (ParamID id, ParamValue valueNormalized);
	struct Change
	{
		ParamID id;
		ParamValue value;
	};
	std::vector<Change> pendingChanges;

	// the processor's state, and its restoration into processor and controller
	std::vector<uint8_t> saveState () const;
	void restoreState (const std::vector<uint8_t>& bytes);

private:
	IPtr<IComponent> comp;
	IPtr<IAudioProcessor> audio;
	IPtr<IEditController> edit;
	IPtr<ComponentHandler> componentHandler = owned (new ComponentHandler);
	bool controllerInitialized = false;
	bool connected = false;
	void disconnect ();
};

} // namespace Host
} // namespace Tovrine
