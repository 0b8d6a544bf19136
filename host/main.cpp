// tovrine-host: a small VST 3 host for trying and testing the plug-in.
#include "host/editorsession.h"
#include "host/plugininstance.h"
#include "host/renderer.h"
#include "host/wavfile.h"
#include "ui/plugin-bindings/ieditorsnapshot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

using namespace Tovrine::Host;

namespace {

// Printed on stderr, with exit code 2, when the positional arguments fit no command. The defaults
// it quotes (512 frames, 500 ms) are written again as fallbacks in render and editor, so both
// places must change together.
const char* kUsage = R"(usage:
  tovrine-host list BUNDLE [--load-state FILE] [--snapshot FILE.png]
      prints the factory, its classes and the parameters (id, title, units,
      default text, current text, step count, flags), tab-separated;
      --snapshot draws the plug-in's editor offscreen into a PNG file
  tovrine-host render BUNDLE IN.wav OUT.wav [--param TITLE=VALUE]... [--block N]
                      [--tail SECONDS] [--load-state FILE] [--save-state FILE]
      renders a mono or stereo file through the processor in blocks of N
      (default 512); VALUE is in the parameter's own units (Delay=120,
      Bypass=1); --load-state restores a saved state first, --save-state
      saves the processor's state after rendering
  tovrine-host generate OUT.wav [--seconds S] [--rate HZ]
      writes a short stereo test signal (tone bursts and a click)
  tovrine-host --editor BUNDLE [--for MS] [--screenshot FILE.png [--after MS]]
                      [--load-state FILE] [--xembed]
      opens the editor in a window (X11, on DISPLAY) and runs until the window
      is closed, or for MS milliseconds; --screenshot writes a picture of the
      window MS milliseconds after it opened (default 500) and then closes it,
      unless --for asks for longer; the edits made are printed at the end;
      --xembed embeds the editor's window as a strict XEmbed embedder does,
      instead of only handing it a parent window
BUNDLE is a .vst3 bundle directory or the module's .so file.)";

struct Arguments
{
	std::vector<std::string> positional;
	// A multimap, because --param may be given several times and render needs each one. option
	// returns a single value per name, which suits the options that are given once.
	std::multimap<std::string, std::string> options;

	std::string option (const std::string& name, const std::string& fallback = "") const
	{
		auto it = options.find (name);
		return it == options.end () ? fallback : it->second;
	}
};

Arguments parse (int argc, char** argv)
{
	// One table for all commands: an option listed here parses with any of them, and a command
	// that has no use for it leaves it unread, as generate does with --block. A new option with a
	// value must be added here or parse refuses it.
	static const char* withValue[] = {"--param",      "--block",      "--tail", "--load-state",
	                                  "--save-state", "--seconds",    "--rate", "--snapshot",
	                                  "--for",        "--screenshot", "--after"};
	Arguments args;
	for (int i = 1; i < argc; ++i)
	{
		const std::string a = argv[i];
		// rfind from position 0 can match only at the start, so this is a prefix test. A single
		// dash does not make an option: "-x" counts as positional.
		if (a.rfind ("--", 0) != 0)
		{
			args.positional.push_back (a);
			continue;
		}
		// The two options without a value are stored with an empty one; the commands ask for their
		// presence by count, not by text.
		if (a == "--editor" || a == "--xembed")
		{
			args.options.emplace (a, "");
			continue;
		}
		if (std::find (std::begin (withValue), std::end (withValue), a) == std::end (withValue))
			throw HostError ("unknown option '" + a + "'");
		if (i + 1 >= argc)
			throw HostError ("the option '" + a + "' needs a value");
		// The next argument is taken as it stands, even with a leading dash, so "--tail -1" gets
		// as far as the range check in render and is refused there.
		args.options.emplace (a, argv[++i]);
	}
	return args;
}

double number (const std::string& text, const std::string& what)
{
	char* end = nullptr;
	const double v = std::strtod (text.c_str (), &end);
	// strtod must have read the text to its end: "12x" stops at the x and is refused. "1e999"
	// overflows to infinity and is refused too, so callers check ranges without thinking of NaN or
	// infinity.
	if (text.empty () || *end || !std::isfinite (v))
		throw HostError ("'" + text + "' is no number for " + what);
	return v;
}

std::vector<uint8_t> readFile (const std::string& path)
{
	std::ifstream in (path, std::ios::binary);
	if (!in)
		throw HostError ("cannot read the state file '" + path + "'");
	return std::vector<uint8_t> (std::istreambuf_iterator<char> (in), {});
}

void writeFile (const std::string& path, const std::vector<uint8_t>& bytes)
{
	std::ofstream out (path, std::ios::binary);
	out.write (reinterpret_cast<const char*> (bytes.data ()), static_cast<std::streamsize> (bytes.size ()));
	if (!out)
		throw HostError ("cannot write the state file '" + path + "'");
}

// the editor as the host would open it, drawn offscreen
void snapshot (PluginInstance& instance, const std::string& path)
{
	// createView hands over a reference, which owned takes without adding another; the view is
	// released on each way out, the throws included.
	IPtr<IPlugView> view = owned (instance.controller ()->createView (ViewType::kEditor));
	if (!view)
		throw HostError ("the plug-in offers no editor");
	if (VSTGUI::writeEditorSnapshot (view, path.c_str ()) != kResultOk)
		throw HostError ("cannot draw the editor into '" + path + "'");
}

void list (const Arguments& args)
{
	// Position 0 holds the command word, so the bundle is at 1. main has checked the count before,
	// so at does not throw here.
	PluginModule module (args.positional.at (1));
	const PFactoryInfo info = module.factoryInfo ();
	std::cout << "factory\t" << info.vendor << '\t' << info.url << '\t' << info.email << "\tflags " << info.flags
	          << '\n';
	int index = 0;
	for (const PClassInfo2& c : module.classes ())
		std::cout << "class\t" << index++ << '\t' << c.name << '\t' << c.category << '\t' << c.subCategories
		          << '\t' << c.version << '\t' << c.sdkVersion << '\t' << PluginModule::classIdText (c.cid)
		          << '\n';

	// Locals are destroyed in reverse order: the instance goes first, then the host context it
	// uses without counting references, then the module. Keep the declarations in this order.
	HostContext host;
	PluginInstance instance (module, &host);
	// Restored before the listing, so that the column of current texts shows the loaded state
	// beside the defaults.
	if (args.options.count ("--load-state"))
		instance.restoreState (readFile (args.option ("--load-state")));
	for (const ParameterInfo& p : instance.parameters ())
		std::cout << "param\t" << p.id << '\t' << toUtf8 (p.title) << '\t' << toUtf8 (p.units) << '\t'
		          << instance.valueText (p.id, p.defaultNormalizedValue) << '\t'
		          << instance.valueText (p.id, instance.controller ()->getParamNormalized (p.id)) << '\t'
		          << p.stepCount << '\t' << p.flags << '\n';
	if (args.options.count ("--snapshot"))
		snapshot (instance, args.option ("--snapshot"));
}

void render (const Arguments& args)
{
	PluginModule module (args.positional.at (1));
	AudioBuffer input = readWav (args.positional.at (2));
	const std::string outPath = args.positional.at (3);
	const double tail = number (args.option ("--tail", "0"), "--tail");
	const double block = number (args.option ("--block", "512"), "--block");
	if (tail < 0.0 || tail > 3600.0)
		throw HostError ("--tail must lie between 0 and 3600 seconds");
	if (block < 1.0 || block > 65536.0 || block != std::floor (block))
		throw HostError ("--block must be a whole number from 1 to 65536");
	// Appends silence to the input so that the effect can ring out: a tail of 2 seconds at 44100
	// Hz adds 88200 zero samples to each channel. The limit of an hour bounds what this holds in
	// memory.
	for (auto& channel : input.channels)
		channel.resize (channel.size () + static_cast<size_t> (std::lround (tail * input.sampleRate)), 0.0f);

	HostContext host;
	PluginInstance instance (module, &host);
	if (args.options.count ("--load-state"))
		instance.restoreState (readFile (args.option ("--load-state")));

	// Equal keys keep their insertion order, so the assignments are made as they stand on the
	// command line, and after the state is restored.
	auto range = args.options.equal_range ("--param");
	for (auto it = range.first; it != range.second; ++it)
	{
		const std::string& assignment = it->second;
		// The first equals sign splits: "Delay=120" gives the title "Delay" and the text "120". A
		// value may hold further equals signs, a title cannot.
		const size_t eq = assignment.find ('=');
		if (eq == std::string::npos)
			throw HostError ("--param takes TITLE=VALUE, not '" + assignment + "'");
		const ParamID id = instance.parameterId (assignment.substr (0, eq));
		instance.setParameter (id, instance.valueFromText (id, assignment.substr (eq + 1)));
	}

	AudioBuffer output;
	{
		// The inner block destroys the renderer before the state is saved; output is declared
		// outside it to outlive the renderer.
		Renderer renderer (instance.processor (), instance.component (), input.sampleRate,
		                   static_cast<int32> (block));
		output = renderer.process (input, instance.pendingChanges);
	}
	writeWav (outPath, output);
	// Comes last, so a failure to render or to write the audio throws before any state file is
	// touched.
	if (args.options.count ("--save-state"))
		writeFile (args.option ("--save-state"), instance.saveState ());
}

std::chrono::milliseconds milliseconds (const Arguments& args, const std::string& name, const char* fallback)
{
	const double ms = number (args.option (name, fallback), name);
	// A day is 86400000 ms, far inside what a double holds exactly, so the cast below loses
	// nothing.
	if (ms < 0.0 || ms > 24.0 * 3600.0 * 1000.0 || ms != std::floor (ms))
		throw HostError (name + " must be a whole number of milliseconds, at most a day");
	return std::chrono::milliseconds (static_cast<int64_t> (ms));
}

void editor (const Arguments& args)
{
	PluginModule module (args.positional.at (0));
	HostContext host;
	PluginInstance instance (module, &host);
	if (args.options.count ("--load-state"))
		instance.restoreState (readFile (args.option ("--load-state")));
	{
		// The session's block closes the editor while its controller still exists, and before the
		// edits are counted, so any made during closing are in the count.
		EditorSession session (instance.controller (), nullptr, "zs Tovrine",
		                       args.options.count ("--xembed") ? Embedding::xembed : Embedding::parent);
		const bool runs = args.options.count ("--for") != 0;
		if (args.options.count ("--screenshot"))
		{
			const auto after = milliseconds (args, "--after", "500");
			session.runFor (after);
			// Also false when the user closed the window before the delay was over; the command
			// then ends with the error.
			if (!session.screenshot (args.option ("--screenshot")))
				throw HostError ("cannot write the picture '" + args.option ("--screenshot") + "'");
			// --for counts from the opening, so the time already spent is taken off: 2000 with a
			// delay of 500 leaves 1500 ms. A shorter --for gives 0, and runFor returns at once.
			if (runs)
				session.runFor (
				    std::max (milliseconds (args, "--for", "0") - after, std::chrono::milliseconds (0)));
		}
		else if (runs)
			session.runFor (milliseconds (args, "--for", "0"));
		else
			session.run ();
	}
	// Counts the performEdit calls alone, not the begin and end around them.
	std::cout << "edits\t" << instance.handler ().edits << '\n';
}

void generate (const Arguments& args)
{
	const double seconds = number (args.option ("--seconds", "1"), "--seconds");
	const double rate = number (args.option ("--rate", "44100"), "--rate");
	// Zero seconds is refused, 600 is allowed. At the upper limits the signal has 600 * 384000 =
	// 230400000 frames.
	if (seconds <= 0.0 || seconds > 600.0 || rate < 8000.0 || rate > 384000.0)
		throw HostError ("--seconds must lie in (0, 600] and --rate in [8000, 384000]");
	writeWav (args.positional.at (1), testSignal (seconds, rate));
}

} // namespace

int main (int argc, char** argv)
{
	try
	{
		const Arguments args = parse (argc, argv);
		// --editor is an option rather than a command word, so it is looked at first and the
		// bundle is the only positional argument.
		if (args.options.count ("--editor"))
		{
			if (args.positional.size () != 1)
			{
				std::cerr << kUsage << '\n';
				return 2;
			}
			editor (args);
			return 0;
		}
		const std::string command = args.positional.empty () ? "" : args.positional[0];
		// The counts include the command word: render, bundle, input and output make 4. Zero marks
		// an unknown or absent command.
		const size_t wanted = command == "list" ? 2 : command == "render" ? 4 : command == "generate" ? 2 : 0;
		if (wanted == 0 || args.positional.size () != wanted)
		{
			std::cerr << kUsage << '\n';
			return 2;
		}
		if (command == "list")
			list (args);
		else if (command == "render")
			render (args);
		else
			generate (args);
		return 0;
	}
	catch (const HostError& e)
	{
		// Only HostError is caught, so a failure meant to reach the user as a message with exit
		// code 1 must be thrown as one.
		std::cerr << "tovrine-host: error: " << e.what () << '\n';
		return 1;
	}
}
