#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/gui/iplugview.h"

namespace VSTGUI {

// offered by the editor's IPlugView: draws the editor offscreen, without a window, and writes
// it as PNG. A host reaches it through queryInterface, so it works across the module boundary
// and the host needs nothing of the UI layer but this header.
class IEditorSnapshot : public Steinberg::FUnknown
{
public:
	// kResultOk when the file was written
	virtual Steinberg::tresult PLUGIN_API writeSnapshot (const char* pngPathUtf8) = 0;

	inline static const Steinberg::FUID iid {0x7A53C0DE, 0x1F2E4D3C, 0x8B5A6978, 0x0C1D2E3F};
};

// kResultOk when view offers the snapshot and the file was written
inline Steinberg::tresult writeEditorSnapshot (Steinberg::IPlugView* view, const char* pngPathUtf8)
{
	if (!view || !pngPathUtf8)
		return Steinberg::kInvalidArgument;
	Steinberg::FUnknownPtr<IEditorSnapshot> snapshot (view);
	return snapshot ? snapshot->writeSnapshot (pngPathUtf8) : Steinberg::kNoInterface;
}

} // namespace VSTGUI
