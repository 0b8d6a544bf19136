#pragma once

#include "host/pollrunloop.h"
#include "host/x11hostwindow.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <chrono>
#include <string>

namespace Tovrine {
namespace Host {

// A controller's editor, open in a top-level X11 window of its size on our poll loop, as a
// DAW opens it: createView ("editor"), setFrame, attached; as an XEmbed embedder the window
// has taken the editor's child window in when the session stands. Closing takes it down in
// the reverse order. Main thread only.
class EditorSession
{
public:
	// throws HostError: no editor, no X11 support, no display, attached refused, or (XEmbed)
	// no child window to take in; runs on a loop of its own unless given one
	explicit EditorSession (Steinberg::Vst::IEditController* controller, PollRunLoop* loop = nullptr,
	                        const std::string& title = "zs Tovrine", Embedding embedding = Embedding::parent);
	~EditorSession ();
	EditorSession (const EditorSession&) = delete;
	EditorSession& operator= (const EditorSession&) = delete;

	PollRunLoop& getLoop () { return *loop; }
	X11HostWindow& getWindow () { return *window; }
	Steinberg::IPlugView* getView () { return view; }

	// until the user closes the window
	void run ();
	// for the given time, or less when the user closes the window
	void runFor (std::chrono::milliseconds duration);
	// the window as the user sees it, as PNG
	bool screenshot (const std::string& path);

private:
	void awaitEmbedding ();
	void detach ();

	Steinberg::IPtr<PollRunLoop> loop;
	Steinberg::IPtr<Steinberg::IPlugView> view;
	Steinberg::IPtr<X11HostWindow> window;
	bool attached {false};
};

} // namespace Host
} // namespace Tovrine
