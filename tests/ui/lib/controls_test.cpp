/*
 * Drives sliders, knobs, switches, a button and a label with hand-made mouse and key events and
 * checks values, geometry and the events listeners get. Most controls stand alone and take their
 * events directly. The knob and the label sit in a CFrame, because one asks the frame for the knob
 * mode and the other marks its redraw area there. Presses, moves and releases have to come in that
 * order, since a drag lives from the press to the release.
 */
#include "tests/ui/uitestsupport.h"

#include "ui/lib/cframe.h"
#include "ui/lib/controls/canimknob.h"
#include "ui/lib/controls/cknob.h"
#include "ui/lib/controls/conoffbutton.h"
#include "ui/lib/controls/cslider.h"
#include "ui/lib/controls/cswitch.h"
#include "ui/lib/controls/ctextlabel.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using Tovrine::Test::RecordingControlListener;

TEST (CSliderTest, HandleGeometryFollowsStyleOffsetAndSize)
{
	RecordingControlListener listener;
	auto s = makeOwned<CHorizontalSlider> (CRect (10, 20, 210, 40), &listener, 1, nullptr, nullptr, CPoint (5, 2));
	s->setHandleSize (CPoint (20, 16));
	// The travel is the width less the handle and less the offset on both sides: 200 - 20 - 2 * 5
	// = 170. The handle's left edge therefore runs from 10 + 5 = 15 to 15 + 170 = 185.
	EXPECT_EQ (s->getHandleRange (), 200 - 20 - 10);
	EXPECT_EQ (s->calculateHandleRect (0.f), CRect (15, 22, 35, 38));
	EXPECT_EQ (s->calculateHandleRect (1.f), CRect (185, 22, 205, 38));
	s->setViewSize (CRect (10, 20, 110, 40));
	// The travel must be worked out again after a resize, not kept from the first size.
	EXPECT_EQ (s->getHandleRange (), 100 - 20 - 10);

	auto v = makeOwned<CVerticalSlider> (CRect (0, 0, 20, 100), &listener, 2, nullptr, nullptr);
	v->setHandleSize (CPoint (20, 10));
	EXPECT_EQ (v->getStyle (), CSliderBase::kVertical | CSliderBase::kBottom);
	// the bottom end is the minimum
	EXPECT_EQ (v->calculateHandleRect (0.f), CRect (0, 90, 20, 100));
	EXPECT_EQ (v->calculateHandleRect (1.f), CRect (0, 0, 20, 10));
	EXPECT_EQ (v->getSliderMode (), CSliderBase::kUseGlobal);
	EXPECT_EQ (v->getEffectiveSliderMode (), CSliderBase::kZSFreeClick);
}

TEST (CSliderTest, KeysStepByTheWheelIncrementAndEscapeCancelsTheDrag)
{
	RecordingControlListener listener;
	auto s = makeOwned<CHorizontalSlider> (CRect (0, 0, 110, 20), &listener, 1, nullptr, nullptr);
	s->setHandleSize (CPoint (10, 20));
	s->setValue (0.5f);
	VstKeyCode up {0, VKEY_RIGHT, 0};
	EXPECT_EQ (s->onKeyDown (up), 1);
	// A key step is 0.1 here, and Shift makes it a tenth of that, so the value goes 0.5, 0.6,
	// 0.59.
	EXPECT_FLOAT_EQ (s->getValue (), 0.6f);
	VstKeyCode fineDown {0, VKEY_LEFT, MODIFIER_SHIFT};
	s->onKeyDown (fineDown);
	EXPECT_FLOAT_EQ (s->getValue (), 0.59f);
	// Drops the events of the key steps, so that front and back below belong to the drag alone.
	listener.events.clear ();

	CPoint p (80, 10);
	s->onMouseDown (p, kLButton);
	CPoint q (20, 10);
	s->onMouseMoved (q, kLButton);
	EXPECT_NE (s->getValue (), 0.59f);
	VstKeyCode escape {0, VKEY_ESCAPE, 0};
	EXPECT_EQ (s->onKeyDown (escape), 1);
	EXPECT_FALSE (s->isEditing ());
	// Escape puts back the value from before the press, not the one the press or the move had set.
	EXPECT_FLOAT_EQ (s->getValue (), 0.59f);
	EXPECT_EQ (listener.events.front (), "begin");
	EXPECT_EQ (listener.events.back (), "end");
	// With no edit left to cancel, the key is reported as unused.
	EXPECT_EQ (s->onKeyDown (escape), -1);
}

TEST (CKnobTest, LinearDragFollowsTheFrameKnobModeAndAltSwapsIt)
{
	// Declared before the frame that points to it, so it is destroyed after the frame.
	struct Editor : VSTGUIEditorInterface
	{
		int32 mode {kLinearMode};
		int32 getKnobMode () const override { return mode; }
	} editor;
	auto frame = makeOwned<CFrame> (CRect (0, 0, 100, 100), &editor);
	auto knob = new CKnob (CRect (0, 0, 40, 40), nullptr, 1);
	// The frame takes over the knob's reference, so the test never releases it.
	frame->addView (knob);
	knob->setValue (0.5f);
	CPoint p (20, 20), up (20, 0);
	EXPECT_EQ (knob->onMouseDown (p, kLButton), kMouseEventHandled);
	knob->onMouseMoved (up, kLButton);
	knob->onMouseUp (up, kLButton);
	// 20 pixels of the 200-pixel linear range
	EXPECT_FLOAT_EQ (knob->getValue (), 0.6f);

	// with Alt the drag is circular: the value follows the pointer's turn, from top to left
	// a sixth of a turn, a third of the 270-degree range
	CPoint top (20, 0), left (0, 20);
	// Shift is held as well because Alt alone resets a control to its default instead of starting
	// a drag. The pointer turns 90 degrees back around the centre (20, 20), and 90 / 270 is a
	// third, so 0.6 falls to about 0.267.
	knob->onMouseDown (top, kLButton | kAlt | kShift);
	knob->onMouseMoved (left, kLButton | kAlt | kShift);
	knob->onMouseUp (left, kLButton);
	EXPECT_NEAR (knob->getValue (), 0.6f - 1.f / 3.f, 1e-5);

	CPoint right (40, 20);
	EXPECT_EQ (knob->onMouseDown (right, kRButton), kMouseEventNotHandled);
}

TEST (CSwitchTest, PicksThePositionUnderThePointer)
{
	RecordingControlListener listener;
	auto sw = makeOwned<CHorizontalSwitch> (CRect (0, 0, 90, 20), &listener, 1, nullptr);
	sw->setNumSubPixmaps (3);
	CPoint p (45, 10), q (89, 10);
	// Three positions share 90 pixels: x = 45 falls in the second cell, giving 1 / 2, and x = 89
	// in the third, giving 1.
	sw->onMouseDown (p, kLButton);
	EXPECT_FLOAT_EQ (sw->getValue (), 0.5f);
	sw->onMouseMoved (q, kLButton);
	sw->onMouseUp (q, kLButton);
	EXPECT_FLOAT_EQ (sw->getValue (), 1.f);
	const std::vector<std::string> expected {"begin", "value 0.500000", "value 1.000000", "end"};
	EXPECT_EQ (listener.events, expected);
}

TEST (CSwitchTest, APointerFarOffATinySwitchPicksTheNearestEnd)
{
	// a pointer thousands of cells away, more than an int holds
	auto sw = makeOwned<CVerticalSwitch> (CRect (0, 0, 20, 1e-6), nullptr, 1, nullptr);
	sw->setNumSubPixmaps (3);
	sw->setValue (0.5f);
	CPoint down (5, 0), below (5, 30000), above (5, -30000);
	sw->onMouseDown (down, kLButton);
	sw->onMouseMoved (below, kLButton);
	EXPECT_FLOAT_EQ (sw->getValue (), 1.f);
	sw->onMouseMoved (above, kLButton);
	EXPECT_FLOAT_EQ (sw->getValue (), 0.f);
	sw->onMouseUp (above, kLButton);
}

TEST (COnOffButtonTest, ClickTogglesInOneEdit)
{
	RecordingControlListener listener;
	auto b = makeOwned<COnOffButton> (CRect (0, 0, 20, 20), &listener, 1);
	CPoint p (5, 5);
	// The whole edit happens within the press, and the result tells the caller to expect no drag.
	EXPECT_EQ (b->onMouseDown (p, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_EQ (b->getValue (), 1.f);
	b->onMouseDown (p, kLButton);
	EXPECT_EQ (b->getValue (), 0.f);
	EXPECT_EQ (b->onMouseDown (p, kRButton), kMouseEventNotHandled);
	// Two left clicks with a begin, a value and an end each. The right button adds nothing.
	EXPECT_EQ (listener.events.size (), 6u);
}

TEST (CTextLabelTest, SetTextRedrawsOnlyOnChange)
{
	auto frame = makeOwned<CFrame> (CRect (0, 0, 100, 100), nullptr);
	auto label = new CTextLabel (CRect (10, 10, 60, 30), "Level");
	frame->addView (label);
	// Forgets what adding the label marked, so the checks see only the effect of setText.
	frame->clearDirtyRect ();
	label->setText ("Level");
	EXPECT_TRUE (frame->getDirtyRect ().isEmpty ());
	label->setText ("Mix");
	EXPECT_EQ (frame->getDirtyRect (), CRect (10, 10, 60, 30));
	EXPECT_EQ (label->getText (), "Mix");
}
