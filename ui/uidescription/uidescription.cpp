/*
 * Turns a parsed UI description into name tables and live views. parse reads the node tree and
 * readResources sorts its sections into maps; the template map points into that tree, so root has
 * to stay alive as long as the map is used. createView walks a template's nodes recursively, with
 * the current controller or the view factory making each view, and passes the description along so
 * that names can be resolved through getBitmap, getColor, getFont and getTagForName. The
 * controller member is set only while createView runs and changes as sub-controllers take over
 * parts of the tree.
 */
#include "ui/uidescription/uidescription.h"

#include "ui/lib/cviewcontainer.h"
#include "ui/lib/icontroller.h"
#include "ui/uidescription/uiviewcreator.h"
#include "ui/uidescription/uiviewfactory.h"

namespace VSTGUI {

namespace {

// The template's own node has depth 0 and depth 64 is still built, so views nest at most 65
// levels; a deeper node gives null and its parent leaves it out.
constexpr size_t kMaxViewDepth = 64;

const std::map<std::string, CColor>& standardColors ()
{
	static const std::map<std::string, CColor> table {
	    {"~ BlackCColor", kBlackCColor},      {"~ WhiteCColor", kWhiteCColor},
	    {"~ GreyCColor", kGreyCColor},        {"~ TransparentCColor", kTransparentCColor},
	    {"~ RedCColor", CColor (255, 0, 0)},  {"~ GreenCColor", CColor (0, 255, 0)},
	    {"~ BlueCColor", CColor (0, 0, 255)},
	};
	return table;
}

const std::map<std::string, CFontDesc>& standardFonts ()
{
	static const std::map<std::string, CFontDesc> table {
	    {"~ NormalFont", kNormalFont},
	    {"~ NormalFontSmall", kNormalFontSmall},
	    {"~ NormalFontBig", kNormalFontBig},
	    {"~ SystemFont", kSystemFont},
	};
	return table;
}

// resources live in the description's folder or below it
bool isSafeRelativePath (const std::string& path)
{
	if (path.empty () || path[0] == '/')
		return false;
	size_t start = 0;
	while (start <= path.size ())
	{
		// One segment is checked per turn. "img/../a.png" yields "img" and then "..", which ends
		// the check with false, while a name such as "..a" passes because the whole segment is
		// compared.
		size_t end = path.find ('/', start);
		if (end == std::string::npos)
			end = path.size ();
		if (path.compare (start, end - start, "..") == 0 && end - start == 2)
			return false;
		start = end + 1;
	}
	return true;
}

template <class T>
const T* find (const std::map<std::string, T>& map, UTF8StringPtr name)
{
	if (!name)
		return nullptr;
	auto it = map.find (name);
	return it == map.end () ? nullptr : &it->second;
}

} // namespace

UIDescription::UIDescription (std::string path, const UIViewFactory* factory)
: filePath (std::move (path)), factory (factory ? factory : &UIViewFactory::standard ())
{
	// "ui/main.xml" gives the folder "ui"; without a slash "." stands in, so that folder + "/" +
	// path stays relative to the current directory.
	auto slash = filePath.rfind ('/');
	folder = slash == std::string::npos ? std::string (".") : filePath.substr (0, slash);
}

UIDescription::~UIDescription () = default;

bool UIDescription::parse ()
{
	root = readUIDescriptionFile (filePath, error);
	if (!root)
		return false;
	readResources ();
	return true;
}

void UIDescription::readResources ()
{
	for (const auto& section : root->children)
	{
		if (section->name == "template")
		{
			// emplace keeps the first template of a given name, whereas the resource maps below
			// assign, so there a later entry replaces an earlier one.
			if (auto name = section->attributes.getAttributeValue ("name"))
				templates.emplace (*name, section.get ());
			continue;
		}
		for (const auto& entry : section->children)
		{
			const auto& a = entry->attributes;
			auto name = a.getAttributeValue ("name");
			if (!name)
				continue;
			if (section->name == "bitmaps" && entry->name == "bitmap")
			{
				auto path = a.getAttributeValue ("path");
				if (path && isSafeRelativePath (*path))
				{
					// A bitmap that fails to load gets no entry, so getBitmap answers null for its
					// name.
					if (auto bitmap = CBitmap::load (folder + "/" + *path))
						bitmaps[*name] = bitmap;
				}
			}
			else if (section->name == "colors" && entry->name == "color")
			{
				CColor color;
				auto rgba = a.getAttributeValue ("rgba");
				if (rgba && UIViewCreator::stringToColor (*rgba, color))
					colors[*name] = color;
			}
			else if (section->name == "fonts" && entry->name == "font")
			{
				CFontDesc font;
				if (auto family = a.getAttributeValue ("font-name"))
					font.name = *family;
				double size = 0;
				// A size outside the open range 0 to 1000 leaves the one CFontDesc starts with.
				if (a.getDoubleAttribute ("size", size) && size > 0 && size < 1000)
					font.size = size;
				bool b = false;
				if (a.getBooleanAttribute ("bold", b) && b)
					font.style |= kBoldFace;
				// The call's result is tested before b, so a true left over from "bold" does not
				// count when "italic" is absent.
				if (a.getBooleanAttribute ("italic", b) && b)
					font.style |= kItalicFace;
				fonts[*name] = font;
			}
			else if (section->name == "control-tags" && entry->name == "control-tag")
			{
				int32 tag = 0;
				// Negative tags are dropped because -1 is the answer for an unknown name.
				if (a.getIntegerAttribute ("tag", tag) && tag >= 0)
					tags[*name] = tag;
			}
		}
	}
}

const UIAttributes* UIDescription::getTemplateAttributes (const std::string& name) const
{
	auto it = templates.find (name);
	return it == templates.end () ? nullptr : &it->second->attributes;
}

std::vector<std::string> UIDescription::getTemplateNames () const
{
	std::vector<std::string> names;
	for (const auto& t : templates)
		names.push_back (t.first);
	return names;
}

CView* UIDescription::createView (const std::string& templateName, IController* topController) const
{
	auto it = templates.find (templateName);
	if (it == templates.end ())
		return nullptr;
	// Tag and listener lookups made during the recursion consult this controller; clearing it
	// afterwards makes later lookups use the description alone.
	controller = topController;
	CView* view = createViewFromNode (*it->second, 0);
	controller = nullptr;
	return view;
}

CView* UIDescription::createViewFromNode (const UINode& node, size_t depth) const
{
	if (depth > kMaxViewDepth)
		return nullptr;
	// Works on a copy, so that the default class can be filled in without changing the template,
	// which may be built again.
	UIAttributes attributes = node.attributes;
	if (!attributes.hasAttribute ("class"))
		attributes.setAttribute ("class", "CViewContainer");
	const std::string& className = *attributes.getAttributeValue ("class");

	CView* view = nullptr;
	auto customName = attributes.getAttributeValue ("custom-view-name");
	if (customName && controller)
	{
		// When the controller answers null, the factory below builds the view from its class
		// instead. A view the controller did make gets the same attributes applied, and is
		// released if that fails.
		view = controller->createView (attributes, this);
		if (view && !factory->applyAttributeValues (view, className, attributes, this))
		{
			view->forget ();
			return nullptr;
		}
	}
	if (!view)
		view = factory->createView (attributes, this);
	if (!view)
		return nullptr;

	// The view's own attributes were applied under the parent controller; a sub-controller takes
	// over only for the children and for verifying this view.
	IController* parentController = controller;
	if (auto subName = attributes.getAttributeValue ("sub-controller"); subName && controller)
	{
		if (IController* sub = controller->createSubController (subName->c_str (), this))
		{
			// the view owns its sub-controller from here on
			view->setAttribute (kCViewControllerAttribute, sub);
			controller = sub;
		}
	}
	if (auto container = dynamic_cast<CViewContainer*> (view))
	{
		// Children of a view that is no container are ignored. A child that cannot be built is
		// skipped and its siblings still go in, in file order.
		for (const auto& child : node.children)
		{
			if (child->name != "view")
				continue;
			if (CView* childView = createViewFromNode (*child, depth + 1))
				container->addView (childView);
		}
	}
	// Verification comes after the children are added and before the parent controller is
	// restored, so a sub-controller sees its complete view. Without the restore, the siblings of
	// this node would be built under the wrong controller.
	CView* result = controller ? controller->verifyView (view, attributes, this) : view;
	controller = parentController;
	// a controller that answers another view keeps or drops the one it was given
	if (result != view)
		view->forget ();
	return result;
}

CBitmap* UIDescription::getBitmap (UTF8StringPtr name) const
{
	auto bitmap = find (bitmaps, name);
	return bitmap ? bitmap->get () : nullptr;
}

bool UIDescription::getColor (UTF8StringPtr name, CColor& color) const
{
	if (!name)
		return false;
	// Text starting with '#' is decoded as a literal and never looked up as a name, even when it
	// is malformed.
	if (name[0] == '#')
		return UIViewCreator::stringToColor (name, color);
	// The description's own colours come first, so an entry can override a standard colour of the
	// same name.
	auto c = find (colors, name);
	if (!c)
		c = find (standardColors (), name);
	if (!c)
		return false;
	color = *c;
	return true;
}

const CFontDesc* UIDescription::getFont (UTF8StringPtr name) const
{
	auto font = find (fonts, name);
	return font ? font : find (standardFonts (), name);
}

int32 UIDescription::getTagForName (UTF8StringPtr name) const
{
	auto tag = find (tags, name);
	// During a build the controller has the last word: it receives the registered tag, or -1 when
	// there is none, and may answer another.
	const int32 registered = tag ? *tag : -1;
	return controller ? controller->getTagForName (name, registered) : registered;
}

IControlListener* UIDescription::getControlListener (UTF8StringPtr name) const
{
	return controller ? controller->getControlListener (name) : nullptr;
}

bool UIDescription::lookupBitmapName (const CBitmap* bitmap, std::string& name) const
{
	for (const auto& [n, b] : bitmaps)
	{
		// Compares the object, not the pixels, so the same picture loaded twice counts as two
		// bitmaps.
		if (b.get () == bitmap)
		{
			name = n;
			return true;
		}
	}
	return false;
}

bool UIDescription::lookupColorName (const CColor& color, std::string& name) const
{
	for (const auto& [n, c] : colors)
	{
		// Only the description's own colours are searched, in name order: of two equal colours the
		// alphabetically first name wins, and a standard colour is not found unless an entry
		// repeats it.
		if (c == color)
		{
			name = n;
			return true;
		}
	}
	return false;
}

} // namespace VSTGUI
