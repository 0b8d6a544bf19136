// The editor on X11, through the built bundle as a host loads it: createView to the first
// frame on the screen, a full redraw, and the CPU an open, idle editor takes over 10 s.
// Needs an X server: scripts/with-xvfb.sh build-bench/bench/x11_bench
#include "host/editorsession.h"
#include "host/plugininstance.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <xcb/xcb.h>

namespace {

using namespace std::chrono_literals;
using namespace Tovrine::Host;

struct Plugin
{
	PluginModule module {TOVRINE_BUNDLE};
	HostContext context;
	PluginInstance instance {module, &context};
};

// a pixel of the window as the server shows it; 0 (the host window's black) until drawn
uint32_t pixelAt (xcb_connection_t* connection, uint32_t window, int x, int y)
{
	xcb_get_image_reply_t* image = xcb_get_image_reply (
	    connection,
	    xcb_get_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t (x), int16_t (y), 1, 1, ~0u),
	    nullptr);
	uint32_t pixel = 0;
	if (image && xcb_get_image_data_length (image) >= 4)
		pixel = *reinterpret_cast<const uint32_t*> (xcb_get_image_data (image)) & 0xffffff;
	free (image);
	return pixel;
}

uint32_t editorWindow (EditorSession& session)
{
	xcb_connection_t* connection = session.getWindow ().getConnection ();
	xcb_query_tree_reply_t* tree =
	    xcb_query_tree_reply (connection, xcb_query_tree (connection, session.getWindow ().getWindow ()), nullptr);
	uint32_t child = tree && xcb_query_tree_children_length (tree) > 0 ? xcb_query_tree_children (tree)[0] : 0;
	free (tree);
	return child;
}

void BM_EditorCreateViewToFirstFrame (benchmark::State& state)
{
	Plugin plugin;
	auto loop = Steinberg::owned (new PollRunLoop);
	for (auto _ : state)
	{
		auto session = std::make_unique<EditorSession> (plugin.instance.controller (), loop);
		xcb_connection_t* connection = session->getWindow ().getConnection ();
		uint32_t window = session->getWindow ().getWindow ();
		// the background's corner is drawn, and no longer the host window's black
		while (pixelAt (connection, window, 2, 2) == 0)
			loop->runOnce (PollRunLoop::Clock::now () + 1ms);
		state.PauseTiming ();
		session.reset ();
		state.ResumeTiming ();
	}
}

void BM_EditorFullRedraw (benchmark::State& state)
{
	Plugin plugin;
	auto loop = Steinberg::owned (new PollRunLoop);
	EditorSession session (plugin.instance.controller (), loop);
	session.runFor (200ms);
	xcb_connection_t* connection = session.getWindow ().getConnection ();
	uint32_t editor = editorWindow (session);
	for (auto _ : state)
	{
		// an exposure of the whole window, as when it is uncovered; drawn in the handler call
		xcb_clear_area (connection, 1, editor, 0, 0, 0, 0);
		xcb_flush (connection);
		while (loop->runOnce (PollRunLoop::Clock::now () + 100ms) == 0)
			;
		pixelAt (connection, editor, 0, 0);
	}
}

double cpuSeconds ()
{
	rusage usage {};
	getrusage (RUSAGE_SELF, &usage);
	return double (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
	       double (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// the whole process: the host's loop and the editor, with no input for 10 s
void BM_EditorIdleFor10s (benchmark::State& state)
{
	Plugin plugin;
	auto loop = Steinberg::owned (new PollRunLoop);
	EditorSession session (plugin.instance.controller (), loop);
	session.runFor (200ms);
	double used = 0;
	for (auto _ : state)
	{
		double before = cpuSeconds ();
		session.runFor (10s);
		used = cpuSeconds () - before;
	}
	state.counters["cpu_ms"] = used * 1000;
	state.counters["timers"] = double (loop->timerCount ());
}

} // namespace

BENCHMARK (BM_EditorCreateViewToFirstFrame)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorFullRedraw)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorIdleFor10s)->Iterations (1)->Unit (benchmark::kSecond)->UseRealTime ();

int main (int argc, char** argv)
{
	if (!std::getenv ("DISPLAY"))
	{
		std::fprintf (stderr, "x11_bench needs an X server: run it under scripts/with-xvfb.sh\n");
		return 1;
	}
	benchmark::Initialize (&argc, argv);
	benchmark::RunSpecifiedBenchmarks ();
	benchmark::Shutdown ();
	return 0;
}
