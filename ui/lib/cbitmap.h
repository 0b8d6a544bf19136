#pragma once

#include "ui/lib/cbaseobject.h"
#include "ui/lib/cpoint.h"

#include <memory>
#include <string>

namespace VSTGUI {

// a decoded image, owned by the platform layer
class IPlatformBitmap
{
public:
	virtual ~IPlatformBitmap () = default;
	virtual CPoint getSize () const = 0;

	// reads a PNG file; null when it cannot be read
	static std::unique_ptr<IPlatformBitmap> createFromPath (const std::string& path);
};

class CBitmap : public CBaseObject
{
public:
	explicit CBitmap (std::unique_ptr<IPlatformBitmap> platformBitmap);

	// null when the file does not hold a readable PNG
	static SharedPointer<CBitmap> load (const std::string& path);

	CCoord getWidth () const { return size.x; }
	CCoord getHeight () const { return size.y; }
	IPlatformBitmap* getPlatformBitmap () const { return platformBitmap.get (); }

	void draw (CDrawContext* context, const CRect& rect, const CPoint& offset = {}, float alpha = 1.f);

private:
	std::unique_ptr<IPlatformBitmap> platformBitmap;
	CPoint size;
};

} // namespace VSTGUI
