/*
 * Opens a plug-in's editor in an X11 window, keeps it going and takes it down again. The
 * constructor does the whole opening in order: view, checks, a window of the view's size, frame,
 * attached and, for XEmbed, the wait for the child window. run and runFor then drive the same loop
 * that this wait uses. detach drops the view, so it must run just once: from the destructor, or by
 * hand before a throw in the constructor, which gets no destructor call.
 */
#include "host/editorsession.h"

#include "host/pluginmodule.h"
#include "host/x11screenshot.h"

namespace Tovrine {
namespace Host {

using namespace Steinberg;

EditorSession::EditorSession (Vst::IEditController* controller, PollRunLoop* sharedLoop, const std::string& title,
                              Embedding embedding)
: loop (sharedLoop ? IPtr<PollRunLoop> (sharedLoop) : owned (new PollRunLoop))
{
	view = owned (controller->createView (Vst::ViewType::kEditor));
	if (!view)
		throw HostError ("the plug-in has no editor");
	if (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
		throw HostError ("the editor cannot be shown in an X11 window");
	ViewRect size;
	if (view->getSize (&size) != kResultOk || size.getWidth () <= 0 || size.getHeight () <= 0)
		throw HostError ("the editor has no size");
	window = X11HostWindow::create (loop, size.getWidth (), size.getHeight (), title, true, embedding);
	if (!window)
		throw HostError ("no X display to show the editor on (is DISPLAY set?)");
	view->setFrame (window);
	auto parent = reinterpret_cast<void*> (uintptr_t (window->getWindow ()));
	if (view->attached (parent, kPlatformTypeX11EmbedWindowID) != kResultOk)
	{
		detach ();
		throw HostError ("the editor refused to open in the window");
	}
	attached = true;
	if (embedding == Embedding::xembed)
		awaitEmbedding ();
}

EditorSession::~EditorSession () { detach (); }

// attached made the child window, so the news of it is on its way to our window already
void EditorSession::awaitEmbedding ()
{
	auto deadline = PollRunLoop::Clock::now () + std::chrono::seconds (2);
	// A child window, a refusal or the deadline ends the wait; the two seconds cover all rounds
	// together.
	while (!window->embeddedClient () && window->refusal ().empty () && PollRunLoop::Clock::now () < deadline)
		loop->runOnce (deadline);
	if (window->embeddedClient ())
		return;
	// An empty refusal here means that the deadline ran out.
	const std::string why = window->refusal ().empty () ? "it made no window in ours" : window->refusal ();
	detach ();
	throw HostError ("cannot embed the editor: " + why);
}

void EditorSession::detach ()
{
	// A view that refused attached is owed no removed.
	if (attached)
		view->removed ();
	attached = false;
	view->setFrame (nullptr);
	view = nullptr;
	window->close ();
}

void EditorSession::run ()
{
	while (!window->isClosed ())
		loop->runUntil (PollRunLoop::Clock::time_point::max ());
}

void EditorSession::runFor (std::chrono::milliseconds duration)
{
	auto deadline = PollRunLoop::Clock::now () + duration;
	while (!window->isClosed () && PollRunLoop::Clock::now () < deadline)
		loop->runUntil (deadline);
}

bool EditorSession::screenshot (const std::string& path)
{
	return !window->isClosed () && writeWindowPng (window->getConnection (), window->getWindow (), path);
}

} // namespace Host
} // namespace Tovrine
