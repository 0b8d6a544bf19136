/*
 * Checks the conversions between attribute strings and typed values: points, doubles, integers and
 * colours, and the lists of standard values. The parsers return a bool and write their result
 * through a reference, so the tests look at both. Writing is checked apart from parsing, against
 * exact strings.
 */
#include "ui/uidescription/uiattributes.h"
#include "ui/uidescription/uiviewcreator.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

TEST (UIAttributesTest, NumbersAndPointsParseWholeOrNotAtAll)
{
	UIAttributes a;
	a.setAttribute ("p", "12, -3.5");
	a.setAttribute ("q", "12 -3.5");
	a.setAttribute ("d", " 2.25 ");
	a.setAttribute ("bad", "2.25x");
	a.setAttribute ("nan", "nan");
	a.setAttribute ("i", "42");
	a.setAttribute ("big", "99999999999");
	// Starts at a value that none of the strings hold, so a getter that returned true without
	// writing would be noticed.
	CPoint p (7, 7);
	EXPECT_TRUE (a.getPointAttribute ("p", p));
	EXPECT_EQ (p, CPoint (12, -3.5));
	EXPECT_FALSE (a.getPointAttribute ("q", p));
	EXPECT_FALSE (a.getPointAttribute ("missing", p));
	// Neither the string without a comma nor the missing attribute has changed the point read
	// before them.
	EXPECT_EQ (p, CPoint (12, -3.5));
	double d = 0;
	EXPECT_TRUE (a.getDoubleAttribute ("d", d));
	EXPECT_EQ (d, 2.25);
	// Blanks around a number are accepted, as in " 2.25 ", but a trailing letter refuses the whole
	// string, and so does "nan" although it names a floating point value.
	EXPECT_FALSE (a.getDoubleAttribute ("bad", d));
	EXPECT_FALSE (a.getDoubleAttribute ("nan", d));
	int32 i = 0;
	EXPECT_TRUE (a.getIntegerAttribute ("i", i));
	EXPECT_EQ (i, 42);
	// 99999999999 is above 2147483647, the largest int32, and is refused rather than wrapped or
	// clamped. A fraction is refused too, not cut down to 2.
	EXPECT_FALSE (a.getIntegerAttribute ("big", i));
	EXPECT_FALSE (a.getIntegerAttribute ("d", i));
}

TEST (UIAttributesTest, WritesPointsAndNumbers)
{
	EXPECT_EQ (UIAttributes::pointToString (CPoint (0, 2.5)), "0, 2.5");
	// With 6 as the precision, 10.0 comes out without a decimal point or trailing zeros, and a
	// third is cut to six decimals.
	EXPECT_EQ (UIAttributes::doubleToString (10.0, 6), "10");
	EXPECT_EQ (UIAttributes::doubleToString (1.0 / 3.0, 6), "0.333333");
}

TEST (UIViewCreatorTest, ColoursAndStandardLists)
{
	CColor c;
	// Six digits leave the alpha at 0xff; eight digits give it last. Either letter case is read,
	// but lower case is written, so "#a0B0c080" comes back as "#a0b0c080".
	EXPECT_TRUE (UIViewCreator::stringToColor ("#102030", c));
	EXPECT_EQ (c, CColor (0x10, 0x20, 0x30, 0xff));
	EXPECT_TRUE (UIViewCreator::stringToColor ("#a0B0c080", c));
	EXPECT_EQ (c, CColor (0xa0, 0xb0, 0xc0, 0x80));
	EXPECT_EQ (UIViewCreator::colorToString (c), "#a0b0c080");
	// In turn: no leading #, five digits, a character that is not a hex digit, and no digits at
	// all.
	for (const char* bad : {"102030", "#10203", "#1020304g", "#"})
		EXPECT_FALSE (UIViewCreator::stringToColor (bad, c)) << bad;

	ConstStringPtrList values;
	EXPECT_TRUE (UIViewCreator::getStandardAttributeListValues ("orientation", values));
	ASSERT_EQ (values.size (), 2u);
	EXPECT_EQ (*values.front (), "horizontal");
	EXPECT_EQ (*values.back (), "vertical");
	// The slider's "mode" is a list attribute as well, but its values are not among the standard
	// lists.
	EXPECT_FALSE (UIViewCreator::getStandardAttributeListValues ("mode", values));
}
