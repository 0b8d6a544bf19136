/*
 * Stores a view's attributes as text and converts them on request. The typed getters look up the
 * text and pass it to the matching stringTo function. A missing or malformed value returns false
 * and leaves the caller's variable unchanged, so a default set beforehand survives.
 */
#include "ui/uidescription/uiattributes.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace VSTGUI {

bool UIAttributes::hasAttribute (const std::string& name) const { return attributes.count (name) > 0; }

// The pointer refers to the stored string, not a copy, so it must not be used after the attribute
// is removed.
const std::string* UIAttributes::getAttributeValue (const std::string& name) const
{
	auto it = attributes.find (name);
	return it == attributes.end () ? nullptr : &it->second;
}

void UIAttributes::setAttribute (const std::string& name, const std::string& value) { attributes[name] = value; }

void UIAttributes::removeAttribute (const std::string& name) { attributes.erase (name); }

bool UIAttributes::getBooleanAttribute (const std::string& name, bool& value) const
{
	auto text = getAttributeValue (name);
	// Only these exact lower-case words count; "True" or "1" is refused.
	if (!text || (*text != "true" && *text != "false"))
		return false;
	value = *text == "true";
	return true;
}

bool UIAttributes::getIntegerAttribute (const std::string& name, int32& value) const
{
	auto text = getAttributeValue (name);
	return text && stringToInteger (*text, value);
}

bool UIAttributes::getDoubleAttribute (const std::string& name, double& value) const
{
	auto text = getAttributeValue (name);
	return text && stringToDouble (*text, value);
}

bool UIAttributes::getPointAttribute (const std::string& name, CPoint& value) const
{
	auto text = getAttributeValue (name);
	return text && stringToPoint (*text, value);
}

namespace {

bool onlySpaces (const char* p)
{
	while (*p == ' ' || *p == '\t')
		++p;
	return *p == 0;
}

} // namespace

bool UIAttributes::stringToDouble (const std::string& text, double& value)
{
	const char* start = text.c_str ();
	char* end = nullptr;
	// strtod sets errno only on failure, so an old value has to be cleared to make the ERANGE test
	// meaningful.
	errno = 0;
	const double v = std::strtod (start, &end);
	// Refuses text without a number, trailing characters as in "12px", and the "inf" and "nan"
	// that strtod accepts.
	if (end == start || errno == ERANGE || !std::isfinite (v) || !onlySpaces (end))
		return false;
	value = v;
	return true;
}

bool UIAttributes::stringToInteger (const std::string& text, int32& value)
{
	const char* start = text.c_str ();
	char* end = nullptr;
	errno = 0;
	const long v = std::strtol (start, &end, 10);
	// long is wider than int32 on 64-bit Linux, so the range is checked before the cast. "12.5"
	// fails because parsing stops at the point.
	if (end == start || errno == ERANGE || v < INT32_MIN || v > INT32_MAX || !onlySpaces (end))
		return false;
	value = static_cast<int32> (v);
	return true;
}

bool UIAttributes::stringToPoint (const std::string& text, CPoint& value)
{
	auto comma = text.find (',');
	if (comma == std::string::npos)
		return false;
	// Parsed into a temporary, so a bad second half does not leave value half changed. "10, 20"
	// gives 10 and 20; "1,2,3" fails because ",3" remains after the second number.
	CPoint p;
	if (!stringToDouble (text.substr (0, comma), p.x) || !stringToDouble (text.substr (comma + 1), p.y))
		return false;
	value = p;
	return true;
}

std::string UIAttributes::pointToString (CPoint p)
{
	std::stringstream str;
	// Writes the form that stringToPoint reads, such as "10, 20.5".
	str << p.x << ", " << p.y;
	return str.str ();
}

std::string UIAttributes::doubleToString (double value, uint32 precision)
{
	std::stringstream str;
	// In the stream's default notation precision counts significant digits, not decimals: 3.14159
	// with 3 gives "3.14".
	str.precision (precision);
	str << value;
	return str.str ();
}

} // namespace VSTGUI
