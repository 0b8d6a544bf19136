#include "host/hostcontext.h"

#include <algorithm>
#include <cstring>

namespace Tovrine {
namespace Host {

tresult PLUGIN_API HostApplication::getName (String128 name)
{
	const std::u16string text = u"tovrine-host";
	std::copy (text.begin (), text.end (), name);
	name[text.size ()] = 0;
	return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance (TUID cid, TUID iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	const FUID classId = FUID::fromTUID (cid);
	const FUID interfaceId = FUID::fromTUID (iid);
	if (classId == IMessage::iid && interfaceId == IMessage::iid)
		*obj = static_cast<IMessage*> (new HostMessage);
	else if (classId == IAttributeList::iid && interfaceId == IAttributeList::iid)
		*obj = static_cast<IAttributeList*> (new HostAttributeList);
	return *obj ? kResultOk : kResultFalse;
}

template <typename T>
const T* HostAttributeList::find (AttrID id) const
{
	if (!id)
		return nullptr;
	auto it = values.find (id);
	return it == values.end () ? nullptr : std::get_if<T> (&it->second);
}

tresult HostAttributeList::store (AttrID id, Value value)
{
	if (!id)
		return kInvalidArgument;
	values[id] = std::move (value);
	return kResultOk;
}

template <typename T>
tresult HostAttributeList::fetch (AttrID id, T& value) const
{
	const T* v = find<T> (id);
	if (!v)
		return kResultFalse;
	value = *v;
	return kResultOk;
}

tresult PLUGIN_API HostAttributeList::setInt (AttrID id, int64 value) { return store (id, value); }
tresult PLUGIN_API HostAttributeList::getInt (AttrID id, int64& value) { return fetch (id, value); }
tresult PLUGIN_API HostAttributeList::setFloat (AttrID id, double value) { return store (id, value); }
tresult PLUGIN_API HostAttributeList::getFloat (AttrID id, double& value) { return fetch (id, value); }

tresult PLUGIN_API HostAttributeList::setString (AttrID id, const TChar* string)
{
	if (!string)
		return kInvalidArgument;
	return store (id, std::u16string (reinterpret_cast<const char16_t*> (string)));
}

tresult PLUGIN_API HostAttributeList::getString (AttrID id, TChar* string, uint32 sizeInBytes)
{
	const std::u16string* v = find<std::u16string> (id);
	const size_t units = sizeInBytes / sizeof (TChar);
	if (!v || !string || units == 0)
		return kResultFalse;
	const size_t n = std::min (v->size (), units - 1);
	std::copy (v->begin (), v->begin () + static_cast<std::ptrdiff_t> (n), string);
	string[n] = 0;
	return kResultOk;
}

tresult PLUGIN_API HostAttributeList::setBinary (AttrID id, const void* data, uint32 sizeInBytes)
{
	if (!data && sizeInBytes)
		return kInvalidArgument;
	const auto* bytes = static_cast<const uint8*> (data);
	return store (id, std::vector<uint8> (bytes, bytes + sizeInBytes));
}

tresult PLUGIN_API HostAttributeList::getBinary (AttrID id, const void*& data, uint32& sizeInBytes)
{
	const std::vector<uint8>* v = find<std::vector<uint8>> (id);
	if (!v)
		return kResultFalse;
	data = v->data ();
	sizeInBytes = static_cast<uint32> (v->size ());
	return kResultOk;
}

HostMessage::HostMessage () : attributes (owned (new HostAttributeList)) {}

tresult PLUGIN_API ComponentHandler::beginEdit (ParamID /*id*/) { return kResultOk; }

tresult PLUGIN_API ComponentHandler::performEdit (ParamID /*id*/, ParamValue /*valueNormalized*/)
{
	++edits;
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit (ParamID /*id*/) { return kResultOk; }

tresult PLUGIN_API ComponentHandler::restartComponent (int32 /*flags*/)
{
	++restarts;
	return kResultOk;
}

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

std::u16string toUtf16 (const std::string& text)
{
	std::u16string out;
	for (size_t i = 0; i < text.size ();)
	{
		const auto b = static_cast<unsigned char> (text[i]);
		const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
		uint32 c = extra == 0 ? b : b & (0x3F >> extra);
		for (int k = 1; k <= extra && i + static_cast<size_t> (k) < text.size (); ++k)
			c = (c << 6) | (static_cast<unsigned char> (text[i + static_cast<size_t> (k)]) & 0x3F);
		i += static_cast<size_t> (extra) + 1;
		if (c >= 0x10000)
		{
			c -= 0x10000;
			out += static_cast<char16_t> (0xD800 + (c >> 10));
			out += static_cast<char16_t> (0xDC00 + (c & 0x3FF));
		}
		else
			out += static_cast<char16_t> (c);
	}
	return out;
}

} // namespace Host
} // namespace Tovrine
