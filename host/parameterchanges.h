#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace Tovrine {
namespace Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// One parameter's points within a block, in ascending sample offsets.
// Storage is reserved up front: the audio thread never allocates.
class ParamValueQueue final : public IParamValueQueue
{
public:
	explicit ParamValueQueue (int32 capacity = 64);

	void reset (ParamID id);

	ParamID PLUGIN_API getParameterId () SMTG_OVERRIDE { return id; }
	int32 PLUGIN_API getPointCount () SMTG_OVERRIDE { return static_cast<int32> (points.size ()); }
	tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, ParamValue& value) SMTG_OVERRIDE;
	// keeps the order; a point at an offset already there replaces it
	tresult PLUGIN_API addPoint (int32 sampleOffset, ParamValue value, int32& index) SMTG_OVERRIDE;

	// owned by its ParameterChanges: no reference counting
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	struct Point
	{
		int32 offset;
		ParamValue value;
	};
	ParamID id = 0;
	size_t capacity;
	std::vector<Point> points;
};

// A block's changes: at most `capacity` parameters, each with its queue.
class ParameterChanges final : public IParameterChanges
{
public:
	explicit ParameterChanges (int32 capacity = 16);

	void clear () { used = 0; }

	int32 PLUGIN_API getParameterCount () SMTG_OVERRIDE { return used; }
	IParamValueQueue* PLUGIN_API getParameterData (int32 index) SMTG_OVERRIDE;
	IParamValueQueue* PLUGIN_API addParameterData (const ParamID& id, int32& index) SMTG_OVERRIDE;

	// lives on its owner's stack or in its owner: no reference counting
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	std::vector<ParamValueQueue> queues;
	int32 used = 0;
};

} // namespace Host
} // namespace Tovrine
