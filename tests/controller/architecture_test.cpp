/*
 * Checks the architecture text against scripted answers to the macOS translation query and against
 * uname on the machine that runs the test. Each table row sets the scripted globals before its
 * call; the fake query and fake errno read them, and the query notes the name and length it was
 * asked with for the row to check.
 */
#include "controller/architecture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/utsname.h>

using namespace Steinberg::Vst;

namespace {

// one scripted answer of the query
int scriptedResult = 0;
int scriptedValue = 0;
int scriptedErrno = 0;
std::string askedName;
std::size_t askedLength = 0;

int fakeSysctl (const char* name, void* value, std::size_t* length, void* newValue, std::size_t newLength)
{
	askedName = name;
	askedLength = *length;
	// The value must come in as 0, since a failing query writes nothing to it.
	EXPECT_EQ (*static_cast<int*> (value), 0);
	EXPECT_EQ (newValue, nullptr);
	EXPECT_EQ (newLength, 0u);
	if (scriptedResult == 0)
		std::memcpy (value, &scriptedValue, sizeof scriptedValue);
	return scriptedResult;
}

int fakeErrno () { return scriptedErrno; }

} // namespace

TEST (Architecture, MacTableCoversEveryOutcome)
{
	const struct
	{
		int result;
		// The value the query gives when result is 0, otherwise the errno.
		int valueOrErrno;
		const char* text;
	} rows[] = {
	    {-1, ENOENT, "x86_64-macOS"}, {-1, EPERM, "unknown"}, {-1, 0, "unknown"}, {0, 0, "arm64-macOS"},
	    {0, 1, "arm64-macOS (T)"},    {0, 2, "x86_64-macOS"}, {0, 3, "unknown"},  {0, -1, "unknown"},
	};
	for (const auto& row : rows)
	{
		scriptedResult = row.result;
		scriptedValue = row.result == 0 ? row.valueOrErrno : 0;
		scriptedErrno = row.result == 0 ? 0 : row.valueOrErrno;
		EXPECT_EQ (macArchitectureText ({&fakeSysctl, &fakeErrno}), row.text)
		    << row.result << " " << row.valueOrErrno;
		EXPECT_EQ (askedName, "sysctl.proc_translated");
		EXPECT_EQ (askedLength, 4u);
	}
}

TEST (Architecture, NamesTheMachineItRunsOn)
{
	utsname name {};
	ASSERT_EQ (uname (&name), 0);
	EXPECT_EQ (architectureText (), std::string (name.machine) + "-" + name.sysname);
	EXPECT_EQ (architectureText ().find ("macOS"), std::string::npos);
}
