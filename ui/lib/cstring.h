/*
 * Wraps std::string so that a null C string can be passed in or compared, where it counts as empty
 * text.
 */
#pragma once

#include "ui/lib/vstguifwd.h"

#include <string>

namespace VSTGUI {

// an owned UTF-8 text
class UTF8String
{
public:
	UTF8String () = default;
	// Constructing a std::string from a null pointer is undefined, hence the substitute.
	UTF8String (UTF8StringPtr str) : string (str ? str : "") {}
	UTF8String (std::string str) : string (std::move (str)) {}

	UTF8StringPtr data () const { return string.data (); }
	// The pointer belongs to this object and becomes invalid once the text is changed or
	// destroyed.
	operator UTF8StringPtr () const { return data (); }
	const std::string& getString () const { return string; }
	// Counts bytes, not characters: a letter that takes two bytes in UTF-8 adds 2.
	size_t length () const { return string.length (); }
	bool empty () const { return string.empty (); }

	bool operator== (const UTF8String& o) const { return string == o.string; }
	bool operator!= (const UTF8String& o) const { return string != o.string; }
	bool operator== (UTF8StringPtr o) const { return string == (o ? o : ""); }
	bool operator!= (UTF8StringPtr o) const { return !(*this == o); }

private:
	std::string string;
};

} // namespace VSTGUI
