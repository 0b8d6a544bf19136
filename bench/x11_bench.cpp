// The editor window's costs on X11: opening to the first drawn frame, a full redraw, and the
// CPU an open, idle window takes. Needs an X server: scripts/with-xvfb.sh build/bench/x11_bench
#include "host/pollrunloop.h"
#include "host/x11hostwindow.h"
#include "ui/lib/platform/linux/x11window.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace std::chrono_literals;
using Tovrine::Host::PollRunLoop;
using Tovrine::Host::X11HostWindow;
using VSTGUI::X11::ChildWindow;

// paints what an editor of this size paints at least: a background and a few hundred shapes
class PaintingDelegate : public VSTGUI::X11::IWindowDelegate
{
public:
	void drawRect (cairo_t* context, const cairo_rectangle_int_t&) override
	{
		cairo_set_source_rgb (context, 0.15, 0.16, 0.18);
		cairo_paint (context);
		cairo_set_source_rgb (context, 0.8, 0.5, 0.2);
		for (int i = 0; i < 400; ++i)
			cairo_rectangle (context, (i * 37) % 600, (i * 53) % 300, 12, 4);
		cairo_fill (context);
		++frames;
	}
	bool onMouseDown (int, int, uint32_t) override { return false; }
	void onMouseMoved (int, int, uint32_t) override {}
	void onMouseUp (int, int, uint32_t) override {}
	void onMouseCancel () override {}
	bool onMouseWheel (int, int, VSTGUI::X11::WheelAxis, float, uint32_t) override { return false; }
	bool onKeyDown (const VSTGUI::X11::KeyEvent&) override { return false; }
	int frames {0};
};

constexpr int width = 600;
constexpr int height = 300;

void BM_ChildWindowOpenToFirstFrame (benchmark::State& state)
{
	auto loop = Steinberg::owned (new PollRunLoop);
	auto host = X11HostWindow::create (loop, width, height, "bench");
	if (!host)
	{
		state.SkipWithError ("no X display");
		return;
	}
	for (auto _ : state)
	{
		PaintingDelegate delegate;
		auto window = ChildWindow::create (host->getWindow (), width, height, delegate, loop);
		while (delegate.frames == 0)
			loop->runOnce (PollRunLoop::Clock::now () + 1s);
		// the frame is on the screen once the server has taken it
		free (xcb_get_input_focus_reply (host->getConnection (),
		                                 xcb_get_input_focus (host->getConnection ()), nullptr));
	}
	host->close ();
}
BENCHMARK (BM_ChildWindowOpenToFirstFrame)->Unit (benchmark::kMillisecond);

void BM_ChildWindowFullRedraw (benchmark::State& state)
{
	auto loop = Steinberg::owned (new PollRunLoop);
	auto host = X11HostWindow::create (loop, width, height, "bench");
	if (!host)
	{
		state.SkipWithError ("no X display");
		return;
	}
	PaintingDelegate delegate;
	auto window = ChildWindow::create (host->getWindow (), width, height, delegate, loop);
	for (auto _ : state)
	{
		window->invalidateAll ();
		window->redrawNow ();
		free (xcb_get_input_focus_reply (host->getConnection (),
		                                 xcb_get_input_focus (host->getConnection ()), nullptr));
	}
	window.reset ();
	host->close ();
}
BENCHMARK (BM_ChildWindowFullRedraw)->Unit (benchmark::kMillisecond);

double cpuSeconds ()
{
	rusage usage {};
	getrusage (RUSAGE_SELF, &usage);
	return double (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
	       double (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// the whole process's CPU time while the loop runs 10 s with an open window and no input
void BM_ChildWindowIdleFor10s (benchmark::State& state)
{
	auto loop = Steinberg::owned (new PollRunLoop);
	auto host = X11HostWindow::create (loop, width, height, "bench");
	if (!host)
	{
		state.SkipWithError ("no X display");
		return;
	}
	PaintingDelegate delegate;
	auto window = ChildWindow::create (host->getWindow (), width, height, delegate, loop);
	loop->runFor (200ms);
	double used = 0;
	for (auto _ : state)
	{
		double before = cpuSeconds ();
		loop->runFor (10s);
		used = cpuSeconds () - before;
	}
	state.counters["cpu_ms"] = used * 1000;
	state.counters["frames"] = delegate.frames;
	window.reset ();
	host->close ();
}
BENCHMARK (BM_ChildWindowIdleFor10s)->Iterations (1)->Unit (benchmark::kSecond)->UseRealTime ();

} // namespace

BENCHMARK_MAIN ();
