#pragma once

#include "ui/lib/ccontrol.h"
#include "ui/lib/icontrollistener.h"

#include <string>
#include <vector>

namespace Tovrine {
namespace Test {

// records what a control tells its listener, as "begin", "value 0.25", "end"
class RecordingControlListener : public VSTGUI::IControlListener
{
public:
	void valueChanged (VSTGUI::CControl* control) override
	{
		events.push_back ("value " + std::to_string (control->getValue ()));
	}
	void controlBeginEdit (VSTGUI::CControl*) override { events.push_back ("begin"); }
	void controlEndEdit (VSTGUI::CControl*) override { events.push_back ("end"); }

	std::vector<std::string> events;
};

inline VSTGUI::CPoint point (double x, double y) { return VSTGUI::CPoint (x, y); }

} // namespace Test
} // namespace Tovrine
