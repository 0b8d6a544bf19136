/*
 * Creates the update handler by asking for its singleton instance.
 */
#include "ui/lib/vstguiinit.h"

#include "base/source/updatehandler.h"

namespace VSTGUI {

void init () { Steinberg::UpdateHandler::instance (); }

} // namespace VSTGUI
