#pragma once

#include "ui/lib/crect.h"

#include <map>
#include <string>

namespace VSTGUI {

// the attributes of one node of a UI description, by name
class UIAttributes
{
public:
	bool hasAttribute (const std::string& name) const;
	// null when absent
	const std::string* getAttributeValue (const std::string& name) const;
	void setAttribute (const std::string& name, const std::string& value);
	void removeAttribute (const std::string& name);

	// each answers false, leaving value alone, when the attribute is absent or does not parse
	bool getBooleanAttribute (const std::string& name, bool& value) const;
	bool getIntegerAttribute (const std::string& name, int32& value) const;
	bool getDoubleAttribute (const std::string& name, double& value) const;
	// "x, y"
	bool getPointAttribute (const std::string& name, CPoint& value) const;

	static bool stringToDouble (const std::string& text, double& value);
	static bool stringToInteger (const std::string& text, int32& value);
	static bool stringToPoint (const std::string& text, CPoint& value);
	static std::string pointToString (CPoint p);
	static std::string doubleToString (double value, uint32 precision = 6);

	using Map = std::map<std::string, std::string>;
	Map::const_iterator begin () const { return attributes.begin (); }
	Map::const_iterator end () const { return attributes.end (); }

private:
	Map attributes;
};

} // namespace VSTGUI
