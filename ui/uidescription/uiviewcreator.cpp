/*
 * Holds the helpers view creators share: converting colours to and from text, resolving attribute
 * values through the description, and answering attribute names and kinds from a table. The read
 * functions fetch an attribute's text and let the description look it up, so what counts as a
 * valid name is decided there. AttributeTable is what the view factory ends up asking when it
 * needs to know how a creator's attribute should be checked.
 */
#include "ui/uidescription/uiviewcreator.h"

#include "ui/uidescription/iuidescription.h"
#include "ui/uidescription/uiattributes.h"

#include <cstdio>

namespace VSTGUI {
namespace UIViewCreator {

bool getStandardAttributeListValues (const std::string& attributeName, ConstStringPtrList& values)
{
	// Static because callers receive pointers to these strings, which have to outlive the call.
	// Values are appended, so anything already in the list stays.
	static const std::string orientation[] = {"horizontal", "vertical"};
	static const std::string alignment[] = {"left", "center", "right"};
	if (attributeName == "orientation")
	{
		for (const auto& s : orientation)
			values.push_back (&s);
		return true;
	}
	if (attributeName == "text-alignment")
	{
		for (const auto& s : alignment)
			values.push_back (&s);
		return true;
	}
	return false;
}

namespace {

int hexDigit (char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

} // namespace

bool stringToColor (const std::string& text, CColor& color)
{
	// With 7 characters the loop below runs three times and alpha keeps its preset 255; with 9 it
	// runs a fourth time and fills alpha. "#ff8000" gives 255, 128, 0, 255.
	if ((text.size () != 7 && text.size () != 9) || text[0] != '#')
		return false;
	uint8 parts[4] = {0, 0, 0, 255};
	for (size_t i = 0; i + 1 < text.size (); i += 2)
	{
		const int hi = hexDigit (text[i + 1]), lo = hexDigit (text[i + 2]);
		// color is assigned only after all digits have been read, so a bad digit leaves the
		// caller's value alone.
		if (hi < 0 || lo < 0)
			return false;
		parts[i / 2] = static_cast<uint8> (hi * 16 + lo);
	}
	color = CColor (parts[0], parts[1], parts[2], parts[3]);
	return true;
}

std::string colorToString (const CColor& c)
{
	// Room for '#', eight digits and the terminating zero.
	char buffer[10];
	std::snprintf (buffer, sizeof (buffer), "#%02x%02x%02x%02x", c.red, c.green, c.blue, c.alpha);
	return buffer;
}

std::string colorToString (const CColor& color, const IUIDescription* description)
{
	std::string name;
	if (description && description->lookupColorName (color, name))
		return name;
	return colorToString (color);
}

bool readColor (const UIAttributes& attributes, const std::string& name, const IUIDescription* description,
                CColor& color)
{
	auto text = attributes.getAttributeValue (name);
	// A missing description means false even for a "#rrggbb" literal, since the literal is decoded
	// by the description too.
	return text && description && description->getColor (text->c_str (), color);
}

CBitmap* readBitmap (const UIAttributes& attributes, const std::string& name, const IUIDescription* description)
{
	auto text = attributes.getAttributeValue (name);
	return text && description ? description->getBitmap (text->c_str ()) : nullptr;
}

const CFontDesc* readFont (const UIAttributes& attributes, const std::string& name,
                           const IUIDescription* description)
{
	auto text = attributes.getAttributeValue (name);
	return text && description ? description->getFont (text->c_str ()) : nullptr;
}

} // namespace UIViewCreator

void AttributeTable::getNames (StringList& attributeNames) const
{
	for (const auto& a : table)
		attributeNames.emplace_back (a.name);
}

IViewCreator::AttrType AttributeTable::getType (const std::string& attributeName) const
{
	for (const auto& a : table)
	{
		// kUnknownType, the answer when no entry matches, is what makes the factory go on to the
		// base class's creator.
		if (attributeName == a.name)
			return a.type;
	}
	return IViewCreator::kUnknownType;
}

} // namespace VSTGUI
