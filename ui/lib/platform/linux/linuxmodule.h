#pragma once

#include <string>

namespace VSTGUI {

// the path of the loaded module (shared object or program) that holds this code
std::string getModulePath ();

} // namespace VSTGUI
