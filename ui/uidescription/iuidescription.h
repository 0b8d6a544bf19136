#pragma once

#include "ui/lib/vstguifwd.h"

#include <string>

namespace VSTGUI {

// what view creators ask of the description while it builds views
class IUIDescription
{
public:
	virtual ~IUIDescription () = default;

	// null when the description names no such bitmap or its file could not be read
	virtual CBitmap* getBitmap (UTF8StringPtr name) const = 0;
	// a name of the description, a standard name ("~ BlackCColor") or "#rrggbb" / "#rrggbbaa"
	virtual bool getColor (UTF8StringPtr name, CColor& color) const = 0;
	virtual const CFontDesc* getFont (UTF8StringPtr name) const = 0;
	// -1 for an unknown name; the controller being built may change the tag
	virtual int32 getTagForName (UTF8StringPtr name) const = 0;
	// the listener for controls with this tag name: the controller being built
	virtual IControlListener* getControlListener (UTF8StringPtr name) const = 0;
	virtual IController* getController () const = 0;
	virtual bool lookupBitmapName (const CBitmap* bitmap, std::string& name) const = 0;
	virtual bool lookupColorName (const CColor& color, std::string& name) const = 0;
};

} // namespace VSTGUI
