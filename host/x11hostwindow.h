#pragma once

#include "host/pollrunloop.h"
#include <string>

// xcb's own declaration: the connection stays opaque here
typedef struct xcb_connection_t xcb_connection_t;

namespace Tovrine {
namespace Host {

// How the window takes the editor's child window.
enum class Embedding
{
	// hands over the parent and nothing else
	parent,
	// a strict XEmbed embedder: it reads a new child's _XEMBED_INFO at once, refuses a child
	// without it or with the mapped flag set, and otherwise announces itself, maps and sizes
	// the child and gives it the focus (again whenever the child asks for it)
	xembed,
};

// A top-level X11 window that holds a plug-in's editor: the editor's IPlugFrame, which also
// hands out the host's run loop (IRunLoop) on request. It watches its own X connection
// through that loop and stops the loop when the user closes the window.
class X11HostWindow : public Steinberg::FObject,
                      public Steinberg::IPlugFrame,
                      public Steinberg::Linux::IEventHandler
{
public:
	// nullptr when there is no display; offerRunLoop false makes a frame without IRunLoop
	static Steinberg::IPtr<X11HostWindow> create (PollRunLoop* loop, int width, int height,
	                                              const std::string& title, bool offerRunLoop = true,
	                                              Embedding embedding = Embedding::parent);
	~X11HostWindow () override;

	xcb_connection_t* getConnection () const { return connection; }
	uint32_t getWindow () const { return window; }
	bool isClosed () const { return closed; }
	// XEmbed: the child taken in, 0 before; why the last child was refused, empty when none was
	uint32_t embeddedClient () const { return client; }
	const std::string& refusal () const { return refused; }
	// X errors that our requests caused; none is the expected count
	int errorCount () const { return errors; }
	// destroys the window and leaves the loop, which holds a reference until then; call it
	// after the view is removed
	void close ();

	//---IPlugFrame: on the main thread, when the editor asks for another size
	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;
	//---IEventHandler: on the main thread, from the loop, when our connection has events
	void PLUGIN_API onFDIsSet (Steinberg::Linux::FileDescriptor fd) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	OBJ_METHODS (X11HostWindow, FObject)
	REFCOUNT_METHODS (FObject)

private:
	X11HostWindow (PollRunLoop* loop, bool offerRunLoop, Embedding embedding);
	bool open (int width, int height, const std::string& title);
	void setFixedSize (int width, int height);
	void destroyWindow ();
	void embed (uint32_t child);

	Steinberg::IPtr<PollRunLoop> loop;
	bool offerRunLoop;
	Embedding embedding;
	xcb_connection_t* connection {nullptr};
	uint32_t window {0};
	uint32_t protocolsAtom {0};
	uint32_t deleteAtom {0};
	uint32_t xembedAtom {0};
	uint32_t xembedInfoAtom {0};
	uint32_t client {0};
	std::string refused;
	uint32_t windowWidth {0};
	uint32_t windowHeight {0};
	int errors {0};
	bool closed {false};
	bool registered {false};
};

} // namespace Host
} // namespace Tovrine
