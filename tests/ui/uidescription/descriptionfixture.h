/*
 * Gives the description tests a temporary folder, the bitmaps in it and controllers that record
 * what the builder asks of them. A test passes its XML to load, which writes it beside the bitmaps
 * and parses it, then builds a template with a recording controller and compares the recorded
 * views. The folder lives from SetUp to TearDown.
 */
#pragma once

#include "ui/lib/icontroller.h"
#include "ui/uidescription/uidescription.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tovrine {
namespace Test {

struct RecordingSubController : VSTGUI::IController
{
	// The count is shared by the whole test process, so it returns to 0 only when every instance
	// has been destroyed.
	explicit RecordingSubController (std::string name) : name (std::move (name)) { ++alive; }
	~RecordingSubController () override { --alive; }
	void valueChanged (VSTGUI::CControl*) override {}
	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes&,
	                           const VSTGUI::IUIDescription*) override
	{
		verified.push_back (view);
		return view;
	}

	std::string name;
	std::vector<VSTGUI::CView*> verified;
	static inline int alive = 0;
};

// the top controller of a description being built: makes every sub-controller asked for
struct RecordingController : VSTGUI::IController
{
	void valueChanged (VSTGUI::CControl*) override {}
	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes&,
	                           const VSTGUI::IUIDescription*) override
	{
		verified.push_back (view);
		return onVerify ? onVerify (view) : view;
	}
	VSTGUI::IController* createSubController (VSTGUI::UTF8StringPtr name, const VSTGUI::IUIDescription*) override
	{
		auto sub = new RecordingSubController (name);
		// Kept as a plain pointer for inspection and never deleted here, so it must not be used
		// once the built view has released the sub-controller.
		subControllers.push_back (sub);
		return sub;
	}

	std::vector<VSTGUI::CView*> verified;
	std::vector<RecordingSubController*> subControllers;
	std::function<VSTGUI::CView*(VSTGUI::CView*)> onVerify;
};

// a PNG of one colour
void writePng (const std::string& path, int width, int height);

// a folder of its own per test, with a 10 x 10 "handle.png" and a three-frame 20 x 60 "frames.png"
struct DescriptionFixture : ::testing::Test
{
	void SetUp () override
	{
		const auto* info = ::testing::UnitTest::GetInstance ()->current_test_info ();
		folder = ::testing::TempDir () + "uidesc-" + info->test_suite_name () + "-" + info->name ();
		std::filesystem::create_directories (folder);
		writePng (folder + "/handle.png", 10, 10);
		writePng (folder + "/frames.png", 20, 60);
	}
	void TearDown () override { std::filesystem::remove_all (folder); }

	std::unique_ptr<VSTGUI::UIDescription> load (const std::string& xml)
	{
		const std::string path = folder + "/test.uidesc";
		// The stream is a temporary, so the file is flushed and closed at the end of this
		// statement, before parse opens it.
		std::ofstream (path, std::ios::binary) << xml;
		auto description = std::make_unique<VSTGUI::UIDescription> (path);
		error.clear ();
		if (!description->parse ())
		{
			error = description->getError ();
			return nullptr;
		}
		return description;
	}

	std::string folder;
	std::string error;
};

} // namespace Test
} // namespace Tovrine
