#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "ui/plugin-bindings/vst3editordelegate.h"

#include <vector>

namespace Steinberg {
namespace Vst {

template <typename Controller>
class PlugAboutController;

// The edit controller: publishes the eight parameters and follows the
// processor's state record; it keeps no state of its own. As the editor's
// delegate it makes the About sub-controllers.
class PlugController : public EditController, public VSTGUI::VST3EditorDelegate
{
public:
	using AboutController = PlugAboutController<PlugController>;

	PlugController () = default;
	~PlugController () override = default;

	// Called by the factory's create function on the host's main thread.
	static FUnknown* createInstance (void* context);

	//---IPluginBase: main thread, after construction (again after terminate)
	tresult PLUGIN_API initialize (FUnknown* context) SMTG_OVERRIDE;

	//---IEditController: main thread
	// when the host restores a project or hands on the processor's state
	tresult PLUGIN_API setComponentState (IBStream* state) SMTG_OVERRIDE;
	// whenever the host opens an editor; null for another name or when plug.uidesc cannot be built
	IPlugView* PLUGIN_API createView (FIDString name) SMTG_OVERRIDE;
	// the base's, but a bad index or text is refused instead of throwing, and so is "nan";
	// Bypass also reads its texts "On" and "Off"
	tresult PLUGIN_API getParameterInfo (int32 paramIndex, ParameterInfo& info) SMTG_OVERRIDE;
	tresult PLUGIN_API getParamValueByString (ParamID tag, TChar* string,
	                                          ParamValue& valueNormalized) SMTG_OVERRIDE;

	//---VST3EditorDelegate: main thread, while an editor builds its views
	// "AboutController" gives a new About sub-controller, which the editor's view owns
	VSTGUI::IController* createSubController (VSTGUI::UTF8StringPtr name,
	                                          const VSTGUI::IUIDescription* description,
	                                          VSTGUI::VST3Editor* editor) override;

	// The live About sub-controllers, in the order they were made (main thread).
	void addAboutController (AboutController* aboutController);
	void removeAboutController (AboutController* aboutController);
	const std::vector<AboutController*>& getAboutControllers () const { return aboutControllers; }

private:
	std::vector<AboutController*> aboutControllers; // not owned
};

} // namespace Vst
} // namespace Steinberg
