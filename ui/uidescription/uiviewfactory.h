#pragma once

#include "ui/uidescription/iviewcreator.h"

#include <map>
#include <memory>
#include <vector>

namespace VSTGUI {

// the view creators by class name
class UIViewFactory
{
public:
	// the factory with the creators of all standard classes
	static const UIViewFactory& standard ();

	void registerViewCreator (std::unique_ptr<IViewCreator> creator);
	const IViewCreator* getViewCreator (const std::string& className) const;

	// creates the view named by the "class" attribute and applies the attributes of the class
	// and its bases, base first; null when the class is unknown or cannot be created, or when an
	// attribute of a number, point, colour, font, bitmap or tag kind does not parse or resolve
	CView* createView (const UIAttributes& attributes, const IUIDescription* description) const;
	// the same for a view made elsewhere (a custom view); false leaves the view as it was
	bool applyAttributeValues (CView* view, const std::string& className, const UIAttributes& attributes,
	                           const IUIDescription* description) const;
	IViewCreator::AttrType getAttributeType (const std::string& className, const std::string& attributeName) const;

private:
	// leaf first
	std::vector<const IViewCreator*> getChain (const std::string& className) const;
	bool attributesResolve (const std::vector<const IViewCreator*>& chain, const UIAttributes& attributes,
	                        const IUIDescription* description) const;

	std::map<std::string, std::unique_ptr<IViewCreator>> creators;
};

} // namespace VSTGUI
