// cairo and fontconfig keep font caches for the life of the process; dropping them
// after the last test keeps the leak checker's report to our own allocations
#include "ui/lib/platform/linux/offscreen.h"

#include <gtest/gtest.h>

namespace {

struct FontCleanup : ::testing::Environment
{
	void TearDown () override { VSTGUI::releaseFontCaches (); }
};

const auto* registered = ::testing::AddGlobalTestEnvironment (new FontCleanup);

} // namespace
