#pragma once

#include "base/source/fstring.h"
#include "controller/architecture.h"
#include "ui/lib/controls/conoffbutton.h"
#include "ui/lib/controls/ctextlabel.h"
#include "ui/lib/icontroller.h"
#include "ui/lib/iviewlistener.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Steinberg {
namespace Vst {

// The sub-controller of the editor's About view: while the view's on/off button is on, its text
// label shows the version, the plug-in format and the architecture; while it is off, nothing.
// The view that names it owns it and deletes it after its children; it holds no reference on the
// label or the button, and takes itself out of its owner's list when it goes. Main thread only.
template <typename Owner>
class PlugAboutController : public VSTGUI::IController, public VSTGUI::ViewListenerAdapter
{
public:
	// made by the owner's createSubController, which then lists it with addAboutController
	PlugAboutController (Owner* owner, bool isAudioUnitHost)
	: owner (owner), format (isAudioUnitHost ? "AU" : "VST3"), versionText ("3.1.0"),
	  architecture (architectureText ().c_str ())
	{
	}

	~PlugAboutController () override
	{
		if (label)
			viewWillDelete (label);
		if (button)
			viewWillDelete (button);
		// a replaced label or button that outlives this controller must not call it
		for (auto* view : watched)
		{
			view->unregisterViewListener (this);
			if (auto control = dynamic_cast<VSTGUI::CControl*> (view))
				control->unregisterControlListener (this);
		}
		owner->removeAboutController (this);
	}

	// for each view built inside the About view, children first, the About view last
	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes& /*attributes*/,
	                           const VSTGUI::IUIDescription* /*description*/) override
	{
		if (!view)
			return nullptr;
		if (auto newLabel = dynamic_cast<VSTGUI::CTextLabel*> (view))
		{
			label = newLabel;
			watch (label);
			show (String ());
		}
		if (auto newButton = dynamic_cast<VSTGUI::COnOffButton*> (view))
		{
			button = newButton;
			button->registerControlListener (this);
			// a deleted control tells its view listeners only
			watch (button);
			valueChanged (button);
		}
		return view;
	}

	void valueChanged (VSTGUI::CControl* control) override
	{
		if (!button || control != button)
			return;
		String text;
		const float value = button->getValue ();
		if (value != 0.f && !std::isnan (value))
			text.append (versionText)
			    .append (", ")
			    .append (format)
			    .append (" ")
			    .append (architecture)
			    .append ("  ");
		show (text);
	}

	// a held label or button is about to be deleted; also called by the destructor
	void viewWillDelete (VSTGUI::CView* view) override
	{
		watched.erase (std::remove (watched.begin (), watched.end (), view), watched.end ());
		if (label && view == label)
		{
			label->unregisterViewListener (this);
			label = nullptr;
		}
		if (button && view == button)
		{
			button->unregisterControlListener (this);
			button->unregisterViewListener (this);
			button = nullptr;
		}
	}

private:
	void watch (VSTGUI::CView* view)
	{
		view->registerViewListener (this);
		if (std::find (watched.begin (), watched.end (), view) == watched.end ())
			watched.push_back (view);
	}

	void show (String text)
	{
		if (!label)
			return;
		text.toMultiByte (kCP_Utf8);
		label->setText (VSTGUI::UTF8String (text.text8 ()));
	}

	Owner* owner;
	VSTGUI::COnOffButton* button {nullptr};
	VSTGUI::CTextLabel* label {nullptr};
	String format;
	String versionText;
	String architecture;
	// every view this controller listens to that has not reported its deletion
	std::vector<VSTGUI::CView*> watched;
};

} // namespace Vst
} // namespace Steinberg
