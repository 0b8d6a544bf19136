#pragma once

namespace VSTGUI {

// receives the library's assertion reports; without a handler a report is dropped and the
// caller goes on, so a report never stops the host
using AssertionHandler = void (*) (const char* filename, const char* line, const char* desc);

namespace Detail {
inline AssertionHandler& assertionHandler ()
{
	static AssertionHandler handler = nullptr;
	return handler;
}
} // namespace Detail

inline void setAssertionHandler (AssertionHandler handler) { Detail::assertionHandler () = handler; }

inline void doAssert (const char* filename, const char* line, const char* desc = nullptr)
{
	if (auto handler = Detail::assertionHandler ())
		handler (filename, line, desc);
}

} // namespace VSTGUI

#define VSTGUI_MAKE_STRING_PRIVATE(x) #x
#define VSTGUI_MAKE_STRING(x) VSTGUI_MAKE_STRING_PRIVATE (x)

// reports and returns; the code after it runs either way
#define vstgui_assert(x, desc)                                                \
	do                                                                        \
	{                                                                         \
		if (!(x))                                                             \
			VSTGUI::doAssert (__FILE__, VSTGUI_MAKE_STRING (__LINE__), desc); \
	} while (false)
