#include "host/hostcontext.h"
#include "host/parameterchanges.h"

#include <gtest/gtest.h>

using namespace Tovrine::Host;

TEST (ParameterChanges, QueuesKeepOffsetOrderAndTheirCapacity)
{
	ParameterChanges changes (2);
	int32 index = -1;
	IParamValueQueue* delay = changes.addParameterData (1, index);
	ASSERT_NE (delay, nullptr);
	EXPECT_EQ (index, 0);
	EXPECT_EQ (changes.addParameterData (1, index), delay); // the same parameter's queue
	ASSERT_NE (changes.addParameterData (7, index), nullptr);
	EXPECT_EQ (index, 1);
	EXPECT_EQ (changes.addParameterData (3, index), nullptr); // full
	EXPECT_EQ (changes.getParameterCount (), 2);
	EXPECT_EQ (changes.getParameterData (2), nullptr);

	delay->addPoint (64, 0.5, index);
	delay->addPoint (0, 0.1, index);
	EXPECT_EQ (index, 0);
	delay->addPoint (64, 0.7, index); // the same offset replaces
	ASSERT_EQ (delay->getPointCount (), 2);
	int32 offset = 0;
	ParamValue value = 0.0;
	ASSERT_EQ (delay->getPoint (1, offset, value), kResultOk);
	EXPECT_EQ (offset, 64);
	EXPECT_EQ (value, 0.7);
	EXPECT_EQ (delay->getPoint (2, offset, value), kResultFalse);

	changes.clear ();
	EXPECT_EQ (changes.getParameterCount (), 0);
	EXPECT_EQ (changes.addParameterData (3, index)->getPointCount (), 0);
}

TEST (HostContext, MakesMessagesWithAttributes)
{
	auto host = owned (new HostApplication);
	TUID cid, iid;
	IMessage::iid.toTUID (cid);
	IMessage::iid.toTUID (iid);
	void* obj = nullptr;
	ASSERT_EQ (host->createInstance (cid, iid, &obj), kResultOk);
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
	TChar text[3] = {};
	EXPECT_EQ (attributes->getString ("s", text, sizeof (text)), kResultOk);
	EXPECT_EQ (toUtf8 (text), "te"); // cut to the room given

	EXPECT_EQ (toUtf8 (reinterpret_cast<const char16*> (u"d\u00e9j\u00e0 \U0001F3B5")), "d\xc3\xa9j\xc3\xa0 \xf0\x9f\x8e\xb5");
	EXPECT_EQ (toUtf16 ("d\xc3\xa9j\xc3\xa0 \xf0\x9f\x8e\xb5"), u"d\u00e9j\u00e0 \U0001F3B5");
}
