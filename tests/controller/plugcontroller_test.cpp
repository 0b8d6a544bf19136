/*
 * Checks the plug-in's edit controller through the calls a host makes: the published parameter
 * table, conversion between values and texts, restoring a component state, and repeated initialize
 * and terminate. It also covers the list of about controllers and the factory function. Tests on
 * the fixture get a fresh controller initialized with a host context and terminated afterwards;
 * those declared with plain TEST need another starting point and make their own. State tests turn
 * stateBytes output into a ByteStream, pass it to setComponentState and compare normalized values.
 */
#include "controller/plugcontroller.h"
#include "module/plugids.h"
#include "tests/support/testhost.h"
#include "tests/support/teststreams.h"

#include "pluginterfaces/base/ustring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Tovrine::Test::ByteStream;
using Tovrine::Test::stateBytes;

namespace {

// Copies up to the terminating zero, so the text must have one; comparing the copies compares
// characters, not pointers.
std::u16string str (const TChar* s) { return std::u16string (reinterpret_cast<const char16_t*> (s)); }

struct ControllerTest : ::testing::Test
{
	// owned takes over the reference that new creates. Members are destroyed in reverse order, so
	// the controller lets go before the host context does.
	IPtr<Tovrine::Test::TestHostContext> host = owned (new Tovrine::Test::TestHostContext);
	IPtr<PlugController> controller = owned (new PlugController);

	// If this assertion fails, gtest skips the test body but still runs TearDown.
	void SetUp () override { ASSERT_EQ (controller->initialize (host->unknownCast ()), kResultOk); }
	void TearDown () override { controller->terminate (); }

	std::u16string text (ParamID id, ParamValue v)
	{
		// Zeroed first, so a conversion that fails without writing still leaves a terminated,
		// empty text.
		String128 s {};
		EXPECT_EQ (controller->getParamStringByValue (id, v, s), kResultOk);
		return str (s);
	}

	std::vector<ParamValue> values ()
	{
		std::vector<ParamValue> v;
		// The ids run from 0 to 7 without a gap, so a position in the result is also the parameter
		// id.
		for (ParamID id = 0; id < 8; ++id)
			v.push_back (controller->getParamNormalized (id));
		return v;
	}

	tresult restore (std::vector<uint8_t> bytes)
	{
		ByteStream in (std::move (bytes));
		return controller->setComponentState (&in);
	}
};

// Indexed by parameter id. The second entry is the place of 350 ms on an exponential scale from 40
// to 2000: 350 / 40 = 8.75 and 2000 / 40 = 50, which gives about 0.554.
const std::vector<ParamValue> kDefaults = {0.75, std::log (8.75) / std::log (50.0), 1.0, 1.0, 0.15, 0.5, 1.0, 0.0};

} // namespace

TEST_F (ControllerTest, PublishesTheParameterTable)
{
	struct Row
	{
		const char16_t* title;
		const char16_t* units;
		// In VST 3 the value 1 is kCanAutomate and 65536 is kIsBypass, so 65537 marks an
		// automatable bypass switch.
		int32 flags;
		int32 stepCount;
		ParamValue defaultNormalized;
		const char16_t* defaultText;
	} table[] = {
	    {u"Level", u"dB", 1, 0, 0.75, u"0.00"}, {u"Delay", u"ms", 1, 0, 0.554458319227633, u"350"},
	    {u"Depth", u"%", 1, 0, 1.0, u"100"},    {u"Degree", u"deg", 1, 0, 1.0, u"180"},
	    {u"Rate", u"Hz", 1, 0, 0.15, u"0.30"},  {u"Feedback", u"%", 1, 0, 0.5, u"50"},
	    {u"Mix", u"%", 1, 0, 1.0, u"100"},      {u"Bypass", u"", 65537, 1, 0.0, u"Off"},
	};
	ASSERT_EQ (controller->getParameterCount (), 8);
	for (int32 i = 0; i < 8; ++i)
	{
		ParameterInfo info {};
		ASSERT_EQ (controller->getParameterInfo (i, info), kResultOk);
		const Row& row = table[i];
		EXPECT_EQ (info.id, static_cast<ParamID> (i));
		EXPECT_EQ (str (info.title), row.title);
		EXPECT_EQ (str (info.units), row.units);
		EXPECT_EQ (str (info.shortTitle), u"");
		EXPECT_EQ (info.flags, row.flags);
		EXPECT_EQ (info.stepCount, row.stepCount);
		EXPECT_EQ (info.unitId, kRootUnitId);
		EXPECT_NEAR (info.defaultNormalizedValue, row.defaultNormalized, 1e-15);
		// Straight after initialize the current value must be the published default bit for bit;
		// only the literal above needs a tolerance.
		EXPECT_EQ (controller->getParamNormalized (info.id), info.defaultNormalizedValue);
		EXPECT_EQ (text (info.id, info.defaultNormalizedValue), row.defaultText);
	}
	EXPECT_EQ (text (kBypassId, 1.0), u"On");
	// On a range of -36 to 12 dB this is -36 + 48 * 0.749999 = -0.000048, which must not print as
	// "-0.00".
	EXPECT_EQ (text (kLevelId, 0.749999), u"0.00");
	// Halfway on the exponential scale is 40 * sqrt(50), not the arithmetic middle of 1020.
	EXPECT_NEAR (controller->normalizedParamToPlain (kDelayId, 0.5), 282.842712474619, 1e-9);

	// bad indices and texts are refused, not thrown
	ParameterInfo info {};
	EXPECT_EQ (controller->getParameterInfo (8, info), kResultFalse);
	EXPECT_EQ (controller->getParameterInfo (-1, info), kResultFalse);
	ParamValue v = 0.0;
	EXPECT_EQ (controller->getParamValueByString (kDelayId, nullptr, v), kResultFalse);
	// 0xD800 opens a surrogate pair that '1' cannot complete, so this is not valid UTF-16.
	char16 loneSurrogate[] = {0xD800, u'1', 0};
	EXPECT_EQ (controller->getParamValueByString (kDelayId, loneSurrogate, v), kResultFalse);
	// a text that reads as not-a-number gives no value
	for (ParamID id : {kLevelId, kDelayId, kBypassId})
	{
		// C number parsers accept this word, so a successful parse alone does not prove that there
		// is a usable value.
		char16 notANumber[] = u"nan";
		v = 0.5;
		EXPECT_EQ (controller->getParamValueByString (id, notANumber, v), kResultFalse) << id;
	}
	char16 typed[] = u"100";
	EXPECT_EQ (controller->getParamValueByString (kMixId, typed, v), kResultOk);
	EXPECT_EQ (v, 1.0);

	EXPECT_STREQ (controller->isA (), "EditController");
}

TEST_F (ControllerTest, BypassReadsBackTheTextsItShows)
{
	// Matching is exact in letter case and blanks. Numbers are accepted too, and 0.25 comes back
	// as typed instead of being rounded to one of the two states.
	const struct
	{
		ParamID id;
		const char16_t* typed;
		tresult result;
		ParamValue value;
	} cases[] = {
	    {kBypassId, u"On", kResultOk, 1.0},
	    {kBypassId, u"Off", kResultOk, 0.0},
	    {kBypassId, u"1", kResultOk, 1.0},
	    {kBypassId, u"0", kResultOk, 0.0},
	    {kBypassId, u"0.25", kResultOk, 0.25},
	    {kBypassId, u"on", kResultFalse, -1.0},
	    {kBypassId, u"On ", kResultFalse, -1.0},
	    {kBypassId, u"", kResultFalse, -1.0},
	    // only the switch has these texts
	    {kMixId, u"On", kResultFalse, -1.0},
	    {kMixId, u"Off", kResultFalse, -1.0},
	};
	for (const auto& c : cases)
	{
		std::u16string typed = c.typed;
		// -1 is outside the normalized range, so finding it again proves that a refused text left
		// the output alone.
		ParamValue v = -1.0;
		EXPECT_EQ (controller->getParamValueByString (c.id, reinterpret_cast<TChar*> (typed.data ()), v), c.result)
		    << c.id << " " << std::string (typed.begin (), typed.end ());
		EXPECT_EQ (v, c.value) << c.id << " " << std::string (typed.begin (), typed.end ());
	}
}

TEST_F (ControllerTest, SecondInitializeKeepsTheParametersAndValues)
{
	// Away from the default of 1.0, so parameters rebuilt by the second call would show.
	controller->setParamNormalized (kMixId, 0.25);
	EXPECT_EQ (controller->initialize (host->unknownCast ()), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), 8);
	EXPECT_EQ (controller->getParamNormalized (kMixId), 0.25);
}

TEST (PlugController, SecondInitializeWithoutAHostContextAddsNoParameters)
{
	IPtr<PlugController> controller = owned (new PlugController);
	ASSERT_EQ (controller->initialize (nullptr), kResultOk);
	controller->setParamNormalized (kMixId, 0.25);
	IPtr<Tovrine::Test::TestHostContext> host = owned (new Tovrine::Test::TestHostContext);
	// After a first call with null, a stored context cannot tell whether initialize has already
	// run. Both a null and a real context must therefore leave the count at 8 and the value at
	// 0.25.
	for (FUnknown* context : {static_cast<FUnknown*> (nullptr), host->unknownCast ()})
	{
		EXPECT_EQ (controller->initialize (context), kResultOk);
		EXPECT_EQ (controller->getParameterCount (), 8);
		EXPECT_EQ (controller->getParamNormalized (kMixId), 0.25);
	}
	controller->terminate ();
}

TEST_F (ControllerTest, InitializeAfterTerminateStartsAtTheDefaults)
{
	controller->setParamNormalized (kMixId, 0.25);
	ASSERT_EQ (controller->terminate (), kResultOk);
	// terminate removes the parameters, which is why the next initialize may add them again and
	// begin at the defaults.
	EXPECT_EQ (controller->getParameterCount (), 0);
	ASSERT_EQ (controller->initialize (host->unknownCast ()), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), 8);
	auto v = values ();
	for (size_t i = 0; i < 8; ++i)
		EXPECT_NEAR (v[i], kDefaults[i], 1e-15) << i;
}

TEST_F (ControllerTest, ComponentStateSetsTheValues)
{
	ASSERT_EQ (restore (stateBytes ({0.5, 0.25, 0.0, 0.5, 1.0, 0.2, 0.3}, 1)), kResultOk);
	// The comparison is exact: 0.2 and 0.3 would not survive a trip through float. The stored
	// integer 1 becomes the eighth value, 1.0.
	EXPECT_EQ (values (), (std::vector<ParamValue> {0.5, 0.25, 0.0, 0.5, 1.0, 0.2, 0.3, 1.0}));
}

TEST_F (ControllerTest, ComponentStateBypassIntegers)
{
	// Only integers above zero switch the bypass on, so -1 reads as off and 5 as on.
	const std::pair<int32_t, ParamValue> cases[] = {{0, 0.0}, {-1, 0.0}, {1, 1.0}, {5, 1.0}};
	for (auto [stored, expected] : cases)
	{
		// Starts from the opposite state, so a restore that did nothing would fail.
		controller->setParamNormalized (kBypassId, 1.0 - expected);
		ASSERT_EQ (restore (stateBytes ({0, 0, 0, 0, 0, 0, 0}, stored)), kResultOk);
		EXPECT_EQ (controller->getParamNormalized (kBypassId), expected) << stored;
	}
}

TEST_F (ControllerTest, ShortOrMissingStreamChangesNothing)
{
	auto bytes = stateBytes ({0.5, 0.25, 0.0, 0.5, 1.0, 0.2, 0.3}, 1);
	// One missing byte must fail the whole restore, so no parameter may be set before everything
	// has been read.
	bytes.pop_back ();
	const auto before = values ();
	EXPECT_EQ (restore (bytes), kResultFalse);
	EXPECT_EQ (restore ({}), kResultFalse);
	EXPECT_EQ (controller->setComponentState (nullptr), kResultFalse);
	EXPECT_EQ (values (), before);
}

TEST_F (ControllerTest, OutOfRangeValuesAreLimited)
{
	// Finite values are cut to 0..1, the infinities go to the nearer end, and not-a-number becomes
	// 0.
	ASSERT_EQ (restore (stateBytes ({1.5, -0.2, std::nan (""), INFINITY, -INFINITY, 0.5, 2.0}, 0)), kResultOk);
	EXPECT_EQ (values (), (std::vector<ParamValue> {1.0, 0.0, 0.0, 1.0, 0.0, 0.5, 1.0, 0.0}));
}

TEST (PlugController, ComponentStateBeforeInitializeIsReadButSetsNothing)
{
	IPtr<PlugController> controller = owned (new PlugController);
	ByteStream in (stateBytes ({0.5, 0.25, 0.0, 0.5, 1.0, 0.2, 0.3}, 1));
	// The result tells whether the stream could be read, not whether there were parameters to set.
	EXPECT_EQ (controller->setComponentState (&in), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), 0);
}

TEST (PlugController, AboutControllersKeepTheirOrder)
{
	using About = PlugController::AboutController;
	// These only supply distinct addresses. The list may store and compare the pointers but must
	// not dereference them.
	int a, b, c;
	About* pa = reinterpret_cast<About*> (&a);
	About* pb = reinterpret_cast<About*> (&b);
	About* pc = reinterpret_cast<About*> (&c);

	IPtr<PlugController> controller = owned (new PlugController);
	EXPECT_TRUE (controller->getAboutControllers ().empty ());
	controller->addAboutController (pa);
	controller->addAboutController (pb);
	controller->addAboutController (pc);
	controller->addAboutController (pa); // no search for an equal entry
	EXPECT_EQ (controller->getAboutControllers (), (std::vector<About*> {pa, pb, pc, pa}));

	controller->removeAboutController (pa); // the first equal entry only
	EXPECT_EQ (controller->getAboutControllers (), (std::vector<About*> {pb, pc, pa}));
	int d;
	// Removing a pointer that was not added leaves the list as it is.
	controller->removeAboutController (reinterpret_cast<About*> (&d));
	EXPECT_EQ (controller->getAboutControllers (), (std::vector<About*> {pb, pc, pa}));
	controller->removeAboutController (pc);
	EXPECT_EQ (controller->getAboutControllers (), (std::vector<About*> {pb, pa}));
}

TEST (PlugController, FactoryFunctionHandsOutTheEditController)
{
	FUnknown* unknown = PlugController::createInstance (nullptr);
	IEditController* controller = nullptr;
	ASSERT_EQ (unknown->queryInterface (IEditController::iid, reinterpret_cast<void**> (&controller)), kResultOk);
	// The factory's pointer must be the FUnknown reached through IEditController, since a class
	// with several interfaces can hold more than one.
	EXPECT_EQ (static_cast<FUnknown*> (controller), unknown);
	// createInstance hands over one reference and queryInterface adds a second, so the counts fall
	// to 1 and then 0, after which neither pointer may be used.
	EXPECT_EQ (controller->release (), 1u);
	EXPECT_EQ (unknown->release (), 0u);
}
