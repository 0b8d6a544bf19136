#include "controller/plugcontroller.h"

#include "controller/plugaboutcontroller.h"
#include "controller/zsrangeparameter.h"
#include "module/plugids.h"
#include "module/plugstate.h"
#include "ui/plugin-bindings/vst3editor.h"

#include "pluginterfaces/vst/ivsthostapplication.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace Steinberg {
namespace Vst {

namespace {

struct RangeRow
{
	ParamID id;
	const TChar* title;
	const TChar* units;
	bool exponential;
	ParamValue min;
	ParamValue max;
	ParamValue defaultPlain;
	int32 precision;
};

const RangeRow kRanges[] = {
    {kLevelId, STR16 ("Level"), STR16 ("dB"), false, -36.0, 12.0, 0.0, 2},
    {kDelayId, STR16 ("Delay"), STR16 ("ms"), true, 40.0, 2000.0, 350.0, 0},
    {kDepthId, STR16 ("Depth"), STR16 ("%"), false, 0.0, 100.0, 100.0, 0},
    {kDegreeId, STR16 ("Degree"), STR16 ("deg"), false, 0.0, 180.0, 180.0, 0},
    {kRateId, STR16 ("Rate"), STR16 ("Hz"), false, 0.0, 2.0, 0.3, 2},
    {kFeedbackId, STR16 ("Feedback"), STR16 ("%"), false, 0.0, 100.0, 50.0, 0},
    {kMixId, STR16 ("Mix"), STR16 ("%"), false, 0.0, 100.0, 100.0, 0},
};

Parameter* makeRange (const RangeRow& s)
{
	if (s.exponential)
		return new ZSExpRangeParameter (s.title, s.id, s.units, ParameterInfo::kCanAutomate, s.min, s.max,
		                                s.defaultPlain);
	return new ZSRangeParameter (s.title, s.id, s.units, ParameterInfo::kCanAutomate, s.min, s.max,
	                             s.defaultPlain);
}

// A switch (one step) shows the SDK's "On" and "Off", which the SDK's reading takes for no
// number: they read back as the values that show them.
bool readSwitchText (const Parameter& parameter, const TChar* string, ParamValue& valueNormalized)
{
	if (parameter.getInfo ().stepCount != 1)
		return false;
	for (ParamValue value : {0.0, 1.0})
	{
		String128 shown {};
		parameter.toString (value, shown);
		if (strcmp16 (shown, string) == 0)
		{
			valueNormalized = value;
			return true;
		}
	}
	return false;
}

} // namespace

FUnknown* PlugController::createInstance (void* /*context*/)
{
	return static_cast<IEditController*> (new PlugController);
}

tresult PLUGIN_API PlugController::initialize (FUnknown* context)
{
	// a second initialize keeps the parameters of the first, with their values; the base
	// refuses it only when the first had a host context
	if (EditController::initialize (context) != kResultOk || parameters.getParameterCount () > 0)
		return kResultOk;

	for (const RangeRow& row : kRanges)
	{
		Parameter* parameter = makeRange (row);
		parameter->setPrecision (row.precision);
		parameters.addParameter (parameter);
	}
	parameters.addParameter (STR16 ("Bypass"), nullptr, 1, 0.0,
	                         ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kBypassId, kRootUnitId,
	                         nullptr);
	return kResultOk;
}

tresult PLUGIN_API PlugController::setComponentState (IBStream* state)
{
	PlugState record {};
	if (record.read (state) != kResultOk)
		return kResultFalse;

	const ParamValue values[] = {record.level, record.delay,    record.depth, record.degree,
	                             record.rate,  record.feedback, record.mix};
	ParamID id = kLevelId;
	for (ParamValue value : values)
	{
		// the parameters limit to 0..1 but would keep a NaN; the processor reads it as 0
		setParamNormalized (id++, std::isnan (value) ? 0.0 : value);
	}
	setParamNormalized (kBypassId, record.bypass ? 1.0 : 0.0);
	return kResultOk;
}

IPlugView* PLUGIN_API PlugController::createView (FIDString name)
{
	if (!name || std::strcmp (name, ViewType::kEditor) != 0)
		return nullptr;
	// the editor's knobs follow straight drags, whatever the host asked for before
	setKnobMode (kLinearMode);
	auto* editor = new VSTGUI::VST3Editor (this, "view", "plug.uidesc");
	if (!editor->isValid ())
	{
		editor->release ();
		return nullptr;
	}
	return editor;
}

tresult PLUGIN_API PlugController::getParameterInfo (int32 paramIndex, ParameterInfo& info)
{
	if (paramIndex < 0 || paramIndex >= parameters.getParameterCount ())
		return kResultFalse;
	return EditController::getParameterInfo (paramIndex, info);
}

tresult PLUGIN_API PlugController::getParamValueByString (ParamID tag, TChar* string, ParamValue& valueNormalized)
{
	if (!string)
		return kResultFalse;
	const Parameter* parameter = getParameterObject (tag);
	if (parameter && readSwitchText (*parameter, string, valueNormalized))
		return kResultOk;
	// the SDK's text conversion throws on malformed UTF-16; no exception may reach the host
	try
	{
		// "nan" scans as a number, but a normalised value must never be one
		ParamValue value = 0.0;
		if (EditController::getParamValueByString (tag, string, value) != kResultOk || std::isnan (value))
			return kResultFalse;
		valueNormalized = value;
		return kResultOk;
	}
	catch (const std::exception&)
	{
		return kResultFalse;
	}
}

VSTGUI::IController* PlugController::createSubController (VSTGUI::UTF8StringPtr name,
                                                          const VSTGUI::IUIDescription* /*description*/,
                                                          VSTGUI::VST3Editor* /*editor*/)
{
	if (!name || std::strcmp (name, "AboutController") != 0)
		return nullptr;

	// an Audio Unit wrapper offers its interface on the host context
	IVst3ToAUWrapper* wrapper = nullptr;
	const bool isAudioUnitHost =
	    hostContext &&
	    hostContext->queryInterface (IVst3ToAUWrapper::iid, reinterpret_cast<void**> (&wrapper)) == kResultOk &&
	    wrapper;
	auto aboutController = new AboutController (this, isAudioUnitHost);
	addAboutController (aboutController);
	if (isAudioUnitHost)
		wrapper->release ();
	return aboutController;
}

void PlugController::addAboutController (AboutController* aboutController)
{
	aboutControllers.push_back (aboutController);
}

void PlugController::removeAboutController (AboutController* aboutController)
{
	auto it = std::find (aboutControllers.begin (), aboutControllers.end (), aboutController);
	if (it != aboutControllers.end ())
		aboutControllers.erase (it);
}

} // namespace Vst
} // namespace Steinberg
