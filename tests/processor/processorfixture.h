#pragma once

#include "processor/plugprocessor.h"
#include "tests/support/testhost.h"

#include <gtest/gtest.h>

namespace Tovrine {
namespace Test {

// a processor initialised with a host context, terminated after the test
struct InitializedProcessor : ::testing::Test
{
	Steinberg::IPtr<TestHostContext> host = Steinberg::owned (new TestHostContext);
	Steinberg::IPtr<Steinberg::Vst::PlugProcessor> processor =
	    Steinberg::owned (new Steinberg::Vst::PlugProcessor);

	void SetUp () override { ASSERT_EQ (processor->initialize (host->unknownCast ()), Steinberg::kResultOk); }
	void TearDown () override { processor->terminate (); }
};

} // namespace Test
} // namespace Tovrine
