#pragma once

#include "ui/lib/ccolor.h"
#include "ui/uidescription/iviewcreator.h"

#include <initializer_list>
#include <vector>

namespace VSTGUI {
namespace UIViewCreator {

// the values the library gives its standard list attributes ("orientation", "text-alignment")
bool getStandardAttributeListValues (const std::string& attributeName, ConstStringPtrList& values);

// "#rrggbb" or "#rrggbbaa"
bool stringToColor (const std::string& text, CColor& color);
std::string colorToString (const CColor& color);
// the description's name for the colour, or "#rrggbbaa" when it has none
std::string colorToString (const CColor& color, const IUIDescription* description);

// each answers false when the attribute is absent or does not resolve in the description
bool readColor (const UIAttributes& attributes, const std::string& name, const IUIDescription* description,
                CColor& color);
CBitmap* readBitmap (const UIAttributes& attributes, const std::string& name, const IUIDescription* description);
const CFontDesc* readFont (const UIAttributes& attributes, const std::string& name,
                           const IUIDescription* description);

} // namespace UIViewCreator

// attribute names with their kinds, in the order a creator reports them
class AttributeTable
{
public:
	struct Attribute
	{
		const char* name;
		IViewCreator::AttrType type;
	};

	AttributeTable (std::initializer_list<Attribute> attributes) : table (attributes) {}

	void getNames (StringList& attributeNames) const;
	IViewCreator::AttrType getType (const std::string& attributeName) const;

private:
	std::vector<Attribute> table;
};

// a creator whose attribute names and kinds come from one table
class AttributeTableCreator : public ViewCreatorAdapter
{
public:
	explicit AttributeTableCreator (AttributeTable table) : table (std::move (table)) {}

	bool getAttributeNames (StringList& attributeNames) const override
	{
		table.getNames (attributeNames);
		return true;
	}
	AttrType getAttributeType (const std::string& attributeName) const override
	{
		return table.getType (attributeName);
	}

private:
	AttributeTable table;
};

} // namespace VSTGUI
