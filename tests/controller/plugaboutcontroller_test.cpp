/*
 * Tests the About controller by itself, with a fake owner in place of the plug-in's controller.
 * Views are handed to it through verifyView, which passes them back and takes note of a text label
 * and an on/off button; changes of the button then fill or empty the label. The order of the two
 * matters, since the line is written on a change or when a button that is already on arrives after
 * its label. The controller takes no counted references to the views and leaves its owner's list
 * when deleted.
 */
#include "controller/plugaboutcontroller.h"

#include "ui/lib/cviewcontainer.h"
#include "ui/uidescription/uiattributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Steinberg::Vst;
using namespace VSTGUI;

namespace {

// the owner's side of the About controller's life: the list it takes itself out of
struct FakeOwner
{
	using About = PlugAboutController<FakeOwner>;
	void removeAboutController (About* about)
	{
		auto it = std::find (live.begin (), live.end (), about);
		if (it != live.end ())
			live.erase (it);
	}
	About* make (bool audioUnit = false)
	{
		// The list holds plain pointers and doesn't own them: a test or a view deletes the
		// controller.
		live.push_back (new About (this, audioUnit));
		return live.back ();
	}
	std::vector<About*> live;
};

std::string aboutLine (const char* format)
{
	return std::string ("3.1.0, ") + format + " " + architectureText () + "  ";
}

const UIAttributes noAttributes;

CView* verify (IController* about, CView* view) { return about->verifyView (view, noAttributes, nullptr); }

// setValue alone doesn't tell the listener; valueChanged does, as a click would.
void press (COnOffButton& button, float value)
{
	button.setValue (value);
	button.valueChanged ();
}

struct AboutTest : ::testing::Test
{
	// Fails a test that leaves a controller alive.
	void TearDown () override { EXPECT_TRUE (owner.live.empty ()); }

	FakeOwner owner;
	SharedPointer<CTextLabel> label = makeOwned<CTextLabel> (CRect (0, 0, 300, 20), "old text");
	SharedPointer<COnOffButton> button = makeOwned<COnOffButton> (CRect (0, 0, 20, 20));
};

} // namespace

TEST_F (AboutTest, LabelFirstShowsTheLineWhileTheButtonIsOn)
{
	auto about = owner.make ();
	EXPECT_EQ (verify (about, label), label.get ());
	// The label had "old text"; being taken up empties it even before there is a button.
	EXPECT_EQ (label->getText (), "");
	EXPECT_EQ (verify (about, button), button.get ());
	EXPECT_EQ (label->getText (), "");

	press (*button, 1.f);
	EXPECT_EQ (label->getText ().getString (), aboutLine ("VST3"));
	press (*button, 0.f);
	EXPECT_EQ (label->getText (), "");
	// the test is against 0, not the minimum; not a number counts as off
	press (*button, 0.5f);
	EXPECT_EQ (label->getText ().getString (), aboutLine ("VST3"));
	button->setMin (-1.f);
	press (*button, NAN);
	EXPECT_EQ (label->getText (), "");
	delete about;
}

TEST_F (AboutTest, ButtonOnFromTheStartShowsTheLineAtOnce)
{
	auto about = owner.make (true);
	button->setValue (1.f);
	verify (about, label);
	verify (about, button);
	EXPECT_EQ (label->getText ().getString (), aboutLine ("AU"));
	// The two closing spaces belong to the line and must not be trimmed.
	EXPECT_EQ (label->getText ().getString ().substr (label->getText ().length () - 2), "  ");
	delete about;
}

TEST_F (AboutTest, ButtonBeforeTheLabelShowsNothingUntilTheNextChange)
{
	auto about = owner.make ();
	button->setValue (1.f);
	// The button is on, but there is no label yet to write to, and the label's arrival only
	// empties it.
	verify (about, button);
	verify (about, label);
	EXPECT_EQ (label->getText (), "");
	press (*button, 1.f);
	EXPECT_EQ (label->getText ().getString (), aboutLine ("VST3"));
	delete about;
}

TEST_F (AboutTest, OnlyTheHeldButtonAndTheLastLabelCount)
{
	auto about = owner.make ();
	auto secondLabel = makeOwned<CTextLabel> (CRect (0, 0, 300, 20), "second");
	auto otherButton = makeOwned<COnOffButton> (CRect (0, 0, 20, 20));
	verify (about, label);
	verify (about, secondLabel);
	EXPECT_EQ (label->getText (), "");
	EXPECT_EQ (secondLabel->getText (), "");
	// The second button of the two takes the place of the first, just as the second label did.
	verify (about, otherButton);
	verify (about, button);
	press (*button, 1.f);
	EXPECT_EQ (label->getText (), "");
	EXPECT_EQ (secondLabel->getText ().getString (), aboutLine ("VST3"));

	// the replaced button still reports, and is ignored
	press (*otherButton, 0.f);
	// A null control isn't the held button either, so it changes nothing.
	about->valueChanged (nullptr);
	EXPECT_EQ (secondLabel->getText ().getString (), aboutLine ("VST3"));

	// any other view passes through untouched
	auto plain = makeOwned<CView> (CRect (0, 0, 5, 5));
	EXPECT_EQ (verify (about, plain), plain.get ());
	EXPECT_EQ (verify (about, nullptr), nullptr);
	delete about;
}

TEST_F (AboutTest, ALabelDeletedFirstIsLetGo)
{
	auto about = owner.make ();
	verify (about, label);
	verify (about, button);
	// This was the last reference, so the label is deleted. The presses below would write to freed
	// memory if the controller still kept its pointer.
	label = nullptr;
	press (*button, 1.f);
	press (*button, 0.f);
	delete about;
}

TEST_F (AboutTest, DestructionLetsGoWithoutDeletingAndLeavesTheOwnersList)
{
	auto first = owner.make ();
	auto second = owner.make ();
	auto third = owner.make ();
	verify (second, label);
	verify (second, button);
	// Counted while the controller knows both views, so equal counts afterwards show that its
	// destructor drops no reference it didn't own.
	const auto labelRefs = label->getNbReference (), buttonRefs = button->getNbReference ();
	// The middle one goes, which shows that the others stay in the list and in order.
	delete second;
	EXPECT_EQ (owner.live, (std::vector<FakeOwner::About*> {first, third}));
	EXPECT_EQ (label->getNbReference (), labelRefs);
	EXPECT_EQ (button->getNbReference (), buttonRefs);
	// nothing reaches the deleted controller any more
	label->setText ("kept");
	press (*button, 1.f);
	EXPECT_EQ (label->getText (), "kept");
	delete first;
	delete third;
}

TEST_F (AboutTest, TheAboutViewDeletesItsChildrenFirstThenTheController)
{
	auto about = owner.make ();
	auto aboutView = makeOwned<CViewContainer> (CRect (0, 0, 300, 40));
	auto* viewButton = new COnOffButton (CRect (0, 0, 20, 20));
	auto* viewLabel = new CTextLabel (CRect (30, 0, 300, 20));
	// The container takes over the reference each new view starts with, so the test doesn't
	// release them.
	aboutView->addView (viewButton);
	aboutView->addView (viewLabel);
	verify (about, viewButton);
	verify (about, viewLabel);
	verify (about, aboutView);
	IController* controller = about;
	// The attribute hands the controller to the view, which deletes it at its own end; the test
	// must not delete it too.
	aboutView->setAttribute (kCViewControllerAttribute, controller);
	press (*viewButton, 1.f);
	EXPECT_EQ (viewLabel->getText ().getString (), aboutLine ("VST3"));
	// The last reference to the view goes: the children are deleted while the controller still
	// lives, then the controller leaves the owner's list.
	aboutView = nullptr;
	EXPECT_TRUE (owner.live.empty ());
}
