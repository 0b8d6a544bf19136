#pragma once

#include <string>

namespace VSTGUI {

// The editor's resources (the UI description and its images) sit in the bundle's
// Contents/Resources/, found from the path of the loaded module
// (Contents/<arch>-linux/<name>.so), never from the working directory.

// the folder to use instead, for tests and tools; empty goes back to the module's
void setResourceFolder (const std::string& folder);
std::string getResourceFolder ();
// name inside the resource folder; an absolute name stays as it is
std::string getResourcePath (const std::string& name);

} // namespace VSTGUI
