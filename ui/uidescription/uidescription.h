#pragma once

#include "ui/lib/cbitmap.h"
#include "ui/lib/ccolor.h"
#include "ui/lib/cfont.h"
#include "ui/uidescription/iuidescription.h"
#include "ui/uidescription/uinode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

class UIViewFactory;

// a UI description file: its bitmaps, colours, fonts, control tags and templates;
// bitmap paths are relative to the file's folder
class UIDescription : public IUIDescription
{
public:
	explicit UIDescription (std::string filePath, const UIViewFactory* factory = nullptr);
	~UIDescription () override;

	// false, with a reason in getError, when the file cannot be read or is no UI description;
	// entries of the resource sections that do not parse are left out
	bool parse ();
	const std::string& getError () const { return error; }
	const std::string& getFilePath () const { return filePath; }

	// null when there is no such template
	const UIAttributes* getTemplateAttributes (const std::string& name) const;
	std::vector<std::string> getTemplateNames () const;

	// builds the template's views with controller as the top controller; null when the template
	// is missing or its own view cannot be built. A view that cannot be built (unknown class, an
	// attribute that does not parse or names a missing resource) is left out with its children.
	CView* createView (const std::string& templateName, IController* controller) const;

	CBitmap* getBitmap (UTF8StringPtr name) const override;
	bool getColor (UTF8StringPtr name, CColor& color) const override;
	const CFontDesc* getFont (UTF8StringPtr name) const override;
	int32 getTagForName (UTF8StringPtr name) const override;
	IControlListener* getControlListener (UTF8StringPtr name) const override;
	IController* getController () const override { return controller; }
	bool lookupBitmapName (const CBitmap* bitmap, std::string& name) const override;
	bool lookupColorName (const CColor& color, std::string& name) const override;

private:
	void readResources ();
	CView* createViewFromNode (const UINode& node, size_t depth) const;

	std::string filePath;
	std::string folder;
	std::string error;
	const UIViewFactory* factory;
	std::unique_ptr<UINode> root;
	std::map<std::string, SharedPointer<CBitmap>> bitmaps;
	std::map<std::string, CColor> colors;
	std::map<std::string, CFontDesc> fonts;
	std::map<std::string, int32> tags;
	std::map<std::string, const UINode*> templates;
	// the controller of the views being built
	mutable IController* controller {nullptr};
};

} // namespace VSTGUI
