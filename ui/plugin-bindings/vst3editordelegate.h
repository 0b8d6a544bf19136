#pragma once

#include "pluginterfaces/vst/vsttypes.h"
#include "ui/lib/cpoint.h"
#include "ui/lib/vstguifwd.h"

namespace VSTGUI {

class COptionMenu;
class VST3Editor;

// what a VST3Editor asks of its controller; the editor finds it by casting the edit
// controller it was given. Every operation has the library's default.
class VST3EditorDelegate
{
public:
	virtual ~VST3EditorDelegate () = default;

	// for a view whose node names a "custom-view-name"; null: the view's class builds it
	virtual CView* createCustomView (UTF8StringPtr /*name*/, const UIAttributes& /*attributes*/,
	                                 const IUIDescription* /*description*/, VST3Editor* /*editor*/)
	{
		return nullptr;
	}
	// for each view outside a sub-controller's views, children first
	virtual CView* verifyView (CView* view, const UIAttributes& /*attributes*/,
	                           const IUIDescription* /*description*/, VST3Editor* /*editor*/)
	{
		return view;
	}
	virtual bool findParameter (const CPoint& /*pos*/, Steinberg::Vst::ParamID& /*paramID*/,
	                            VST3Editor* /*editor*/)
	{
		return false;
	}
	// a private parameter is bound to its controls but its edits are not reported to the host
	virtual bool isPrivateParameter (const Steinberg::Vst::ParamID /*paramID*/) { return false; }
	virtual void didOpen (VST3Editor* /*editor*/) {}
	virtual void willClose (VST3Editor* /*editor*/) {}
	virtual COptionMenu* createContextMenu (const CPoint& /*pos*/, VST3Editor* /*editor*/) { return nullptr; }
	// the returned controller belongs to the view that names it
	virtual IController* createSubController (UTF8StringPtr /*name*/, const IUIDescription* /*description*/,
	                                          VST3Editor* /*editor*/)
	{
		return nullptr;
	}
};

} // namespace VSTGUI
