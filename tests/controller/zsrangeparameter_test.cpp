/*
 * Checks the linear and the exponential range parameter directly, without a controller. Small
 * helpers build a parameter with the range and precision under test and turn its text into a
 * std::string for comparison with plain literals. The cases cover the position of the default,
 * rounding and values near zero, typed text, and changes of range or precision after construction.
 */
#include "controller/zsrangeparameter.h"

#include "pluginterfaces/base/ustring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

std::string text (const Parameter& p, ParamValue normalized)
{
	String128 s {};
	p.toString (normalized, s);
	std::string out;
	// The narrowing cast keeps only ASCII intact, which is enough for numbers.
	for (int i = 0; s[i]; ++i)
		out += static_cast<char> (s[i]);
	return out;
}

IPtr<ZSRangeParameter> linear (ParamValue min, ParamValue max, ParamValue def, int32 precision)
{
	auto p = owned (new ZSRangeParameter (STR16 ("Level"), 3, STR16 ("dB"), 1, min, max, def));
	p->setPrecision (precision);
	return p;
}

IPtr<ZSExpRangeParameter> delay ()
{
	auto p = owned (new ZSExpRangeParameter (STR16 ("Delay"), 1, STR16 ("ms"), 1, 40.0, 2000.0, 350.0));
	p->setPrecision (0);
	return p;
}

} // namespace

TEST (ZSRangeParameter, ConstructionFillsTheInfo)
{
	// The default is given as a plain value and stored normalized: (0 + 36) / 48 = 0.75. A null
	// unit must give an empty text.
	auto p = owned (new ZSRangeParameter (STR16 ("Level"), 3, nullptr, 1, -36.0, 12.0, 0.0));
	const ParameterInfo& info = p->getInfo ();
	EXPECT_EQ (info.id, 3u);
	EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (info.title)), u"Level");
	EXPECT_EQ (info.units[0], 0);
	EXPECT_EQ (info.shortTitle[0], 0);
	EXPECT_EQ (info.stepCount, 0);
	EXPECT_EQ (info.unitId, kRootUnitId);
	EXPECT_EQ (info.flags, 1);
	EXPECT_DOUBLE_EQ (info.defaultNormalizedValue, 0.75);
	EXPECT_EQ (p->getNormalized (), info.defaultNormalizedValue);
	EXPECT_EQ (p->getPrecision (), 4);
	EXPECT_STREQ (p->isA (), "RangeParameter");
	EXPECT_TRUE (p->isTypeOf ("Parameter", true));
}

TEST (ZSRangeParameter, Texts)
{
	// In the fourth case 5e-5 / 48 is the normalized width of 5e-5 plain. Going 1.2 times that
	// below 0.75 gives -6e-5, just beyond the band that prints as zero, so the minus sign stays.
	struct Case
	{
		ParamValue min, max;
		int32 precision;
		ParamValue normalized;
		const char* expected;
	} cases[] = {
	    {-36.0, 12.0, 2, 0.75, "0.00"},
	    {-36.0, 12.0, 2, 0.749999, "0.00"}, // plain -4.8e-5: no minus sign
	    {-36.0, 12.0, 2, 0.0, "-36.00"},
	    {-36.0, 12.0, 6, 0.75 - 5e-5 / 48.0 * 1.2, "-0.000060"},
	    // a range whose ends are exactly -5e-5 and 5e-5: the ends print, what lies inside is zero
	    {-5e-5, 5e-5, 6, 1.0, "0.000050"},
	    {-5e-5, 5e-5, 6, 0.0, "-0.000050"},
	    {-5e-5, 5e-5, 6, std::nextafter (1.0, 0.0), "0.000000"},
	    {-5e-5, 5e-5, 6, 1e-15, "0.000000"},
	    {0.0, 100.0, 0, 0.5, "50"},
	    {0.0, 100.0, 0, 1.0, "100"},
	    {0.0, 2.0, 2, 0.15, "0.30"},
	    {0.0, 100.0, 0, std::nan (""), "nan"},
	    {0.0, 100.0, 0, 1e300, ""}, // too long for the text: empty, not an overflow
	};
	for (const Case& c : cases)
	{
		auto p = linear (c.min, c.max, c.min, c.precision);
		std::string t = text (*p, c.normalized);
		// Whether a NaN prints with a sign depends on its sign bit and the C library, so both
		// forms count as the same.
		if (t == "-nan")
			t = "nan";
		EXPECT_EQ (t, c.expected) << c.normalized;
	}
}

TEST (ZSRangeParameter, StepCountNeverTurnsTheTextIntoOnOff)
{
	auto p = linear (0.0, 100.0, 0.0, 0);
	// The SDK's base Parameter prints On or Off for a step count of 1; a range must go on printing
	// its number.
	p->getInfo ().stepCount = 1;
	EXPECT_EQ (text (*p, 1.0), "100");
}

TEST (ZSRangeParameter, PrecisionTakesEffectOnTheNextCall)
{
	auto p = owned (new ZSRangeParameter (STR16 ("Rate"), 4, STR16 ("Hz"), 1, 0.0, 2.0, 0.3));
	EXPECT_EQ (text (*p, 0.15), "0.3000");
	p->setPrecision (1);
	EXPECT_EQ (text (*p, 0.15), "0.3");
}

TEST (ZSExpRangeParameter, MapsExponentiallyBetweenItsEnds)
{
	auto p = delay ();
	// The normalized value is log(plain / min) / log(max / min), here with 350 / 40 and 2000 / 40.
	// The way back is min * (max / min)^n.
	const double expDefault = std::log (8.75) / std::log (50.0);
	EXPECT_DOUBLE_EQ (p->getInfo ().defaultNormalizedValue, expDefault);
	EXPECT_NEAR (expDefault, 0.554458319227633, 1e-15);
	EXPECT_EQ (p->getNormalized (), p->getInfo ().defaultNormalizedValue);
	EXPECT_EQ (p->toNormalized (40.0), 0.0);
	EXPECT_EQ (p->toNormalized (2000.0), 1.0);
	EXPECT_EQ (p->toPlain (0.0), 40.0);
	EXPECT_NEAR (p->toPlain (1.0), 2000.0, 1e-9);
	EXPECT_NEAR (p->toPlain (0.5), 282.842712474619, 1e-9);
	// unclamped outside the range
	EXPECT_NEAR (p->toNormalized (20.0), -0.177184, 1e-6);
	// One tenth past the end multiplies 2000 by 50^0.1, about 1.479.
	EXPECT_NEAR (p->toPlain (1.1), 2957.515, 1e-3);
}

TEST (ZSExpRangeParameter, Texts)
{
	auto p = delay ();
	EXPECT_EQ (text (*p, 1.0), "2000");
	EXPECT_EQ (text (*p, 0.5), "283");
	EXPECT_EQ (text (*p, p->getInfo ().defaultNormalizedValue), "350");
	EXPECT_EQ (text (*p, 100.0), ""); // 40 * 50^100 has too many digits

	// no near-zero clamp: a tiny plain value prints as it is
	auto tiny = owned (new ZSExpRangeParameter (STR16 ("T"), 0, nullptr, 1, 1e-9, 1.0, 1e-9));
	tiny->setPrecision (12);
	EXPECT_EQ (text (*tiny, 0.0), "0.000000001000");
}

TEST (ZSExpRangeParameter, ReadsMinAndMaxOnEveryCall)
{
	auto p = delay ();
	p->setMin (20.0);
	p->setMax (20.0 * 50.0);
	EXPECT_EQ (p->toPlain (0.0), 20.0);
	// The new ends take effect at once: halfway is now 20 * sqrt(50).
	EXPECT_NEAR (p->toPlain (0.5), 141.42135623731, 1e-9);
}

TEST (ZSExpRangeParameter, TypedTextIsClampedToTheRange)
{
	auto p = delay ();
	// toNormalized alone would give about -0.177 for 20, so the limits are applied when text is
	// read: 20 becomes 0 and 4000 becomes 1.
	struct Case
	{
		const char16_t* typed;
		ParamValue expected;
	} cases[] = {{u"20", 0.0}, {u"4000", 1.0}, {u"350", 0.554458319227633}, {u"40", 0.0}};
	for (const Case& c : cases)
	{
		ParamValue n = -1.0;
		ASSERT_TRUE (p->fromString (reinterpret_cast<const TChar*> (c.typed), n));
		EXPECT_NEAR (n, c.expected, 1e-12);
	}
	ParamValue n = 0.25;
	EXPECT_FALSE (p->fromString (STR16 ("fast"), n));
}
