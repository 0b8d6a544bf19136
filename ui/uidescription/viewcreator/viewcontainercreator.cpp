/*
 * Creates an empty container and gives it a background colour from the description. Child views
 * are not handled here.
 */
#include "ui/uidescription/viewcreator/viewcontainercreator.h"

#include "ui/lib/cviewcontainer.h"

namespace VSTGUI {

ViewContainerCreator::ViewContainerCreator () : AttributeTableCreator ({{"background-color", kColorType}}) {}

CView* ViewContainerCreator::create (const UIAttributes&, const IUIDescription*) const
{
	return new CViewContainer (CRect ());
}

bool ViewContainerCreator::apply (CView* view, const UIAttributes& attributes,
                                  const IUIDescription* description) const
{
	auto container = dynamic_cast<CViewContainer*> (view);
	if (!container)
		return false;
	// The colour is set only after a successful read, so a container without the attribute keeps
	// its current background.
	CColor color;
	if (UIViewCreator::readColor (attributes, "background-color", description, color))
		container->setBackgroundColor (color);
	return true;
}

} // namespace VSTGUI
