/*
 * Renders small view trees to PNG files and reads the pixels back through cairo. That covers the
 * whole way from view attributes to the image on disk, without a window. Colours are chosen so
 * that a single sample tells the parts apart, while text is checked only by a count of bright
 * pixels, since its exact shape depends on the fonts installed.
 */
#include "ui/lib/cframe.h"
#include "ui/lib/controls/cknob.h"
#include "ui/lib/controls/conoffbutton.h"
#include "ui/lib/controls/cslider.h"
#include "ui/lib/controls/ctextlabel.h"
#include "ui/lib/platform/linux/offscreen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace VSTGUI;

namespace {

struct Png
{
	// Cairo returns a surface object even when loading fails, with the error as its status. The
	// destructor can therefore release it in either case, but ok must be asked before pixels are
	// read.
	explicit Png (const std::string& path) : surface (cairo_image_surface_create_from_png (path.c_str ())) {}
	~Png () { cairo_surface_destroy (surface); }
	bool ok () const { return cairo_surface_status (surface) == CAIRO_STATUS_SUCCESS; }
	uint32_t pixel (int x, int y) const
	{
		auto data = cairo_image_surface_get_data (surface);
		auto stride = cairo_image_surface_get_stride (surface);
		// Rows are stride bytes apart, which may be more than width * 4. Each pixel reads as
		// 0xAARRGGBB.
		return *reinterpret_cast<const uint32_t*> (data + y * stride + x * 4);
	}
	cairo_surface_t* surface;
};

} // namespace

TEST (DrawingTest, ViewTreeRendersToPng)
{
	auto frame = makeOwned<CFrame> (CRect (0, 0, 120, 60), nullptr);
	frame->setBackgroundColor (CColor (10, 20, 30));
	auto slider = new CHorizontalSlider (CRect (0, 0, 100, 20), nullptr, 1, nullptr, nullptr);
	slider->setDrawStyle (CSlider::kDrawBack | CSlider::kDrawValue);
	slider->setBackColor (CColor (0, 0, 255));
	slider->setValueColor (CColor (255, 0, 0));
	slider->setValue (0.5f);
	frame->addView (slider);
	auto label = new CTextLabel (CRect (0, 30, 120, 60), "Tovrine");
	label->setBackColor (CColor (0, 0, 0));
	label->setFontColor (CColor (255, 255, 255));
	frame->addView (label);

	const std::string path = ::testing::TempDir () + "drawing_test.png";
	ASSERT_TRUE (renderViewToPng (frame, path));
	Png png (path);
	ASSERT_TRUE (png.ok ());
	EXPECT_EQ (cairo_image_surface_get_width (png.surface), 120);
	// At 0.5 the value bar covers the left half of the 100-pixel slider, so x = 10 is in it and x
	// = 90 is not.
	EXPECT_EQ (png.pixel (10, 10), 0xffff0000u);  // value bar, red
	EXPECT_EQ (png.pixel (90, 10), 0xff0000ffu);  // track, blue
	EXPECT_EQ (png.pixel (110, 10), 0xff0a141eu); // frame background
	int lit = 0;
	for (int x = 0; x < 120; ++x)
		for (int y = 30; y < 60; ++y)
			lit += (png.pixel (x, y) & 0xff) > 128;
	EXPECT_GT (lit, 20); // the text
	std::remove (path.c_str ());
}

TEST (DrawingTest, RenderRefusesAnEmptyViewOrBadPath)
{
	auto frame = makeOwned<CFrame> (CRect (0, 0, 0, 10), nullptr);
	EXPECT_FALSE (renderViewToPng (frame, ::testing::TempDir () + "empty.png"));
	auto other = makeOwned<CFrame> (CRect (0, 0, 10, 10), nullptr);
	EXPECT_FALSE (renderViewToPng (other, "/nonexistent-folder/x.png"));
	EXPECT_FALSE (renderViewToPng (nullptr, "x.png"));
}
