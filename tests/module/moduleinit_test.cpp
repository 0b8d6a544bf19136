/*
 * Checks that ModuleEntryCount runs the registered initialisers on the first entry and the
 * terminators on the last exit, and how it treats the handles in between. The functions registered
 * here append to one shared log, which each test clears first, since registration is global and
 * lasts for the whole program. A second log records what happens to the handles.
 */
#include "sdk/moduleinit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;

namespace {

std::vector<std::string> calls;

void earlyInit () { calls.push_back ("init early"); }
void lateInit () { calls.push_back ("init late"); }
void secondLateInit () { calls.push_back ("init late 2"); }
void term () { calls.push_back ("term"); }

// registered out of order: the priority decides, then the order of registration
ModuleInitializer late (lateInit, 2000);
// Objects in one file are constructed from top to bottom, so this registers after late and, at the
// same priority of 2000, runs after it.
ModuleInitializer secondLate (secondLateInit, 2000);
ModuleInitializer early (earlyInit, 10);
ModuleTerminator terminator (term);

// a fake platform: handles are retained and released like macOS bundles
std::vector<std::string> handleLog;
// Supplies retain, release and path lookup, in that order. A handle is simply a pointer to its
// name, so "A" gives the path "/Library/A.vst3".
ModuleEntryCount::HandleFunctions fakeBundles ()
{
	return {[] (void* h) { handleLog.push_back ("retain " + std::string (static_cast<const char*> (h))); },
	        [] (void* h) { handleLog.push_back ("release " + std::string (static_cast<const char*> (h))); },
	        [] (void* h) { return "/Library/" + std::string (static_cast<const char*> (h)) + ".vst3"; }};
}

char bundleA[] = "A";
char bundleB[] = "B";

} // namespace

TEST (ModuleEntryCount, FirstEntryInitialisesAndLastExitTerminates)
{
	calls.clear ();
	handleLog.clear ();
	ModuleEntryCount count (fakeBundles ());

	EXPECT_TRUE (count.enter (bundleA));
	EXPECT_EQ (calls, (std::vector<std::string> {"init early", "init late", "init late 2"}));
	EXPECT_EQ (count.firstHandle (), bundleA);
	EXPECT_EQ (count.firstPath (), "/Library/A.vst3");

	EXPECT_TRUE (count.enter (bundleB));
	EXPECT_EQ (count.count (), 2);
	EXPECT_EQ (calls.size (), 3u); // no second initialisation
	EXPECT_EQ (count.firstHandle (), bundleA);

	EXPECT_TRUE (count.exit ());
	EXPECT_EQ (calls.size (), 3u);
	// The count went from 2 to 1, and both handles stay retained until it reaches 0.
	EXPECT_EQ (handleLog, (std::vector<std::string> {"retain A", "retain B"}));

	EXPECT_TRUE (count.exit ());
	EXPECT_EQ (calls.back (), "term");
	EXPECT_EQ (handleLog, (std::vector<std::string> {"retain A", "retain B", "release A", "release B"}));
	EXPECT_EQ (count.firstHandle (), nullptr);
	EXPECT_EQ (count.firstPath (), "");
}

// A refused exit must leave the count at 0; at -1, the next entry would not be seen as the first.
TEST (ModuleEntryCount, ExitWithoutEntryRunsNothing)
{
	calls.clear ();
	ModuleEntryCount count;
	EXPECT_FALSE (count.exit ());
	EXPECT_EQ (count.count (), 0);
	EXPECT_TRUE (calls.empty ());

	// a later entry still initialises, and entries without handles need no platform
	EXPECT_TRUE (count.enter (nullptr));
	// Three initialisers have run; the terminator makes four, and the second, refused exit adds
	// nothing.
	EXPECT_EQ (calls.size (), 3u);
	EXPECT_TRUE (count.exit ());
	EXPECT_FALSE (count.exit ());
	EXPECT_EQ (calls.size (), 4u);
}

// Initialisers stay registered after they have run, so two full rounds log twice 3 + 1 calls.
TEST (ModuleEntryCount, ReentryAfterTheLastExitInitialisesAgain)
{
	calls.clear ();
	ModuleEntryCount count;
	count.enter (nullptr);
	count.exit ();
	count.enter (nullptr);
	count.exit ();
	EXPECT_EQ (calls, (std::vector<std::string> {"init early", "init late", "init late 2", "term", "init early",
	                                             "init late", "init late 2", "term"}));
}
