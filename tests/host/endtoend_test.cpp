// The built bundle driven by our host binary, as a user would run it.
#include "host/wavfile.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

using namespace Tovrine::Host;

namespace {

// Wraps a string as one shell word. Inside single quotes only the quote itself is special: it
// closes the word, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string quote (const std::string& s)
{
	std::string out = "'";
	for (char c : s)
		out += c == '\'' ? std::string ("'\\''") : std::string (1, c);
	return out + "'";
}

// Reads a whole file at once. A file that cannot be opened gives an empty string and no error.
std::string slurp (const std::string& path)
{
	std::ifstream in (path);
	std::stringstream ss;
	ss << in.rdbuf ();
	return ss.str ();
}

struct HostRun
{
	// The host's exit code, or -1 if the command did not end by a normal exit.
	int status;
	std::string out;
	std::string err;
};

// Gives each test its own directory with a generated input file, and runs the host there as a
// separate process.
struct EndToEnd : ::testing::Test
{
	std::string dir;
	std::string input;

	void SetUp () override
	{
		// The process id and the test name keep tests that run at the same time apart.
		dir = ::testing::TempDir () + "tovrine-" + std::to_string (getpid ()) + "-" +
		      ::testing::UnitTest::GetInstance ()->current_test_info ()->name ();
		// Clears leftovers first, as process ids come round again. A failed assertion here keeps
		// the test body from running.
		ASSERT_EQ (std::system (("rm -rf " + quote (dir) + " && mkdir -p " + quote (dir)).c_str ()), 0);
		input = file ("in.wav");
		ASSERT_EQ (host ({"generate", input, "--seconds", "0.6"}).status, 0);
	}
	void TearDown () override { std::system (("rm -rf " + quote (dir)).c_str ()); }

	std::string file (const std::string& name) const { return dir + "/" + name; }

	// Runs the host through the shell, each argument quoted so that spaces and odd bytes arrive
	// unchanged. Every call overwrites the same two output files, so their text is read into the
	// result before returning.
	HostRun host (const std::vector<std::string>& args) const
	{
		std::string command = quote (TOVRINE_HOST);
		for (const std::string& a : args)
			command += " " + quote (a);
		command += " >" + quote (file ("stdout")) + " 2>" + quote (file ("stderr"));
		const int status = std::system (command.c_str ());
		// std::system returns a wait status, not the exit code, so it has to be unpacked first.
		return {WIFEXITED (status) ? WEXITSTATUS (status) : -1, slurp (file ("stdout")), slurp (file ("stderr"))};
	}

	// Renders the test's input to the named file and reads the result back. Extra arguments go
	// after the two paths. A failed run is recorded with the host's error text but does not stop
	// the test.
	AudioBuffer render (const std::string& out, std::vector<std::string> extra = {}) const
	{
		std::vector<std::string> args = {"render", TOVRINE_BUNDLE, input, file (out)};
		args.insert (args.end (), extra.begin (), extra.end ());
		const HostRun run = host (args);
		EXPECT_EQ (run.status, 0) << run.err;
		return readWav (file (out));
	}

	// title -> the tab-separated fields of its "param" line
	std::map<std::string, std::vector<std::string>> parameters (std::vector<std::string> extra = {}) const
	{
		std::vector<std::string> args = {"list", TOVRINE_BUNDLE};
		args.insert (args.end (), extra.begin (), extra.end ());
		const HostRun run = host (args);
		EXPECT_EQ (run.status, 0) << run.err;
		std::map<std::string, std::vector<std::string>> params;
		std::istringstream lines (run.out);
		for (std::string line; std::getline (lines, line);)
		{
			std::vector<std::string> fields;
			std::istringstream cells (line);
			for (std::string cell; std::getline (cells, cell, '\t');)
				fields.push_back (cell);
			// getline gives no cell after a final tab, so an empty last field is put back here;
			// otherwise such a line would come out one field short.
			if (line.back () == '\t')
				fields.push_back ("");
			// The eight fields are the word "param", id, title, units, default text, current text,
			// steps and flags. Other lines of the listing are passed over; of two parameters with
			// one title the later would win.
			if (fields.size () == 8 && fields[0] == "param")
				params[fields[2]] = fields;
		}
		return params;
	}
};

// Compares the first two channels exactly, with no tolerance for rounding.
bool sameSamples (const AudioBuffer& a, const AudioBuffer& b)
{
	return a.channels[0] == b.channels[0] && a.channels[1] == b.channels[1];
}

} // namespace

TEST_F (EndToEnd, ListsFactoryClassesAndParameters)
{
	const HostRun run = host ({"list", TOVRINE_BUNDLE});
	ASSERT_EQ (run.status, 0) << run.err;
	EXPECT_NE (run.out.find ("factory\tZELMAR Soft\t"), std::string::npos);
	EXPECT_NE (run.out.find ("class\t0\tzs Tovrine\tAudio Module Class\tFx|Modulation\t3.1.0.1\tVST 3.7.3"),
	           std::string::npos);
	EXPECT_NE (run.out.find ("class\t1\tzs Tovrine Controller\tComponent Controller Class\t\t3.1.0.1"),
	           std::string::npos);

	// title: id, units, default text, steps, flags
	const std::vector<std::vector<std::string>> expected = {
	    {"0", "Level", "dB", "0.00", "0", "1"}, {"1", "Delay", "ms", "350", "0", "1"},
	    {"2", "Depth", "%", "100", "0", "1"},   {"3", "Degree", "deg", "180", "0", "1"},
	    {"4", "Rate", "Hz", "0.30", "0", "1"},  {"5", "Feedback", "%", "50", "0", "1"},
	    {"6", "Mix", "%", "100", "0", "1"},     {"7", "Bypass", "", "Off", "1", "65537"},
	};
	auto params = parameters ();
	// Also catches two parameters with the same title, which would share one entry in the map.
	ASSERT_EQ (params.size (), 8u);
	for (const auto& e : expected)
	{
		const auto& p = params[e[1]];
		// A title missing from the map yields a new, empty entry, so the size is checked before
		// any field is read.
		ASSERT_EQ (p.size (), 8u) << e[1];
		EXPECT_EQ (p[1], e[0]);
		EXPECT_EQ (p[3], e[2]);
		EXPECT_EQ (p[4], e[3]);
		EXPECT_EQ (p[5], e[3]) << "the current value is the default";
		EXPECT_EQ (p[6], e[4]);
		EXPECT_EQ (p[7], e[5]);
	}
}

TEST_F (EndToEnd, BypassGivesTheInputBack)
{
	const AudioBuffer in = readWav (input);
	const AudioBuffer bypassed = render ("bypassed.wav", {"--param", "Bypass=1", "--block", "100"});
	EXPECT_TRUE (sameSamples (bypassed, in));
	// Rendered without bypass as a cross-check: an effect that did nothing would pass the
	// comparison above as well.
	const AudioBuffer processed = render ("processed.wav");
	EXPECT_EQ (processed.frames (), in.frames ());
	EXPECT_FALSE (sameSamples (processed, in)) << "the effect changes the signal";
}

TEST_F (EndToEnd, AParameterChangesTheOutput)
{
	// Both renderings get the same tail, so a difference can only come from the delay, 350 ms by
	// default against 120 ms.
	const AudioBuffer plain = render ("default.wav", {"--tail", "0.2"});
	const AudioBuffer shortDelay = render ("short.wav", {"--tail", "0.2", "--param", "Delay=120"});
	EXPECT_EQ (plain.frames (), shortDelay.frames ());
	EXPECT_FALSE (sameSamples (plain, shortDelay));
	// the block size is no part of the result
	const AudioBuffer odd = render ("odd.wav", {"--tail", "0.2", "--param", "Delay=120", "--block", "77"});
	EXPECT_TRUE (sameSamples (odd, shortDelay));
}

TEST_F (EndToEnd, StateRestoredIntoANewInstanceGivesTheSameOutputAndValues)
{
	// the state holds the parameter values, not the engine's history: the
	// renderings compared here all start from a restored state
	const std::string first = file ("first.state");
	const std::string second = file ("second.state");
	render ("edited.wav", {"--param", "Delay=120", "--param", "Mix=50", "--param", "Level=-6", "--param",
	                       "Bypass=0", "--save-state", first});
	const std::string saved = slurp (first);
	// Pins the size of the saved state, so that a change to its layout does not go unnoticed.
	EXPECT_EQ (saved.size (), 68u);

	// Loads the first state and saves it again at once, so a value lost or altered on the way in
	// or out would show as a difference between the two files.
	const AudioBuffer restored = render ("restored.wav", {"--load-state", first, "--save-state", second});
	EXPECT_EQ (slurp (second), saved) << "a restored processor saves the same state";
	const AudioBuffer again = render ("again.wav", {"--load-state", second});
	EXPECT_TRUE (sameSamples (restored, again));
	EXPECT_FALSE (sameSamples (restored, render ("default.wav"))) << "the restored values take effect";

	// The listing must show the restored values too. Depth was never edited, so it still reads its
	// default of 100.
	auto params = parameters ({"--load-state", first});
	EXPECT_EQ (params["Delay"][5], "120");
	EXPECT_EQ (params["Mix"][5], "50");
	EXPECT_EQ (params["Level"][5], "-6.00");
	EXPECT_EQ (params["Depth"][5], "100");
	EXPECT_EQ (params["Bypass"][5], "Off");
}

TEST_F (EndToEnd, FailuresAreReportedClearly)
{
	// a bundle whose module is no shared object
	const std::string broken = file ("broken.vst3");
	// Writes plain text where the loader looks for the library, so the bundle is found but its
	// module cannot be loaded.
	const std::string arch = PluginModule::libraryInBundle (broken);
	ASSERT_EQ (std::system (("mkdir -p " + quote (arch.substr (0, arch.rfind ('/')))).c_str ()), 0);
	std::ofstream (arch) << "not a module";
	// The text is 16 bytes long, well short of the 68 of a saved state.
	const std::string shortState = file ("short.bin");
	std::ofstream (shortState) << "67 bytes at most";

	// Each case pairs a command line with a piece of the error text it must produce. The byte 0x80
	// cannot begin a UTF-8 character; its literal is split because the digits of "90" would
	// otherwise be read as part of the hex escape.
	struct Case
	{
		std::vector<std::string> args;
		const char* message;
	} cases[] = {
	    {{"list", file ("missing.vst3")}, "no plug-in bundle at"},
	    {{"list", file ("empty")}, "no plug-in bundle at"},
	    {{"list", broken}, "cannot load"},
	    {{"list", TOVRINE_NOFACTORY}, "exports no GetPluginFactory"},
	    {{"render", TOVRINE_BUNDLE, file ("nothing.wav"), file ("o.wav")}, "cannot read"},
	    {{"render", TOVRINE_BUNDLE, TOVRINE_HOST, file ("o.wav")}, "cannot read"},
	    {{"render", TOVRINE_BUNDLE, input, file ("o.wav"), "--param", "Speed=3"}, "unknown parameter 'Speed'"},
	    {{"render", TOVRINE_BUNDLE, input, file ("o.wav"), "--param", "Delay=slow"}, "cannot read 'slow'"},
	    {{"render", TOVRINE_BUNDLE, input, file ("o.wav"), "--param",
	      "Delay=\x80"
	      "90"},
	     "is not UTF-8"},
	    {{"list", TOVRINE_BUNDLE, "--load-state", shortState}, "refuses the state"},
	    {{"list", TOVRINE_BUNDLE, "--load-state", file ("none.bin")}, "cannot read the state file"},
	    {{"render", TOVRINE_BUNDLE, input}, "usage:"},
	};
	for (const Case& c : cases)
	{
		const HostRun run = host (c.args);
		EXPECT_NE (run.status, 0) << c.message;
		// A crash would give a non-zero status too, so the message is what shows that the host
		// noticed the failure itself.
		EXPECT_NE (run.err.find (c.message), std::string::npos) << run.err;
	}
}

TEST_F (EndToEnd, SnapshotDrawsTheEditorFromTheBundlesResources)
{
	const std::string png = file ("editor.png");
	// Text drawing leaves fontconfig's caches behind for the life of the process, and
	// once the host has unloaded the module their owner has no name left to suppress;
	// the UI tests check the drawing for leaks in-process instead.
	const char* sanitizers = std::getenv ("ASAN_OPTIONS");
	// Copied at once, because setenv may invalidate the pointer that getenv returned.
	const std::string saved = sanitizers ? sanitizers : "";
	// The host inherits this environment. The option is added at the end, so those already set
	// stay in force.
	setenv ("ASAN_OPTIONS", (saved + ":detect_leaks=0").c_str (), 1);
	// the resources come from the bundle, not from the working directory
	const HostRun run = host ({"list", TOVRINE_BUNDLE, "--snapshot", png});
	// Put back before the assertion, which may leave the test, so that later host runs check for
	// leaks again. A variable that was not set is now set but empty.
	setenv ("ASAN_OPTIONS", saved.c_str (), 1);
	ASSERT_EQ (run.status, 0) << run.err;

	cairo_surface_t* image = cairo_image_surface_create_from_png (png.c_str ());
	// On failure cairo returns a surface in an error state and not a null pointer, so the status
	// has to be asked for.
	ASSERT_EQ (cairo_surface_status (image), CAIRO_STATUS_SUCCESS);
	const int width = cairo_image_surface_get_width (image);
	const int height = cairo_image_surface_get_height (image);
	EXPECT_GE (width, 200);
	EXPECT_GE (height, 150);
	std::set<uint32_t> colours;
	// Cairo asks for a flush before the pixels are read directly. The stride counts bytes and may
	// exceed the row's width, so each row is found by bytes and only then read as 32-bit pixels.
	cairo_surface_flush (image);
	const unsigned char* data = cairo_image_surface_get_data (image);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			colours.insert (
			    reinterpret_cast<const uint32_t*> (data + y * cairo_image_surface_get_stride (image))[x]);
	cairo_surface_destroy (image);
	// An empty or plainly filled picture would have only a few distinct pixel values.
	EXPECT_GT (colours.size (), 50u) << "a drawn editor, not a blank picture";
}
