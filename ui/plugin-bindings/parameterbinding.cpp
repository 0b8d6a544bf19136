/*
 * Keeps a parameter and its controls in step. A control's edit enters through performEdit, which
 * sets the controller's value; the resulting change notification comes back through update and
 * moves the bound controls. The binding does not own the controls, so it listens for their
 * deletion and drops them from its list.
 */
#include "ui/plugin-bindings/parameterbinding.h"

#include "base/source/fstring.h"
#include "ui/lib/controls/cparamdisplay.h"
#include "ui/lib/controls/ctextlabel.h"

#include <algorithm>

namespace VSTGUI {

using namespace Steinberg;

ParameterBinding::ParameterBinding (Vst::EditController* controller, Vst::Parameter* parameter, bool reportToHost)
: controller (controller), parameter (parameter), reportToHost (reportToHost)
{
	parameter->addDependent (this);
}

ParameterBinding::~ParameterBinding ()
{
	// Both registrations hold a plain pointer to this binding, so they are undone before it goes.
	parameter->removeDependent (this);
	for (auto control : controls)
	{
		control->unregisterViewListener (this);
		// the text function refers to this binding
		if (auto display = dynamic_cast<CParamDisplay*> (control))
			display->setValueToStringFunction (nullptr);
	}
}

Vst::ParamID ParameterBinding::getParameterId () const { return parameter->getInfo ().id; }

void ParameterBinding::addControl (CControl* control)
{
	// Adding a control twice would register the listener twice, so a repeat is ignored.
	if (std::find (controls.begin (), controls.end (), control) != controls.end ())
		return;
	controls.push_back (control);
	control->registerViewListener (this);
	// The normalised default is scaled into the control's own range: with a minimum of 0, a range
	// of 10 and a default of 0.25 the control gets 2.5.
	control->setDefaultValue (control->getMin () +
	                          control->getRange () *
	                              static_cast<float> (parameter->getInfo ().defaultNormalizedValue));
	// a label shows its own text; any other display shows the parameter's
	auto display = dynamic_cast<CParamDisplay*> (control);
	if (display && !dynamic_cast<CTextLabel*> (control))
	{
		display->setValueToStringFunction ([this] (float value, std::string& text, CParamDisplay* d) {
			const float range = d->getRange ();
			// The display hands over a value in its own range, while the controller expects 0 to
			// 1. An empty range gives 0 instead of a division by zero.
			text = valueText (range != 0.f ? (value - d->getMin ()) / range : 0.);
			return true;
		});
	}
	updateControl (control, parameter->getNormalized ());
}

std::string ParameterBinding::valueText (double normalized) const
{
	Vst::String128 text {};
	if (controller->getParamStringByValue (getParameterId (), normalized, text) != kResultOk)
		return {};
	String result (text);
	const auto& units = parameter->getInfo ().units;
	// A value text of "-6.0" with the units "dB" becomes "-6.0 dB"; without units no trailing
	// space is added.
	if (units[0])
	{
		result.append (" ");
		result.append (String (units));
	}
	// text8 needs the string in multibyte form, so the UTF-16 text is converted first.
	result.toMultiByte (kCP_Utf8);
	return result.text8 ();
}

void ParameterBinding::updateControl (CControl* control, double normalized)
{
	control->setValueNormalized (static_cast<float> (normalized));
	control->invalid ();
}

void ParameterBinding::beginEdit ()
{
	if (reportToHost)
		controller->beginEdit (getParameterId ());
}

void ParameterBinding::performEdit (CControl* control)
{
	// Read before the controller is set, since that call can move this control too; the host then
	// gets the same value as the controller.
	const double normalized = control->getValueNormalized ();
	// moves the other controls of the parameter through update
	controller->setParamNormalized (getParameterId (), normalized);
	if (reportToHost)
		controller->performEdit (getParameterId (), normalized);
}

void ParameterBinding::endEdit ()
{
	if (reportToHost)
		controller->endEdit (getParameterId ());
}

void PLUGIN_API ParameterBinding::update (FUnknown*, int32 message)
{
	if (message != IDependent::kChanged)
		return;
	const double normalized = parameter->getNormalized ();
	// Walks a copy, so that a change to the list during the loop cannot invalidate the iteration.
	for (auto control : std::vector<CControl*> (controls))
		updateControl (control, normalized);
}

void ParameterBinding::viewWillDelete (CView* view)
{
	auto it = std::find (controls.begin (), controls.end (), view);
	if (it == controls.end ())
		return;
	// Once erased, the control is no longer touched by update or the destructor.
	controls.erase (it);
	view->unregisterViewListener (this);
}

} // namespace VSTGUI
