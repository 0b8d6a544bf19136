/*
 * Builds views from attributes by way of creators registered under class names. A class is handled
 * as a chain, from its own creator through the base names each creator reports. The chain is
 * searched leaf first to find an attribute's kind, and applied base first so that a derived
 * creator works on what its bases have set. Both createView and applyAttributeValues check the
 * attribute values with attributesResolve before touching a view, so a bad value is found before
 * anything is changed.
 */
#include "ui/uidescription/uiviewfactory.h"

#include "ui/lib/cview.h"
#include "ui/uidescription/iuidescription.h"
#include "ui/uidescription/uiattributes.h"
#include "ui/uidescription/viewcreator/animknobcreator.h"
#include "ui/uidescription/viewcreator/controlcreator.h"
#include "ui/uidescription/viewcreator/knobcreator.h"
#include "ui/uidescription/viewcreator/onoffbuttoncreator.h"
#include "ui/uidescription/viewcreator/paramdisplaycreator.h"
#include "ui/uidescription/viewcreator/slidercreator.h"
#include "ui/uidescription/viewcreator/switchcreators.h"
#include "ui/uidescription/viewcreator/textlabelcreator.h"
#include "ui/uidescription/viewcreator/viewcontainercreator.h"
#include "ui/uidescription/viewcreator/viewcreator.h"

#include "ui/lib/ccolor.h"
#include "ui/lib/controls/cswitch.h"

namespace VSTGUI {

const UIViewFactory& UIViewFactory::standard ()
{
	// Built once on first use and shared from then on; it is handed out as const, so extra
	// creators need a factory of their own. The order of registration does not matter, because
	// base names are looked up only when a chain is built.
	static const UIViewFactory factory = [] {
		UIViewFactory f;
		f.registerViewCreator (std::make_unique<ViewCreator> ());
		f.registerViewCreator (std::make_unique<ViewContainerCreator> ());
		f.registerViewCreator (std::make_unique<ControlCreator> ());
		f.registerViewCreator (std::make_unique<SliderCreator> ());
		f.registerViewCreator (std::make_unique<KnobBaseCreator> ());
		f.registerViewCreator (std::make_unique<KnobCreator> ());
		f.registerViewCreator (std::make_unique<AnimKnobCreator> ());
		f.registerViewCreator (
		    std::make_unique<SwitchCreator<CVerticalSwitch>> ("CVerticalSwitch", "Vertical Switch"));
		f.registerViewCreator (
		    std::make_unique<SwitchCreator<CHorizontalSwitch>> ("CHorizontalSwitch", "Horizontal Switch"));
		f.registerViewCreator (std::make_unique<OnOffButtonCreator> ());
		f.registerViewCreator (std::make_unique<ParamDisplayCreator> ());
		f.registerViewCreator (std::make_unique<TextLabelCreator> ());
		return f;
	}();
	return factory;
}

void UIViewFactory::registerViewCreator (std::unique_ptr<IViewCreator> creator)
{
	// The name is taken before the move empties creator. Registering a name again destroys the
	// earlier creator, so pointers from getViewCreator do not survive that.
	std::string name = creator->getViewName ();
	creators[name] = std::move (creator);
}

const IViewCreator* UIViewFactory::getViewCreator (const std::string& className) const
{
	auto it = creators.find (className);
	return it == creators.end () ? nullptr : it->second.get ();
}

std::vector<const IViewCreator*> UIViewFactory::getChain (const std::string& className) const
{
	// Empty when the class itself is unknown, which callers take as failure; an unregistered base
	// name simply ends the chain.
	std::vector<const IViewCreator*> chain;
	// a bound on the depth also guards against a cycle of base names
	for (auto creator = getViewCreator (className); creator && chain.size () < 16;
	     creator = getViewCreator (creator->getBaseViewName ()))
		chain.push_back (creator);
	return chain;
}

IViewCreator::AttrType UIViewFactory::getAttributeType (const std::string& className,
                                                        const std::string& attributeName) const
{
	for (auto creator : getChain (className))
	{
		// The creator nearest the leaf decides, so a derived class can give an attribute of its
		// base another kind.
		auto type = creator->getAttributeType (attributeName);
		if (type != IViewCreator::kUnknownType)
			return type;
	}
	return IViewCreator::kUnknownType;
}

namespace {

bool resolves (IViewCreator::AttrType type, const std::string& value, const IUIDescription* description)
{
	// Scratch targets: only success matters here, and the creators read the values again in apply.
	double d = 0;
	int32 i = 0;
	CPoint p;
	CColor c;
	switch (type)
	{
		case IViewCreator::kFloatType: return UIAttributes::stringToDouble (value, d);
		case IViewCreator::kIntegerType: return UIAttributes::stringToInteger (value, i);
		case IViewCreator::kPointType: return UIAttributes::stringToPoint (value, p);
		// Kinds that need the description fail without one, so a view with such an attribute is
		// then not built.
		case IViewCreator::kColorType: return description && description->getColor (value.c_str (), c);
		case IViewCreator::kFontType: return description && description->getFont (value.c_str ());
		case IViewCreator::kBitmapType: return description && description->getBitmap (value.c_str ());
		// The description may ask the current controller here, so a controller can be asked for
		// the same tag once in this check and again when the attribute is applied.
		case IViewCreator::kTagType: return description && description->getTagForName (value.c_str ()) != -1;
		// Other kinds, such as booleans, are not checked; the creator's apply deals with them.
		default: return true;
	}
}

} // namespace

bool UIViewFactory::attributesResolve (const std::vector<const IViewCreator*>& chain,
                                       const UIAttributes& attributes, const IUIDescription* description) const
{
	for (const auto& [name, value] : attributes)
	{
		// The first creator that knows the name settles the check. "angle-start" on a "CAnimKnob"
		// is unknown to that class's own creator, so the search moves on to its base. A name no
		// creator knows passes unchecked, as "class" itself may.
		for (auto creator : chain)
		{
			auto type = creator->getAttributeType (name);
			if (type == IViewCreator::kUnknownType)
				continue;
			if (!resolves (type, value, description))
				return false;
			break;
		}
	}
	return true;
}

CView* UIViewFactory::createView (const UIAttributes& attributes, const IUIDescription* description) const
{
	auto className = attributes.getAttributeValue ("class");
	if (!className)
		return nullptr;
	auto chain = getChain (*className);
	if (chain.empty () || !attributesResolve (chain, attributes, description))
		return nullptr;
	// Only the leaf creates the object; a class that cannot be created on its own answers null.
	CView* view = chain.front ()->create (attributes, description);
	if (!view)
		return nullptr;
	// Reverse order runs from the root base to the leaf. It matters to AnimKnobCreator, which
	// falls back on the view's height as it stands when its turn comes.
	for (auto it = chain.rbegin (); it != chain.rend (); ++it)
	{
		if (!(*it)->apply (view, attributes, description))
		{
			// The new view has no other owner yet, so it is released here.
			view->forget ();
			return nullptr;
		}
	}
	return view;
}

bool UIViewFactory::applyAttributeValues (CView* view, const std::string& className,
                                          const UIAttributes& attributes, const IUIDescription* description) const
{
	auto chain = getChain (className);
	if (!view || chain.empty () || !attributesResolve (chain, attributes, description))
		return false;
	// Same order as in createView, but the view belongs to the caller, who has to release it on
	// failure, as UIDescription does for custom views.
	for (auto it = chain.rbegin (); it != chain.rend (); ++it)
	{
		if (!(*it)->apply (view, attributes, description))
			return false;
	}
	return true;
}

} // namespace VSTGUI
