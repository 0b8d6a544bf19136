#pragma once

#include "ui/uidescription/uiattributes.h"

#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

// one element of a UI description file
struct UINode
{
	std::string name;
	UIAttributes attributes;
	std::vector<std::unique_ptr<UINode>> children;
};

// reads the XML of a UI description; null, with a reason in error, when the file cannot be
// read, is not well-formed, nests too deep or is not a "vstgui-ui-description"
std::unique_ptr<UINode> readUIDescriptionFile (const std::string& path, std::string& error);
std::unique_ptr<UINode> parseUIDescription (const std::string& xml, std::string& error);

} // namespace VSTGUI
