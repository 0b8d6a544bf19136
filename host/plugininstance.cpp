/*
 * Brings up a plug-in's processor and controller as a pair and gives the host access to their
 * parameters and state. The constructor creates, initialises, connects and synchronises the two,
 * and the destructor goes back through these steps. Two flags record which of them took place, so
 * a component that is its own controller is neither connected nor terminated twice. Parameter
 * texts are converted by the controller, while the state comes from the processor and is handed to
 * both.
 */
#include "host/plugininstance.h"

#include "public.sdk/source/common/memorystream.h"

namespace Tovrine {
namespace Host {

namespace {

void connectPoints (IConnectionPoint* a, IConnectionPoint* b)
{
	// Both directions are needed, as each side only knows the peer it was given. If the first
	// refuses, the second is not asked.
	if (a->connect (b) != kResultOk || b->connect (a) != kResultOk)
		throw HostError ("processor and controller refuse to be connected");
}

IPtr<MemoryStream> streamOf (const std::vector<uint8_t>& bytes)
{
	auto stream = owned (new MemoryStream);
	int32 written = 0;
	// An empty vector may have a null data pointer, so nothing is written and the stream stays
	// empty.
	if (!bytes.empty ())
		stream->write (const_cast<uint8_t*> (bytes.data ()), static_cast<int32> (bytes.size ()), &written);
	// Writing leaves the position at the end, where a reader would find no bytes.
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return stream;
}

} // namespace

PluginInstance::PluginInstance (const PluginModule& module, FUnknown* hostContext)
{
	const PClassInfo2 processorClass = module.findClass (kVstAudioEffectClass);
	comp = module.create<IComponent> (processorClass.cid);
	if (comp->initialize (hostContext) != kResultOk)
		throw HostError ("the processor refuses to be initialised");

	audio = FUnknownPtr<IAudioProcessor> (comp);
	if (!audio)
		throw HostError ("the processor has no audio-processor interface");

	// a component may be its own controller; otherwise the class it names
	edit = FUnknownPtr<IEditController> (comp);
	if (!edit)
	{
		TUID controllerCid;
		if (comp->getControllerClassId (controllerCid) != kResultOk)
			throw HostError ("the processor names no controller class");
		edit = module.create<IEditController> (controllerCid);
		if (edit->initialize (hostContext) != kResultOk)
			throw HostError ("the controller refuses to be initialised");
		// Set only for a separate controller; a combined one is covered by the component's own
		// initialize and terminate.
		controllerInitialized = true;

		FUnknownPtr<IConnectionPoint> componentPoint (comp);
		FUnknownPtr<IConnectionPoint> controllerPoint (edit);
		// Connection points are optional: if either side has none, the pair goes on unconnected.
		// Only a refusal by existing points is an error.
		if (componentPoint && controllerPoint)
		{
			connectPoints (componentPoint, controllerPoint);
			connected = true;
		}
	}
	// Feeds the processor's initial state back through both objects, so that the controller starts
	// from the processor's values and not from its own defaults.
	restoreState (saveState ());
	edit->setComponentHandler (componentHandler);
}

PluginInstance::~PluginInstance ()
{
	// The handler goes first, so that the controller no longer reports to it while being shut
	// down.
	edit->setComponentHandler (nullptr);
	disconnect ();
	if (controllerInitialized)
		edit->terminate ();
	// Both objects are terminated while the smart pointers still hold them; the members release
	// them after this body.
	comp->terminate ();
}

void PluginInstance::disconnect ()
{
	if (!connected)
		return;
	FUnknownPtr<IConnectionPoint> componentPoint (comp);
	FUnknownPtr<IConnectionPoint> controllerPoint (edit);
	componentPoint->disconnect (controllerPoint);
	controllerPoint->disconnect (componentPoint);
	connected = false;
}

std::vector<ParameterInfo> PluginInstance::parameters () const
{
	std::vector<ParameterInfo> list;
	for (int32 i = 0; i < edit->getParameterCount (); ++i)
	{
		ParameterInfo info {};
		if (edit->getParameterInfo (i, info) != kResultOk)
			throw HostError ("the controller gives no information on parameter " + std::to_string (i));
		list.push_back (info);
	}
	return list;
}

ParamID PluginInstance::parameterId (const std::string& title) const
{
	std::string known;
	for (const ParameterInfo& info : parameters ())
	{
		const std::string name = toUtf8 (info.title);
		// The first match wins if two parameters share a title. Otherwise the title joins the list
		// for the error message, such as "Gain, Mix".
		if (name == title)
			return info.id;
		known += (known.empty () ? "" : ", ") + name;
	}
	throw HostError ("unknown parameter '" + title + "' (known: " + known + ")");
}

ParamValue PluginInstance::valueFromText (ParamID id, const std::string& text) const
{
	std::optional<std::u16string> typed = toUtf16 (text);
	if (!typed)
		throw HostError ("'" + text + "' is not UTF-8 text");
	ParamValue value = 0.0;
	// The interface takes a mutable, zero-terminated TChar string, which is why the converted text
	// is kept in a non-const local.
	if (edit->getParamValueByString (id, reinterpret_cast<TChar*> (typed->data ()), value) != kResultOk)
	{
		// Stays zeroed if no parameter has this id, and the message then carries an empty title.
		ParameterInfo info {};
		for (const ParameterInfo& p : parameters ())
			if (p.id == id)
				info = p;
		throw HostError ("the plug-in cannot read '" + text + "' as a value of " + toUtf8 (info.title));
	}
	return value;
}

std::string PluginInstance::valueText (ParamID id, ParamValue valueNormalized) const
{
	String128 text {};
	// Unlike valueFromText, a refusal here is no error: the caller gets a placeholder to show.
	if (edit->getParamStringByValue (id, valueNormalized, text) != kResultOk)
		return "?";
	return toUtf8 (text);
}

void PluginInstance::setParameter (ParamID id, ParamValue valueNormalized)
{
	edit->setParamNormalized (id, valueNormalized);
	// Changes are appended, not merged: setting one parameter twice leaves two entries in the
	// order of the calls.
	pendingChanges.push_back ({id, valueNormalized});
}

std::vector<uint8_t> PluginInstance::saveState () const
{
	auto stream = owned (new MemoryStream);
	if (comp->getState (stream) != kResultOk)
		throw HostError ("the processor refuses to save its state");
	const auto* data = reinterpret_cast<const uint8_t*> (stream->getData ());
	// Copies the bytes out, because the stream's buffer goes away with the stream on return.
	return std::vector<uint8_t> (data, data + stream->getSize ());
}

void PluginInstance::restoreState (const std::vector<uint8_t>& bytes)
{
	// Each object gets a stream of its own, as reading moves the position. If the processor
	// refuses, the controller is left untouched.
	if (comp->setState (streamOf (bytes)) != kResultOk)
		throw HostError ("the processor refuses the state (" + std::to_string (bytes.size ()) + " bytes)");
	if (edit->setComponentState (streamOf (bytes)) != kResultOk)
		throw HostError ("the controller refuses the processor's state");
}

} // namespace Host
} // namespace Tovrine
