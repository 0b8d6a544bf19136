#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "ui/lib/cframe.h"
#include "ui/lib/icontroller.h"
#include "ui/plugin-bindings/ieditorsnapshot.h"
#include "ui/plugin-bindings/vst3editordelegate.h"
#include "ui/uidescription/uidescription.h"

#include <map>
#include <memory>
#include <string>

namespace VSTGUI {

class ParameterBinding;

// The plug-in's editor, built from one template of a UI description. It holds a reference on
// its controller for its whole life, asks the controller (when it is a VST3EditorDelegate) for
// sub-controllers and custom views, and binds every control whose tag is a parameter id to that
// parameter: user edits reach the host as beginEdit, performEdit and endEdit, and every change of
// the parameter's value (setParamNormalized by the host or by setComponentState) moves the
// controls, through the parameter's dependents. All of it runs on the main thread.
class VST3Editor : public Steinberg::Vst::EditorView,
                   public IController,
                   public VSTGUIEditorInterface,
                   public IEditorSnapshot
{
public:
	// xmlFile: a name in the resource folder beside the module, or an absolute path
	VST3Editor (Steinberg::Vst::EditController* controller, UTF8StringPtr templateName, UTF8StringPtr xmlFile);
	~VST3Editor () override;

	// the description was read and holds the template with a usable size
	bool isValid () const { return valid; }
	// builds the view tree without a window; true when it is (already) built
	bool open ();
	void close ();
	CFrame* getFrame () const { return frame; }
	const UIDescription* getUIDescription () const { return description.get (); }
	VST3EditorDelegate* getDelegate () const { return delegate; }
	// the controls bound to a parameter
	std::vector<CControl*> getBoundControls (Steinberg::Vst::ParamID id) const;

	// IPlugView; attached and removed are called by the host on the main thread
	Steinberg::tresult PLUGIN_API isPlatformTypeSupported (Steinberg::FIDString type) override;
	Steinberg::tresult PLUGIN_API attached (void* parent, Steinberg::FIDString type) override;
	Steinberg::tresult PLUGIN_API removed () override;
	Steinberg::tresult PLUGIN_API onSize (Steinberg::ViewRect* newSize) override;
	Steinberg::tresult PLUGIN_API checkSizeConstraint (Steinberg::ViewRect* rect) override;
	Steinberg::tresult PLUGIN_API onKeyDown (Steinberg::char16 key, Steinberg::int16 keyCode,
	                                         Steinberg::int16 modifiers) override;

	// IEditorSnapshot
	Steinberg::tresult PLUGIN_API writeSnapshot (const char* pngPathUtf8) override;

	// VSTGUIEditorInterface: the host's knob mode, read afresh on every knob press
	int32 getKnobMode () const override;

	// IController, for the views outside sub-controllers
	void valueChanged (CControl* control) override;
	void controlBeginEdit (CControl* control) override;
	void controlEndEdit (CControl* control) override;
	CView* createView (const UIAttributes& attributes, const IUIDescription* description) override;
	CView* verifyView (CView* view, const UIAttributes& attributes, const IUIDescription* description) override;
	IController* createSubController (UTF8StringPtr name, const IUIDescription* description) override;

	OBJ_METHODS (VST3Editor, EditorView)
	DEFINE_INTERFACES
		DEF_INTERFACE (IEditorSnapshot)
	END_DEFINE_INTERFACES (EditorView)
	REFCOUNT_METHODS (EditorView)

private:
	void bindControls (CView* view);
	ParameterBinding* findBinding (CControl* control) const;

	std::string templateName;
	std::unique_ptr<UIDescription> description;
	VST3EditorDelegate* delegate;
	CFrame* frame {nullptr};
	std::map<Steinberg::Vst::ParamID, Steinberg::IPtr<ParameterBinding>> bindings;
	bool valid {false};
};

} // namespace VSTGUI
