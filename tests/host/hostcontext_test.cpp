/*
 * Exercises the object a plug-in is given as its host context, and the conversions between UTF-8
 * and UTF-16. The first test creates a message and an attribute list by class id and interface id,
 * then stores values under names and reads them back by type. Asking for another type than the one
 * stored gives kResultFalse, while null arguments give kInvalidArgument.
 */
#include "host/hostcontext.h"

#include <gtest/gtest.h>

using namespace Tovrine::Host;

TEST (HostContext, NamesTheHostAndMakesMessagesWithAttributes)
{
	HostContext host;
	String128 name {};
	ASSERT_EQ (host.getName (name), kResultOk);
	EXPECT_EQ (toUtf8 (name), "tovrine-host");

	TUID cid, iid;
	IMessage::iid.toTUID (cid);
	IMessage::iid.toTUID (iid);
	void* obj = nullptr;
	ASSERT_EQ (host.createInstance (cid, iid, &obj), kResultOk);
	// owned takes over the reference that createInstance handed out, so the message is released at
	// the end of the test.
	auto message = owned (static_cast<IMessage*> (obj));
	message->setMessageID ("hello");
	EXPECT_STREQ (message->getMessageID (), "hello");
	IAttributeList* attributes = message->getAttributes ();
	attributes->setInt ("n", 5);
	attributes->setString ("s", STR16 ("text"));
	int64 n = 0;
	EXPECT_EQ (attributes->getInt ("n", n), kResultOk);
	EXPECT_EQ (n, 5);
	double d = 0.0;
	EXPECT_EQ (attributes->getFloat ("n", d), kResultFalse); // not a float
	const void* data = nullptr;
	uint32 size = 0;
	EXPECT_EQ (attributes->getBinary ("s", data, size), kResultFalse); // not binary
	// The size is passed in bytes: 3 units of 2 bytes make 6, which holds two characters and the
	// terminating zero.
	TChar text[3] = {};
	EXPECT_EQ (attributes->getString ("s", text, sizeof (text)), kResultOk);
	EXPECT_EQ (toUtf8 (text), "te"); // cut to the room given
	attributes->setFloat ("n", 0.5); // another type under the same name
	EXPECT_EQ (attributes->getInt ("n", n), kResultFalse);
	EXPECT_EQ (attributes->getFloat ("n", d), kResultOk);
	EXPECT_EQ (d, 0.5);

	IAttributeList::iid.toTUID (cid);
	IAttributeList::iid.toTUID (iid);
	ASSERT_EQ (host.createInstance (cid, iid, &obj), kResultOk);
	auto list = owned (static_cast<IAttributeList*> (obj));
	const uint8 bytes[] = {1, 2, 3};
	EXPECT_EQ (list->setBinary ("b", bytes, sizeof (bytes)), kResultOk);
	ASSERT_EQ (list->getBinary ("b", data, size), kResultOk);
	EXPECT_EQ (size, 3u);
	EXPECT_EQ (static_cast<const uint8*> (data)[2], 3);
	// Zero bytes are a valid value that replaces the three stored before; a null pointer with a
	// size of 4 is refused below.
	EXPECT_EQ (list->setBinary ("b", bytes, 0), kResultOk);
	ASSERT_EQ (list->getBinary ("b", data, size), kResultOk);
	EXPECT_EQ (size, 0u);
	EXPECT_EQ (list->setString ("s", nullptr), kInvalidArgument);
	EXPECT_EQ (list->setBinary ("b", nullptr, 4), kInvalidArgument);
	EXPECT_EQ (list->setInt (nullptr, 1), kInvalidArgument);

	EXPECT_EQ (host.createInstance (cid, iid, nullptr), kInvalidArgument);
	IMessage::iid.toTUID (iid);
	EXPECT_EQ (host.createInstance (cid, iid, &obj), kResultFalse); // a list is no message
	// obj still held the list from the last successful call, so null here shows that the failing
	// call cleared it.
	EXPECT_EQ (obj, nullptr);
}

TEST (TextConversion, ConvertsBothWaysAndRefusesWhatIsNotUtf8)
{
	EXPECT_EQ (toUtf8 (reinterpret_cast<const char16*> (u"d\u00e9j\u00e0 \U0001F3B5")),
	           "d\xc3\xa9j\xc3\xa0 \xf0\x9f\x8e\xb5");
	// a lone surrogate in a plug-in's text
	EXPECT_EQ (toUtf8 (reinterpret_cast<const char16*> (u"a\xdc00"
	                                                    "b")),
	           "a\xef\xbf\xbd"
	           "b");
	EXPECT_EQ (toUtf16 ("d\xc3\xa9j\xc3\xa0 \xf0\x9f\x8e\xb5"), u"d\u00e9j\u00e0 \U0001F3B5");
	EXPECT_EQ (toUtf16 (""), u"");

	// The literals are split where digits follow a hex escape, which would otherwise swallow them:
	// "\x80" "350" is four bytes. The text with a NUL needs its length of 4 given, as a plain
	// literal would end at the NUL.
	const std::string malformed[] = {
	    "\x80"
	    "350",      // a continuation byte first
	    "35\x80",   // and later
	    "350\xc3",  // a sequence cut short at the end
	    "\xc0\xaf", // an overlong form
	    "\xff",     // no UTF-8 byte at all
	    std::string ("35\0"
	                 "0",
	                 4), // a NUL inside
	};
	for (const std::string& text : malformed)
		EXPECT_EQ (toUtf16 (text), std::nullopt) << ::testing::PrintToString (text);
}
