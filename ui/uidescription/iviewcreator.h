#pragma once

#include "ui/lib/vstguifwd.h"

#include <list>
#include <string>

namespace VSTGUI {

using IdStringPtr = const char*;
using StringList = std::list<std::string>;
using ConstStringPtrList = std::list<const std::string*>;

// creates the views of one class of a UI description and applies their attributes;
// the attributes of base classes are applied by the base class's creator first
class IViewCreator
{
public:
	enum AttrType : int32
	{
		kUnknownType,
		kBooleanType,
		kIntegerType,
		kFloatType,
		kStringType,
		kColorType,
		kFontType,
		kBitmapType,
		kPointType,
		kRectType,
		kTagType,
		kListType,
	};

	virtual ~IViewCreator () = default;

	virtual IdStringPtr getViewName () const = 0;
	// empty for the root class
	virtual IdStringPtr getBaseViewName () const = 0;
	virtual UTF8StringPtr getDisplayName () const = 0;
	// a new view with one reference, or null when the class cannot be created on its own
	virtual CView* create (const UIAttributes& attributes, const IUIDescription* description) const = 0;
	// false when the view is not of the creator's class
	virtual bool apply (CView* view, const UIAttributes& attributes, const IUIDescription* description) const = 0;
	virtual bool getAttributeNames (StringList& attributeNames) const = 0;
	virtual AttrType getAttributeType (const std::string& attributeName) const = 0;
	virtual bool getAttributeValue (CView* view, const std::string& attributeName, std::string& stringValue,
	                                const IUIDescription* desc) const = 0;
	virtual bool getPossibleListValues (const std::string& attributeName, ConstStringPtrList& values) const = 0;
};

class ViewCreatorAdapter : public IViewCreator
{
public:
	UTF8StringPtr getDisplayName () const override { return getViewName (); }
	CView* create (const UIAttributes&, const IUIDescription*) const override { return nullptr; }
	bool apply (CView*, const UIAttributes&, const IUIDescription*) const override { return true; }
	bool getAttributeNames (StringList&) const override { return true; }
	AttrType getAttributeType (const std::string&) const override { return kUnknownType; }
	bool getAttributeValue (CView*, const std::string&, std::string&, const IUIDescription*) const override
	{
		return false;
	}
	bool getPossibleListValues (const std::string&, ConstStringPtrList&) const override { return false; }
};

} // namespace VSTGUI
