#pragma once

#include <cstdint>
#include <xcb/xcb.h>

namespace VSTGUI {
namespace X11 {
namespace XEmbed {

// The XEmbed protocol, version 0. A client window carries the property _XEMBED_INFO (of
// that type, 32-bit: version and flags); embedder and client talk in _XEMBED client
// messages of five values: time, message, detail, data1, data2.
constexpr uint32_t version = 0;
// the flag by which a client asks its embedder to show it
constexpr uint32_t mapped = 1;

enum Message : uint32_t
{
	embeddedNotify = 0, // to the client: data1 the embedder's window, data2 the version
	windowActivate = 1,
	windowDeactivate = 2,
	requestFocus = 3, // to the embedder
	focusIn = 4,
	focusOut = 5,
};
// the detail of focusIn that keeps the focus where it is inside the client
constexpr uint32_t focusCurrent = 0;

// sends one message to the client that owns the window; the caller flushes
inline void send (xcb_connection_t* connection, xcb_atom_t xembedAtom, uint32_t window, uint32_t time,
                  Message message, uint32_t detail = 0, uint32_t data1 = 0, uint32_t data2 = 0)
{
	xcb_client_message_event_t event {};
	event.response_type = XCB_CLIENT_MESSAGE;
	event.format = 32;
	event.window = window;
	event.type = xembedAtom;
	event.data.data32[0] = time;
	event.data.data32[1] = message;
	event.data.data32[2] = detail;
	event.data.data32[3] = data1;
	event.data.data32[4] = data2;
	xcb_send_event (connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*> (&event));
}

} // namespace XEmbed
} // namespace X11
} // namespace VSTGUI
