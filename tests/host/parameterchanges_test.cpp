/*
 * Checks parameter queues with a fixed capacity: lookup by parameter id, points kept in offset
 * order, and reuse after clear.
 */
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
	// Added after the point at 64 but sorted in front of it, hence index 0.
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
	// Parameter 3 was refused while both queues were taken. It now gets one, and the points left
	// by earlier use must not show in it.
	EXPECT_EQ (changes.addParameterData (3, index)->getPointCount (), 0);
}
