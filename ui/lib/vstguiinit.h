#pragma once

namespace VSTGUI {

// Prepares the process for the UI layer; the module runs it once, on the main thread, when the
// host first enters it (an editor also runs it when it is made). It makes the SDK's process-wide
// update handler, through which the editor's controls follow their parameters.
void init ();

} // namespace VSTGUI
