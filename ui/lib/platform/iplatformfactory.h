#pragma once

#include "pluginterfaces/gui/iplugview.h"
#include "ui/lib/cframe.h"

#include <memory>

namespace VSTGUI {

namespace X11 {

// an X11 window runs on the host's run loop, which the host hands to the editor
struct FrameConfig : IPlatformFrameConfig
{
	Steinberg::Linux::IRunLoop* runLoop {nullptr};
};

} // namespace X11

// Makes the platform's side of the UI layer, so that nothing above the platform folder names
// the platform's window system. Main thread only.
class IPlatformFactory
{
public:
	virtual ~IPlatformFactory () = default;
	// a window in parent that shows frame; null when the platform cannot make one of the type,
	// or the config lacks what it needs
	virtual std::unique_ptr<IPlatformFrame> createFrame (CFrame* frame, void* parent, PlatformType type,
	                                                     IPlatformFrameConfig* config) const = 0;
};

// the factory of the platform that the layer is built for
const IPlatformFactory& getPlatformFactory ();

} // namespace VSTGUI
