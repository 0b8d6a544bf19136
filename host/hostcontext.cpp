#include "host/hostcontext.h"

#include "base/source/fstring.h"

#include <map>

namespace Tovrine {
namespace Host {

namespace {

// The SDK's attribute list answers a value asked for as another type with the bits it
// stored, cuts a string to the room given without a terminator, and copies from a null
// string or data. This one answers a value only as the type it was set with, terminates
// what it cuts, and refuses null names, strings and data.
class AttributeList : public Vst::HostAttributeList
{
public:
	tresult PLUGIN_API setInt (AttrID id, int64 value) SMTG_OVERRIDE
	{
		return note (id, Type::integer) ? HostAttributeList::setInt (id, value) : kInvalidArgument;
	}
	tresult PLUGIN_API getInt (AttrID id, int64& value) SMTG_OVERRIDE
	{
		return holds (id, Type::integer) ? HostAttributeList::getInt (id, value) : kResultFalse;
	}
	tresult PLUGIN_API setFloat (AttrID id, double value) SMTG_OVERRIDE
	{
		return note (id, Type::floating) ? HostAttributeList::setFloat (id, value) : kInvalidArgument;
	}
	tresult PLUGIN_API getFloat (AttrID id, double& value) SMTG_OVERRIDE
	{
		return holds (id, Type::floating) ? HostAttributeList::getFloat (id, value) : kResultFalse;
	}
	tresult PLUGIN_API setString (AttrID id, const TChar* string) SMTG_OVERRIDE
	{
		return string && note (id, Type::string) ? HostAttributeList::setString (id, string) : kInvalidArgument;
	}
	tresult PLUGIN_API getString (AttrID id, TChar* string, uint32 sizeInBytes) SMTG_OVERRIDE
	{
		const uint32 units = sizeInBytes / sizeof (TChar);
		if (!holds (id, Type::string) || !string || units == 0)
			return kResultFalse;
		HostAttributeList::getString (id, string, units * sizeof (TChar));
		string[units - 1] = 0; // terminated where the room given cuts it
		return kResultOk;
	}
	tresult PLUGIN_API setBinary (AttrID id, const void* data, uint32 sizeInBytes) SMTG_OVERRIDE
	{
		if ((!data && sizeInBytes) || !note (id, Type::binary))
			return kInvalidArgument;
		// the SDK's list would lose an empty value's allocation: an empty one is only noted
		if (sizeInBytes == 0)
		{
			removeAttrID (id);
			return kResultOk;
		}
		return HostAttributeList::setBinary (id, data, sizeInBytes);
	}
	tresult PLUGIN_API getBinary (AttrID id, const void*& data, uint32& sizeInBytes) SMTG_OVERRIDE
	{
		if (!holds (id, Type::binary))
			return kResultFalse;
		if (HostAttributeList::getBinary (id, data, sizeInBytes) != kResultOk)
			data = nullptr; // an empty one
		return kResultOk;
	}

private:
	enum class Type
	{
		integer,
		floating,
		string,
		binary
	};
	// the type a value is set with, under its name; false for no name
	bool note (AttrID id, Type type)
	{
		if (!id)
			return false;
		types[id] = type;
		return true;
	}
	bool holds (AttrID id, Type type) const
	{
		if (!id)
			return false;
		auto it = types.find (id);
		return it != types.end () && it->second == type;
	}
	std::map<std::string, Type> types;
};

// The SDK's message, carrying the list above.
class Message : public Vst::HostMessage
{
public:
	IAttributeList* PLUGIN_API getAttributes () SMTG_OVERRIDE
	{
		if (!attributeList)
			attributeList = new AttributeList;
		return attributeList;
	}
};

} // namespace

tresult PLUGIN_API HostContext::getName (String128 name)
{
	String ("tovrine-host").copyTo16 (name, 0, 127);
	return kResultOk;
}

tresult PLUGIN_API HostContext::createInstance (TUID cid, TUID iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	const FUID classId = FUID::fromTUID (cid);
	const FUID interfaceId = FUID::fromTUID (iid);
	if (classId == IMessage::iid && interfaceId == IMessage::iid)
		*obj = static_cast<IMessage*> (new Message);
	else if (classId == IAttributeList::iid && interfaceId == IAttributeList::iid)
		*obj = static_cast<IAttributeList*> (new AttributeList);
	return *obj ? kResultOk : kResultFalse;
}

tresult PLUGIN_API ComponentHandler::beginEdit (ParamID id)
{
	log.push_back ({Edit::begin, id, 0.0});
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit (ParamID id, ParamValue valueNormalized)
{
	++edits;
	log.push_back ({Edit::perform, id, valueNormalized});
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit (ParamID id)
{
	log.push_back ({Edit::end, id, 0.0});
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent (int32 /*flags*/)
{
	++restarts;
	return kResultOk;
}

// By hand: the SDK's conversion throws on a lone surrogate (or drops one at the end),
// which a plug-in's text may hold; here it becomes U+FFFD.
std::string toUtf8 (const char16* text)
{
	std::string out;
	for (; text && *text; ++text)
	{
		uint32 c = static_cast<uint16> (*text);
		if (c >= 0xD800 && c < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000)
			c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint16> (*++text) - 0xDC00);
		else if (c >= 0xD800 && c < 0xE000)
			c = 0xFFFD;
		if (c < 0x80)
			out += static_cast<char> (c);
		else if (c < 0x800)
			out += {static_cast<char> (0xC0 | (c >> 6)), static_cast<char> (0x80 | (c & 0x3F))};
		else if (c < 0x10000)
			out += {static_cast<char> (0xE0 | (c >> 12)), static_cast<char> (0x80 | ((c >> 6) & 0x3F)),
			        static_cast<char> (0x80 | (c & 0x3F))};
		else
			out += {static_cast<char> (0xF0 | (c >> 18)), static_cast<char> (0x80 | ((c >> 12) & 0x3F)),
			        static_cast<char> (0x80 | ((c >> 6) & 0x3F)), static_cast<char> (0x80 | (c & 0x3F))};
	}
	return out;
}

std::optional<std::u16string> toUtf16 (const std::string& text)
{
	// The SDK measures the bytes that read as UTF-8. Fewer than all (a stray continuation
	// byte, a cut sequence, a NUL) refuse the text: its conversion would throw on them or
	// drop them.
	const int32 bytes = static_cast<int32> (text.size ());
	if (ConstString::multiByteToWideString (nullptr, text.c_str (), 0, kCP_Utf8) != bytes)
		return std::nullopt;
	// never more code units than bytes; the SDK writes a terminator after them
	std::u16string out (text.size () + 1, u'\0');
	const int32 units = ConstString::multiByteToWideString (reinterpret_cast<char16*> (out.data ()), text.c_str (),
	                                                        bytes, kCP_Utf8);
	out.resize (static_cast<size_t> (units));
	return out;
}

} // namespace Host
} // namespace Tovrine
