// Draws the editor's images into the folder given on the command line. Run at build time, so
// the repository holds the drawing, not the pixels.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

struct Rgb
{
	double r, g, b;
};

// Each channel is an 8-bit value over 255, because cairo takes colours from 0 to 1: 0x1d is 29, so
// panel's red is about 0.114.
constexpr Rgb panel {0x1d / 255., 0x23 / 255., 0x30 / 255.};
constexpr Rgb band {0x26 / 255., 0x2e / 255., 0x3d / 255.};
constexpr Rgb line {0x3a / 255., 0x44 / 255., 0x57 / 255.};
constexpr Rgb groove {0x0e / 255., 0x11 / 255., 0x18 / 255.};
constexpr Rgb tick {0x5d / 255., 0x68 / 255., 0x7c / 255.};
constexpr Rgb amber {0xf0 / 255., 0xa0 / 255., 0x40 / 255.};
constexpr Rgb light {0xe8 / 255., 0xec / 255., 0xf2 / 255.};
constexpr Rgb grey {0x8a / 255., 0x94 / 255., 0xa5 / 255.};

void set (cairo_t* cr, Rgb c, double alpha = 1.) { cairo_set_source_rgba (cr, c.r, c.g, c.b, alpha); }

// Only lays the path; the caller fills or strokes it. The new sub-path stops cairo from joining an
// earlier current point to the first arc. The arcs run clockwise from the top right corner, cairo
// draws the straight edges between them, and the close adds the top one. r must not exceed half of
// w or h.
void roundRect (cairo_t* cr, double x, double y, double w, double h, double r)
{
	cairo_new_sub_path (cr);
	cairo_arc (cr, x + w - r, y + r, r, -M_PI / 2, 0);
	cairo_arc (cr, x + w - r, y + h - r, r, 0, M_PI / 2);
	cairo_arc (cr, x + r, y + h - r, r, M_PI / 2, M_PI);
	cairo_arc (cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
	cairo_close_path (cr);
}

// Owns the surface and context for one image, so a draw function must not destroy the context it
// gets. A failed write is reported and returned as false, with the surface released either way.
bool write (const std::string& folder, const char* name, int w, int h, const std::function<void (cairo_t*)>& draw)
{
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, w, h);
	cairo_t* cr = cairo_create (surface);
	draw (cr);
	cairo_destroy (cr);
	const std::string path = folder + "/" + name;
	const bool ok = cairo_surface_write_to_png (surface, path.c_str ()) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy (surface);
	if (!ok)
		std::fprintf (stderr, "imagegen: cannot write %s\n", path.c_str ());
	return ok;
}

// 600 x 360: header band, seven column guides, bottom bar
void background (cairo_t* cr)
{
	cairo_pattern_t* gradient = cairo_pattern_create_linear (0, 0, 0, 360);
	cairo_pattern_add_color_stop_rgb (gradient, 0, panel.r * 1.15, panel.g * 1.15, panel.b * 1.15);
	cairo_pattern_add_color_stop_rgb (gradient, 1, panel.r * 0.8, panel.g * 0.8, panel.b * 0.8);
	// The context takes its own reference to the pattern, so the one held here can be dropped
	// after painting.
	cairo_set_source (cr, gradient);
	cairo_paint (cr);
	cairo_pattern_destroy (gradient);
	set (cr, band);
	cairo_rectangle (cr, 0, 0, 600, 56);
	cairo_rectangle (cr, 0, 312, 600, 48);
	cairo_fill (cr);
	set (cr, amber);
	cairo_rectangle (cr, 0, 55, 600, 2);
	cairo_fill (cr);
	set (cr, line);
	cairo_set_line_width (cr, 1);
	// A line one unit wide centred on 311.5 covers exactly the pixel row 311; at a whole number it
	// would blur over two rows.
	cairo_move_to (cr, 0, 311.5);
	cairo_line_to (cr, 600, 311.5);
	// Six lines part the seven columns, each 80 wide, between x 20 and 580: the first stands at
	// 100.5, the last at 500.5.
	for (int i = 1; i < 7; ++i)
	{
		const double x = 20 + 80 * i + 0.5;
		cairo_move_to (cr, x, 72);
		cairo_line_to (cr, x, 296);
	}
	cairo_stroke (cr);
}

// 30 x 180: a groove with ticks; the handle's centre travels from y 8 to y 172
void sliderTrack (cairo_t* cr)
{
	set (cr, groove);
	roundRect (cr, 12, 4, 6, 172, 3);
	cairo_fill (cr);
	set (cr, line);
	cairo_set_line_width (cr, 1);
	// Inset by half a pixel, so that the outline stays within the groove's own edge instead of
	// widening it.
	roundRect (cr, 12.5, 4.5, 5, 171, 2.5);
	cairo_stroke (cr);
	set (cr, tick);
	for (int k = 0; k <= 10; ++k)
	{
		// Eleven ticks split the handle's 164 pixels of travel into steps of 16.4, rounded to
		// whole rows: k = 1 gives 24.4, so 24.5.
		const double y = std::round (8 + k * 16.4) + 0.5;
		const double len = k % 5 == 0 ? 6 : 4;
		cairo_move_to (cr, 8 - len, y);
		cairo_line_to (cr, 8, y);
		cairo_move_to (cr, 22, y);
		cairo_line_to (cr, 22 + len, y);
	}
	cairo_stroke (cr);
}

// 30 x 16: a cap with an accent line through its centre
void sliderHandle (cairo_t* cr)
{
	cairo_pattern_t* gradient = cairo_pattern_create_linear (0, 0, 0, 16);
	cairo_pattern_add_color_stop_rgb (gradient, 0, 0.88, 0.90, 0.93);
	cairo_pattern_add_color_stop_rgb (gradient, 1, 0.56, 0.60, 0.67);
	roundRect (cr, 1, 1, 28, 14, 3);
	cairo_set_source (cr, gradient);
	// Keeps the path for the outline below; a plain fill would clear it and leave the stroke
	// nothing to draw.
	cairo_fill_preserve (cr);
	cairo_pattern_destroy (gradient);
	set (cr, groove);
	cairo_set_line_width (cr, 1);
	cairo_stroke (cr);
	set (cr, amber);
	cairo_rectangle (cr, 4, 7, 22, 2);
	cairo_fill (cr);
}

// 44 x 44: two 44 x 22 frames, off above on; a toggle whose knob moves right and lights up
void bypassSwitch (cairo_t* cr)
{
	for (int frame = 0; frame < 2; ++frame)
	{
		const double y = frame * 22;
		// A radius of half the height makes both ends half circles; the knob's centres, x 10 and
		// 34, are the centres of those ends.
		roundRect (cr, 2, y + 3, 40, 16, 8);
		set (cr, frame ? amber : groove);
		cairo_fill_preserve (cr);
		set (cr, line);
		cairo_set_line_width (cr, 1);
		cairo_stroke (cr);
		cairo_arc (cr, frame ? 34 : 10, y + 11, 6, 0, 2 * M_PI);
		set (cr, frame ? light : grey);
		cairo_fill (cr);
	}
}

// 22 x 44: two 22 x 22 frames, off above on; a round "i" sign
void aboutButton (cairo_t* cr)
{
	for (int frame = 0; frame < 2; ++frame)
	{
		const double y = frame * 22;
		// The ring's outer edge lies at 9.5 + 0.75 = 10.25 from the centre, inside the 11 that the
		// frame allows.
		cairo_arc (cr, 11, y + 11, 9.5, 0, 2 * M_PI);
		if (frame)
		{
			set (cr, amber);
			cairo_fill (cr);
		}
		else
		{
			set (cr, grey);
			cairo_set_line_width (cr, 1.5);
			cairo_stroke (cr);
		}
		set (cr, frame ? groove : grey);
		cairo_arc (cr, 11, y + 6.5, 1.6, 0, 2 * M_PI);
		cairo_fill (cr);
		cairo_rectangle (cr, 9.7, y + 9.5, 2.6, 7.5);
		cairo_fill (cr);
	}
}

} // namespace

int main (int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf (stderr, "usage: imagegen FOLDER\n");
		return 2;
	}
	const std::string folder = argv[1];
	bool ok = write (folder, "background.png", 600, 360, background);
	// The call stands before "&& ok", so a failed image does not keep the later ones from being
	// tried.
	ok = write (folder, "slider_track.png", 30, 180, sliderTrack) && ok;
	ok = write (folder, "slider_handle.png", 30, 16, sliderHandle) && ok;
	ok = write (folder, "bypass_switch.png", 44, 44, bypassSwitch) && ok;
	ok = write (folder, "about_button.png", 22, 44, aboutButton) && ok;
	// Frees cairo's own caches, which is allowed only once no cairo object is left; write has
	// destroyed its own by now.
	cairo_debug_reset_static_data ();
	return ok ? 0 : 1;
}
