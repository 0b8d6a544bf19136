// The plug-in's editor in a real X11 window, through the built bundle as a host loads it.
#include "host/editorsession.h"
#include "host/plugininstance.h"
#include "host/x11screenshot.h"
#include "module/plugids.h"
#include "x11testsupport.h"

#include <cstdlib>
#include <filesystem>

namespace Tovrine {
namespace Test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Edit = Host::ComponentHandler::Edit;

// the Delay slider of plug.uidesc: 30 x 180 at (125, 92), and the Level slider left of it
constexpr int delayX = 140, sliderTop = 92, sliderBottom = 272;
// Left and right x of the Level slider, used as an area that a drag of Delay must leave unchanged.
constexpr int levelLeft = 45, levelRight = 75;
// The size expected of the child window and of getSize, and the one onSize has to accept.
constexpr int editorWidth = 600, editorHeight = 360;
constexpr uint32_t xkAlt = 0xffe9, xkEscape = 0xff1b;

// a picture of the editor window, compared by areas
struct Picture
{
	// Takes over the caller's reference to the surface and gives it back in the destructor.
	// Pictures are kept in a unique_ptr or as a temporary, since a copy would release the same
	// reference twice.
	explicit Picture (cairo_surface_t* surface) : surface (surface) {}
	~Picture () { cairo_surface_destroy (surface); }
	uint32_t at (int x, int y) const
	{
		// The stride counts bytes, not pixels, so the row is found on the byte pointer before the
		// cast to 32-bit pixels.
		auto* row = cairo_image_surface_get_data (surface) + y * cairo_image_surface_get_stride (surface);
		// The top byte of an RGB24 pixel has no defined content, so it is masked off and only the
		// colour is compared.
		return reinterpret_cast<const uint32_t*> (row)[x] & 0xffffff;
	}
	// pixels that differ from other's in the area
	int differences (const Picture& other, int left, int top, int right, int bottom) const
	{
		// right and bottom are exclusive, and at() checks no bounds, so the area has to lie inside
		// both pictures.
		int count = 0;
		for (int y = top; y < bottom; ++y)
			for (int x = left; x < right; ++x)
				count += at (x, y) != other.at (x, y);
		return count;
	}
	cairo_surface_t* surface;
};

// Loads the built bundle, makes one plug-in instance and opens its editor in a host window. The
// input helpers and picture() work on target, so a test switches windows by changing target.
class EditorTest : public X11Test
{
protected:
	void SetUp () override
	{
		X11Test::SetUp ();
		// A failed ASSERT in the base SetUp returns from that function only, so it is asked for
		// here before anything is built on its connection and loop.
		if (HasFatalFailure ())
			return;
		// The order is fixed: the instance comes from the module, and the session needs the
		// instance's controller.
		module = std::make_unique<Host::PluginModule> (TOVRINE_BUNDLE);
		instance = std::make_unique<Host::PluginInstance> (*module, &context);
		session =
		    std::make_unique<Host::EditorSession> (instance->controller (), loop, "zs Tovrine", embedding ());
		target = session->getWindow ().getWindow ();
		settle ();
	}
	void TearDown () override
	{
		// There is no session when SetUp gave up early or when the test has already closed it.
		if (session)
		{
			EXPECT_EQ (session->getWindow ().errorCount (), 0);
		}
		// Taken down in the reverse order of SetUp. The module goes last because the code of the
		// view and the controller lives in it.
		session.reset ();
		instance.reset ();
		module.reset ();
		X11Test::TearDown ();
	}
	// Called from SetUp and not from a constructor, so the override of a derived fixture takes
	// effect.
	virtual Host::Embedding embedding () const { return Host::Embedding::parent; }
	std::unique_ptr<Picture> picture ()
	{
		// Captured over the test's own connection, user, rather than through the plug-in, so it
		// holds what the window really shows.
		cairo_surface_t* surface = Host::captureWindow (user, target);
		EXPECT_NE (surface, nullptr);
		return std::make_unique<Picture> (surface ? surface
		                                          : cairo_image_surface_create (CAIRO_FORMAT_RGB24, 1, 1));
	}
	// The handler's live log, not a copy: it grows while the loop runs.
	const std::vector<Edit>& edits () { return instance->handler ().log; }
	// The usual condition to wait for after a gesture. It looks at the last entry only and the log
	// is not emptied between gestures, so it holds at once if an earlier edit has already ended.
	bool editEnded () { return !edits ().empty () && edits ().back ().kind == Edit::end; }
	ParamValue delay () { return instance->controller ()->getParamNormalized (kDelayId); }
	ParamValue delayDefault ()
	{
		// The default is read from the plug-in, so the tests need no number of their own. The call
		// takes an index rather than an id, so kDelayId has to be the parameter's index too.
		ParameterInfo info {};
		instance->controller ()->getParameterInfo (kDelayId, info);
		return info.defaultNormalizedValue;
	}
	// one edit of one parameter: its begin, values and end
	void expectOneEditOf (ParamID id)
	{
		// Begin, at least one value and end make three entries. The assert also keeps front() and
		// back() off an empty log, but it leaves this helper only and the calling test goes on.
		ASSERT_GE (edits ().size (), 3u);
		EXPECT_EQ (edits ().front ().kind, Edit::begin);
		EXPECT_EQ (edits ().back ().kind, Edit::end);
		// Only the first and last entries may be something other than a value: with five entries,
		// 1 to 3 must be performs. A second begin or end in between therefore fails, as does any
		// entry for another parameter.
		for (size_t i = 0; i < edits ().size (); ++i)
		{
			EXPECT_EQ (edits ()[i].id, id);
			if (i > 0 && i + 1 < edits ().size ())
			{
				EXPECT_EQ (edits ()[i].kind, Edit::perform);
			}
		}
	}

	// Members are destroyed from the last to the first, so this order gives session, instance,
	// context, module even without the resets in TearDown. The context has to outlive the
	// instance, which was given its address.
	std::unique_ptr<Host::PluginModule> module;
	Host::HostContext context;
	std::unique_ptr<Host::PluginInstance> instance;
	std::unique_ptr<Host::EditorSession> session;
};

// what a user sees and does, in a host that hands over a parent and in a strict XEmbed embedder
struct HostKind
{
	Host::Embedding embedding;
	const char* name;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the bytes of the struct.
void PrintTo (const HostKind& kind, std::ostream* out) { *out << kind.name; }

class EditorInHostsTest : public EditorTest, public ::testing::WithParamInterface<HostKind>
{
protected:
	Host::Embedding embedding () const override { return GetParam ().embedding; }
};

// The lambda makes the name the suffix of each test, as in
// Hosts/EditorInHostsTest.EscapeDuringADragPutsTheValueBack/xembed. The names must therefore
// differ and hold only characters GoogleTest allows in test names.
INSTANTIATE_TEST_SUITE_P (Hosts, EditorInHostsTest,
                          ::testing::Values (HostKind {Host::Embedding::parent, "parent"},
                                             HostKind {Host::Embedding::xembed, "xembed"}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_P (EditorInHostsTest, OpensAFixedSizeWindowOfTheTemplateInTheHostWindow)
{
	// Asserted rather than expected, because children[0] is read next.
	auto children = childrenOf (target);
	ASSERT_EQ (children.size (), 1u);
	EXPECT_EQ (sizeOf (children[0]), (std::vector<uint32_t> {editorWidth, editorHeight}));
	IPlugView* view = session->getView ();
	ViewRect size;
	ASSERT_EQ (view->getSize (&size), kResultOk);
	EXPECT_EQ (size.getWidth (), editorWidth);
	EXPECT_EQ (size.getHeight (), editorHeight);
	EXPECT_EQ (view->canResize (), kResultFalse);
	// A fixed size still accepts being told its own size, and refuses a different one.
	ViewRect same (0, 0, editorWidth, editorHeight);
	EXPECT_EQ (view->onSize (&same), kResultTrue);
	ViewRect other (0, 0, 300, 200);
	EXPECT_EQ (view->onSize (&other), kResultFalse);
	EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
	EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultFalse);
	EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeNSView), kResultFalse);

	// A new cairo image surface starts out cleared, which reads as black. More than half of the
	// pixels, 600 * 360 / 2 = 108000, have to differ from it.
	auto shown = picture ();
	EXPECT_GT (
	    shown->differences (Picture (cairo_image_surface_create (CAIRO_FORMAT_RGB24, editorWidth, editorHeight)),
	                        0, 0, editorWidth, editorHeight),
	    editorWidth * editorHeight / 2)
	    << "the editor is drawn, not left black";
}

TEST_P (EditorInHostsTest, DraggingASliderOffItsHandleEditsTheParameterAndMovesTheHandle)
{
	// Read before the gesture, since it decides both where to press and which way the value must
	// move.
	const ParamValue before = delay ();
	auto start = picture ();
	// the end of the track away from the handle: the handle jumps there, then follows
	const bool fromBottom = before > 0.5;
	// With a value above 0.5 the press lands at 272 - 12 = 260 and the drag goes up to 240;
	// otherwise it lands at 104 and goes down to 124. High values are at the top, so the value
	// changes by a good part of the range in both cases.
	const int y = fromBottom ? sliderBottom - 12 : sliderTop + 12;
	const int step = fromBottom ? -5 : 5;
	moveTo (delayX, y);
	press (1);
	for (int i = 1; i <= 4; ++i)
		moveTo (delayX, y + i * step);
	release (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return editEnded (); }));
	settle ();
	expectOneEditOf (kDelayId);
	if (fromBottom)
		EXPECT_LT (delay (), before - 0.2);
	else
		EXPECT_GT (delay (), before + 0.2);
	// The entry before the end is the last value the host was told, and it must be the one the
	// controller holds.
	EXPECT_EQ (edits ()[edits ().size () - 2].value, delay ());

	auto end = picture ();
	EXPECT_GT (end->differences (*start, delayX - 15, sliderTop, delayX + 15, sliderBottom), 50)
	    << "the handle moved";
	EXPECT_EQ (end->differences (*start, levelLeft, sliderTop, levelRight, sliderBottom), 0)
	    << "the other sliders stay as they were";
}

TEST_P (EditorInHostsTest, EscapeDuringADragPutsTheValueBack)
{
	// Kept to compare with after Escape, when both the logged value and the controller have to be
	// back at it.
	const ParamValue before = delay ();
	const bool fromBottom = before > 0.5;
	const int y = fromBottom ? sliderBottom - 12 : sliderTop + 12;
	// the keys go elsewhere: the press must bring them back, itself or through the embedder
	xcb_set_input_focus (user, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
	moveTo (delayX, y);
	press (1);
	moveTo (delayX, y + (fromBottom ? -20 : 20));
	settle ();
	// A begin and a value must have arrived before Escape is sent, otherwise there would be no
	// change to take back.
	ASSERT_GE (edits ().size (), 2u);
	keyDown (xkEscape);
	keyUp (xkEscape);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return editEnded (); }));
	// The button is still down when the edit ends. Letting it go must not start or end another
	// edit, which expectOneEditOf would find in the log.
	release (1);
	settle ();
	expectOneEditOf (kDelayId);
	// the controls hold float values, as the UI library's do
	EXPECT_NEAR (edits ()[edits ().size () - 2].value, before, 1e-6) << "the value from before the drag";
	EXPECT_NEAR (delay (), before, 1e-6);
}

TEST_F (EditorTest, AltClickResetsTheParameterToItsDefault)
{
	// Starts far from the default, at 0.9 or 0.1, so that the reset shows both in the value and in
	// the picture.
	instance->controller ()->setParamNormalized (kDelayId, delayDefault () < 0.5 ? 0.9 : 0.1);
	settle ();
	auto moved = picture ();
	moveTo (delayX, (sliderTop + sliderBottom) / 2);
	// Alt goes down before the click and up after it, so that the press itself carries the
	// modifier.
	keyDown (xkAlt);
	click (1);
	keyUp (xkAlt);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return editEnded (); }));
	settle ();
	// Exactly begin, one value and end: the click must not first move the handle to the pointer
	// and then reset it.
	ASSERT_EQ (edits ().size (), 3u);
	expectOneEditOf (kDelayId);
	// the controls hold float values, as the UI library's do
	EXPECT_NEAR (edits ()[1].value, delayDefault (), 1e-6);
	EXPECT_NEAR (delay (), delayDefault (), 1e-6);
	EXPECT_GT (picture ()->differences (*moved, delayX - 15, sliderTop, delayX + 15, sliderBottom), 50);
}

TEST_F (EditorTest, HostSideChangesRedrawTheSlider)
{
	auto start = picture ();
	// Goes to the end of the range farther from the present value, so the handle moves by at least
	// half its way.
	instance->controller ()->setParamNormalized (kDelayId, delay () < 0.5 ? 1.0 : 0.0);
	settle ();
	EXPECT_GT (picture ()->differences (*start, delayX - 15, sliderTop, delayX + 15, sliderBottom), 50);
	EXPECT_TRUE (edits ().empty ()) << "no edit goes back to the host";
}

TEST_F (EditorTest, RemovedTakesTheWindowAwayAndTheEditorOpensAgain)
{
	IPlugView* view = session->getView ();
	// Called on the view directly, so the session and its host window stay and can take the editor
	// in again.
	ASSERT_EQ (view->removed (), kResultOk);
	settle ();
	EXPECT_TRUE (childrenOf (target).empty ());
	EXPECT_EQ (loop->eventHandlerCount (), 2u) << "the two host windows' own, nothing of the editor's";
	EXPECT_EQ (loop->timerCount (), 0u);

	auto parent = reinterpret_cast<void*> (uintptr_t (target));
	ASSERT_EQ (view->attached (parent, kPlatformTypeX11EmbedWindowID), kResultOk);
	EXPECT_EQ (view->attached (parent, kPlatformTypeX11EmbedWindowID), kResultFalse) << "already attached";
	settle ();
	// Still one child, so the refused second call has not left a window behind.
	ASSERT_EQ (childrenOf (target).size (), 1u);
	moveTo (delayX, sliderTop + 12);
	click (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () { return editEnded (); })) << "the editor reacts after opening again";
}

TEST_F (EditorTest, TwoEditorsOfTwoInstancesWorkAtOnce)
{
	// Comes from the same loaded module and shares the context, so state kept per module instead
	// of per instance would show up here.
	Host::PluginInstance second (*module, &context);
	auto otherSession = std::make_unique<Host::EditorSession> (second.controller (), loop);
	uint32_t other = otherSession->getWindow ().getWindow ();
	// At x 700 the window leaves room to its left for an editor 600 wide.
	uint32_t place[] = {700, 0};
	xcb_configure_window (user, other, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
	settle ();

	moveTo (delayX, sliderTop + 12);
	click (1);
	// From here the pointer works in the second editor's window, until target is set back below.
	target = other;
	moveTo (delayX, sliderBottom - 12);
	click (1);
	sync ();
	ASSERT_TRUE (runUntil ([&] () {
		return editEnded () && !second.handler ().log.empty () && second.handler ().log.back ().kind == Edit::end;
	}));
	target = session->getWindow ().getWindow ();
	expectOneEditOf (kDelayId);
	// The first editor was clicked near the top of its slider and the second near the bottom, so a
	// value that reached the wrong instance would fail one of these two checks.
	EXPECT_GT (delay (), 0.8);
	EXPECT_LT (second.controller ()->getParamNormalized (kDelayId), 0.2);
	otherSession.reset ();
}

TEST_F (EditorTest, AttachedFailsCleanlyWithoutARunLoopOrAParent)
{
	session.reset ();
	// The last argument makes a frame that does not hand out the run loop.
	auto bare = Host::X11HostWindow::create (loop, editorWidth, editorHeight, "no run loop", false);
	ASSERT_TRUE (bare);
	auto view = owned (instance->controller ()->createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	auto parent = reinterpret_cast<void*> (uintptr_t (bare->getWindow ()));
	// No frame has been set yet, so the view has nowhere to ask for a run loop. The next try has a
	// frame, but one without a loop.
	EXPECT_EQ (view->attached (parent, kPlatformTypeX11EmbedWindowID), kResultFalse);
	view->setFrame (bare);
	EXPECT_EQ (view->attached (parent, kPlatformTypeX11EmbedWindowID), kResultFalse);
	EXPECT_EQ (view->attached (parent, kPlatformTypeHWND), kResultFalse);
	EXPECT_EQ (view->attached (nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
	settle ();
	EXPECT_TRUE (childrenOf (bare->getWindow ()).empty ());
	// The same count as with two host windows open, so the failed calls left no handler behind.
	EXPECT_EQ (loop->eventHandlerCount (), 2u);
	// The view lets go of the frame and is released before the window behind that frame is closed.
	view->setFrame (nullptr);
	view = nullptr;
	bare->close ();
}

TEST_P (EditorInHostsTest, HostTakesAPictureOfTheOpenEditor)
{
	session.reset ();
	// The process id keeps test runs that share the temporary directory from writing to the same
	// picture.
	auto path = std::filesystem::temp_directory_path () / ("editor_test_" + std::to_string (getpid ()) + ".png");
	std::string command = std::string ("'") + TOVRINE_HOST + "' --editor '" + TOVRINE_BUNDLE + "' --screenshot '" +
	                      path.string () + "' --after 300" +
	                      (embedding () == Host::Embedding::xembed ? " --xembed" : "") + " > /dev/null";
	ASSERT_EQ (std::system (command.c_str ()), 0);
	// On failure cairo returns a surface in an error state rather than null, hence the check of
	// its status.
	cairo_surface_t* shot = cairo_image_surface_create_from_png (path.c_str ());
	ASSERT_EQ (cairo_surface_status (shot), CAIRO_STATUS_SUCCESS);
	EXPECT_EQ (cairo_image_surface_get_width (shot), editorWidth);
	EXPECT_EQ (cairo_image_surface_get_height (shot), editorHeight);
	cairo_surface_destroy (shot);
	std::filesystem::remove (path);

	// without a display the host says so and fails
	std::string blind = std::string ("env -u DISPLAY '") + TOVRINE_HOST + "' --editor '" + TOVRINE_BUNDLE +
	                    "' --for 10 2>&1 | grep -q 'no X display'";
	// A pipe gives the status of its last command, so 0 means that grep found the message, on
	// either output stream.
	EXPECT_EQ (std::system (blind.c_str ()), 0);
}

} // namespace
} // namespace Test
} // namespace Tovrine
