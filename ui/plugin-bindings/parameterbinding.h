#pragma once

#include "base/source/fobject.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "ui/lib/iviewlistener.h"

#include <string>
#include <vector>

namespace VSTGUI {

// Binds the controls of one parameter to it, in both directions, on the main thread: edits of a
// control go to the controller (and, unless private, to the host), and every change of the
// parameter's value reaches the binding as a dependent of the parameter and moves the controls.
class ParameterBinding : public Steinberg::FObject, public ViewListenerAdapter
{
public:
	ParameterBinding (Steinberg::Vst::EditController* controller, Steinberg::Vst::Parameter* parameter,
	                  bool reportToHost);
	~ParameterBinding () override;

	// takes the parameter's default and current value; a display also shows the parameter's text
	void addControl (CControl* control);
	const std::vector<CControl*>& getControls () const { return controls; }
	Steinberg::Vst::ParamID getParameterId () const;

	void beginEdit ();
	void performEdit (CControl* control);
	void endEdit ();

	// the parameter's value changed
	void PLUGIN_API update (Steinberg::FUnknown* changedUnknown, Steinberg::int32 message) override;
	// a bound control is being deleted
	void viewWillDelete (CView* view) override;

	// the parameter's text for a normalised value, with its units, in UTF-8
	std::string valueText (double normalized) const;

private:
	void updateControl (CControl* control, double normalized);

	Steinberg::Vst::EditController* controller;
	Steinberg::IPtr<Steinberg::Vst::Parameter> parameter;
	std::vector<CControl*> controls;
	bool reportToHost;
};

} // namespace VSTGUI
