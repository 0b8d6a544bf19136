/*
 * Collects one audio block's parameter changes in storage sized at construction. A writer asks
 * addParameterData for a parameter's queue and adds points to it, and a reader walks queues and
 * points by index. Both levels refuse a new entry when full instead of growing. clear () only
 * zeroes the count of used queues, so old points stay in a queue until addParameterData hands it
 * out again and resets it.
 */
#include "host/parameterchanges.h"

#include <algorithm>

namespace Tovrine {
namespace Host {

namespace {

template <typename I>
tresult answer (I* self, const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, I::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = self;
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

} // namespace

ParamValueQueue::ParamValueQueue (int32 capacity) : capacity (static_cast<size_t> (std::max (capacity, 1)))
{
	points.reserve (this->capacity);
}

void ParamValueQueue::reset (ParamID newId)
{
	id = newId;
	// Clearing the vector keeps its reserved memory, so refilling the queue needs no allocation.
	points.clear ();
}

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
	if (index < 0 || index >= getPointCount ())
		return kResultFalse;
	sampleOffset = points[static_cast<size_t> (index)].offset;
	value = points[static_cast<size_t> (index)].value;
	return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, ParamValue value, int32& index)
{
	// Finds the first point not before sampleOffset. With points at 0, 32 and 64, adding at 32
	// replaces the value at index 1, while adding at 40 inserts at index 2 and moves 64 to index
	// 3. The match is tested before the capacity, so a full queue still takes a new value for an
	// offset it holds.
	auto it = std::lower_bound (points.begin (), points.end (), sampleOffset,
	                            [] (const Point& p, int32 offset) { return p.offset < offset; });
	if (it != points.end () && it->offset == sampleOffset)
		it->value = value;
	else if (points.size () == capacity)
		return kResultFalse;
	else
		it = points.insert (it, {sampleOffset, value});
	index = static_cast<int32> (it - points.begin ());
	return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::queryInterface (const TUID iid, void** obj)
{
	return answer<IParamValueQueue> (this, iid, obj);
}

ParameterChanges::ParameterChanges (int32 capacity) : queues (static_cast<size_t> (std::max (capacity, 1))) {}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
	if (index < 0 || index >= used)
		return nullptr;
	return &queues[static_cast<size_t> (index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id, int32& index)
{
	for (int32 i = 0; i < used; ++i)
	{
		if (queues[static_cast<size_t> (i)].getParameterId () == id)
		{
			index = i;
			return &queues[static_cast<size_t> (i)];
		}
	}
	if (used == static_cast<int32> (queues.size ()))
		return nullptr;
	index = used++;
	queues[static_cast<size_t> (index)].reset (id);
	return &queues[static_cast<size_t> (index)];
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID iid, void** obj)
{
	return answer<IParameterChanges> (this, iid, obj);
}

} // namespace Host
} // namespace Tovrine
