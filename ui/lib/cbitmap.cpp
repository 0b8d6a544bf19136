/*
 * Wraps a platform image and caches its size; drawing is handed to the context.
 */
#include "ui/lib/cbitmap.h"

#include "ui/lib/cdrawcontext.h"

namespace VSTGUI {

CBitmap::CBitmap (std::unique_ptr<IPlatformBitmap> platformBitmap) : platformBitmap (std::move (platformBitmap))
{
	// The parameter of the same name is already moved from and empty, so this-> is needed.
	if (this->platformBitmap)
		size = this->platformBitmap->getSize ();
}

SharedPointer<CBitmap> CBitmap::load (const std::string& path)
{
	auto platformBitmap = IPlatformBitmap::createFromPath (path);
	if (!platformBitmap)
		return {};
	return makeOwned<CBitmap> (std::move (platformBitmap));
}

void CBitmap::draw (CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
	context->drawBitmap (this, rect, offset, alpha);
}

} // namespace VSTGUI
