/*
 * Runs the life of a plug-in editor: the constructor reads the description and fixes the size,
 * open builds the frame and binds its controls, and attached puts that frame into the host's
 * window. Control callbacks are routed by findBinding to the binding of the control's parameter.
 * The frame pointer marks the open state, so open and close can be called repeatedly. A snapshot
 * uses the same open step but needs no window.
 */
#include "ui/plugin-bindings/vst3editor.h"

#include "ui/lib/ccontrol.h"
#include "ui/lib/platform/iplatformfactory.h"
#include "ui/lib/platform/linux/offscreen.h"
#include "ui/lib/vstguiinit.h"
#include "ui/plugin-bindings/parameterbinding.h"
#include "ui/plugin-bindings/resourcelocation.h"
#include "ui/uidescription/uiattributes.h"

#include <cstring>

namespace VSTGUI {

using namespace Steinberg;

namespace {

// no editor is larger than this on either side
constexpr CCoord kMaxEditorSide = 8192;

} // namespace

VST3Editor::VST3Editor (Vst::EditController* controller, UTF8StringPtr templateName, UTF8StringPtr xmlFile)
: EditorView (controller), templateName (templateName ? templateName : ""),
  description (std::make_unique<UIDescription> (getResourcePath (xmlFile ? xmlFile : ""))),
  delegate (dynamic_cast<VST3EditorDelegate*> (controller))
{
	// Runs before any binding is made, because bindings depend on the update handler it creates.
	init ();
	// Each early return leaves valid false, which makes open fail later; the constructor itself
	// reports nothing.
	if (!controller || !description->parse ())
		return;
	auto attributes = description->getTemplateAttributes (this->templateName);
	CPoint size;
	if (!attributes || !attributes->getPointAttribute ("size", size))
		return;
	// Checked before the conversion to int32, which drops fractions: a width of 400.7 becomes 400.
	if (size.x < 1 || size.y < 1 || size.x > kMaxEditorSide || size.y > kMaxEditorSide)
		return;
	ViewRect r (0, 0, static_cast<int32> (size.x), static_cast<int32> (size.y));
	setRect (r);
	valid = true;
}

// Covers an editor that was opened but not removed by the host, such as one used for a snapshot.
VST3Editor::~VST3Editor () { close (); }

bool VST3Editor::open ()
{
	if (frame)
		return true;
	if (!valid)
		return false;
	const ViewRect& r = getRect ();
	// Set before the views are built, so a delegate called during createView can already reach the
	// frame through the editor.
	frame = new CFrame (CRect (0, 0, r.getWidth (), r.getHeight ()), this);
	CView* view = description->createView (templateName, this);
	if (!view)
	{
		// The member is cleared first, so a failed open leaves the editor closed and a later call
		// can try again.
		std::exchange (frame, nullptr)->forget ();
		return false;
	}
	frame->addView (view);
	bindControls (view);
	// Called after binding, so the delegate finds the controls already bound and showing the
	// parameters' values.
	if (delegate)
		delegate->didOpen (this);
	return true;
}

void VST3Editor::close ()
{
	if (!frame)
		return;
	frame->close ();
	if (delegate)
		delegate->willClose (this);
	// every edit that reached the host is closed before its controls go
	for (auto& binding : bindings)
	{
		for (auto control : binding.second->getControls ())
		{
			// Edits can be nested, so endEdit is repeated until the control reports none. It
			// reaches the host through controlEndEdit and findBinding, which is why the bindings
			// are cleared only afterwards.
			while (control->isEditing ())
				control->endEdit ();
		}
	}
	bindings.clear ();
	std::exchange (frame, nullptr)->forget ();
}

// Walks the view tree depth first and binds each matching control; controls with the same tag
// share one binding.
void VST3Editor::bindControls (CView* view)
{
	if (auto control = dynamic_cast<CControl*> (view))
	{
		// only the controls the editor listens to: a sub-controller keeps its own
		const int32 tag = control->getTag ();
		// Negative tags are excluded before the cast to the unsigned ParamID, where -1 would turn
		// into a huge id.
		auto parameter =
		    tag >= 0 && control->getListener () == this ? controller->getParameterObject (tag) : nullptr;
		if (parameter)
		{
			auto& binding = bindings[static_cast<Vst::ParamID> (tag)];
			// The lookup above inserts an empty slot for a new id, which is filled here. owned
			// takes over the reference that new returns.
			if (!binding)
			{
				const bool isPrivate = delegate && delegate->isPrivateParameter (static_cast<Vst::ParamID> (tag));
				binding = owned (new ParameterBinding (controller, parameter, !isPrivate));
			}
			binding->addControl (control);
		}
	}
	if (auto container = dynamic_cast<CViewContainer*> (view))
	{
		// A container can itself be a control, so its children are visited whether or not it was
		// bound.
		for (uint32 i = 0; i < container->getNbViews (); ++i)
			bindControls (container->getView (i));
	}
}

ParameterBinding* VST3Editor::findBinding (CControl* control) const
{
	if (!control || control->getTag () < 0)
		return nullptr;
	auto it = bindings.find (static_cast<Vst::ParamID> (control->getTag ()));
	if (it == bindings.end ())
		return nullptr;
	const auto& controls = it->second->getControls ();
	// The tag alone is not enough: a control with the same tag that belongs to a sub-controller
	// was not bound here, and its edits must not be reported through this binding.
	return std::find (controls.begin (), controls.end (), control) != controls.end () ? it->second.get ()
	                                                                                  : nullptr;
}

std::vector<CControl*> VST3Editor::getBoundControls (Vst::ParamID id) const
{
	auto it = bindings.find (id);
	return it == bindings.end () ? std::vector<CControl*> {} : it->second->getControls ();
}

tresult PLUGIN_API VST3Editor::isPlatformTypeSupported (FIDString type)
{
	return type && std::strcmp (type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VST3Editor::attached (void* parent, FIDString type)
{
	if (!parent || isAttached () || isPlatformTypeSupported (type) != kResultTrue)
		return kResultFalse;
	// the host's run loop drives the window: without one the editor could never react
	FUnknownPtr<Linux::IRunLoop> runLoop (plugFrame);
	if (!runLoop)
		return kResultFalse;
	// Remembered so that a failed attach closes only what it opened itself; an editor already open
	// for a snapshot stays open.
	const bool wasOpen = frame != nullptr;
	if (!open ())
		return kResultFalse;
	X11::FrameConfig config;
	config.runLoop = runLoop;
	if (!frame->open (parent, PlatformType::kX11EmbedWindowID, &config))
	{
		if (!wasOpen)
			close ();
		return kResultFalse;
	}
	// The base class records the parent, on which isAttached relies, so it is called only after
	// the frame has its window.
	return EditorView::attached (parent, type);
}

tresult PLUGIN_API VST3Editor::removed ()
{
	close ();
	return EditorView::removed ();
}

tresult PLUGIN_API VST3Editor::onSize (ViewRect* newSize)
{
	if (!newSize)
		return kInvalidArgument;
	// a fixed size: only the editor's own is accepted
	const ViewRect& r = getRect ();
	// Only width and height are compared, so a rectangle at another position is accepted.
	return newSize->getWidth () == r.getWidth () && newSize->getHeight () == r.getHeight () ? kResultTrue
	                                                                                        : kResultFalse;
}

tresult PLUGIN_API VST3Editor::checkSizeConstraint (ViewRect* rect)
{
	if (!rect)
		return kInvalidArgument;
	// Keeps the left and top edges and moves the others: with left at 10 and an editor 400 wide,
	// right becomes 410.
	rect->right = rect->left + getRect ().getWidth ();
	rect->bottom = rect->top + getRect ().getHeight ();
	return kResultTrue;
}

tresult PLUGIN_API VST3Editor::onKeyDown (char16 key, int16 keyCode, int16 modifiers)
{
	if (!frame)
		return kResultFalse;
	// VST 3's virtual key codes and modifier bits have the numbering of VstKeyCode's
	VstKeyCode code;
	code.character = key;
	code.virt = static_cast<uint8> (keyCode);
	code.modifier = static_cast<uint8> (modifiers);
	// Only a result of 1 counts as handled; anything else tells the host that the key is still
	// free.
	return frame->onKeyDown (code) == 1 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VST3Editor::writeSnapshot (const char* pngPathUtf8)
{
	// Opens the editor if necessary and leaves it open, so a later snapshot or attach reuses the
	// same views.
	if (!pngPathUtf8 || !open ())
		return kResultFalse;
	return renderViewToPng (frame, pngPathUtf8) ? kResultOk : kResultFalse;
}

int32 VST3Editor::getKnobMode () const
{
	switch (Vst::EditController::getHostKnobMode ())
	{
		case Vst::kRelativCircularMode: return kRelativCircularMode;
		case Vst::kLinearMode: return kLinearMode;
		// Circular is also the fallback for a mode not listed here.
		default: return kCircularMode;
	}
}

void VST3Editor::valueChanged (CControl* control)
{
	// Controls without a binding are ignored here and in the two edit callbacks below.
	if (auto binding = findBinding (control))
		binding->performEdit (control);
}

void VST3Editor::controlBeginEdit (CControl* control)
{
	if (auto binding = findBinding (control))
		binding->beginEdit ();
}

void VST3Editor::controlEndEdit (CControl* control)
{
	if (auto binding = findBinding (control))
		binding->endEdit ();
}

CView* VST3Editor::createView (const UIAttributes& attributes, const IUIDescription* desc)
{
	auto name = attributes.getAttributeValue ("custom-view-name");
	// Without a delegate or a custom name the result is null, which leaves the view to its class.
	return name && delegate ? delegate->createCustomView (name->c_str (), attributes, desc, this) : nullptr;
}

CView* VST3Editor::verifyView (CView* view, const UIAttributes& attributes, const IUIDescription* desc)
{
	return delegate ? delegate->verifyView (view, attributes, desc, this) : view;
}

IController* VST3Editor::createSubController (UTF8StringPtr name, const IUIDescription* desc)
{
	return delegate ? delegate->createSubController (name, desc, this) : nullptr;
}

} // namespace VSTGUI
