/*
 * Creates X11 frames for the UI layer, and refuses other window types or a config that is not an
 * X11 one.
 */
#include "ui/lib/platform/iplatformfactory.h"
#include "ui/lib/platform/linux/x11frame.h"

namespace VSTGUI {

namespace {

class LinuxFactory : public IPlatformFactory
{
public:
	std::unique_ptr<IPlatformFrame> createFrame (CFrame* frame, void* parent, PlatformType type,
	                                             IPlatformFrameConfig* config) const override
	{
		auto x11 = dynamic_cast<X11::FrameConfig*> (config);
		if (type != PlatformType::kX11EmbedWindowID || !x11)
			return nullptr;
		// The pointer is not an address: it carries the parent's X11 window id, which fits 32
		// bits.
		return X11Frame::open (frame, uint32_t (reinterpret_cast<uintptr_t> (parent)), x11->runLoop);
	}
};

} // namespace

const IPlatformFactory& getPlatformFactory ()
{
	static const LinuxFactory factory;
	return factory;
}

} // namespace VSTGUI
