/*
 * Keeps a list of class descriptions with their create functions and answers the host from it, by
 * index for descriptions and by class id for new objects. registerClass appends to the list, and
 * the index readers go through entryAt, so a class's index is its place in the order of
 * registration. The factory counts its own references from one and deletes itself at zero; its
 * destructor then clears the global pointer if that still names this factory.
 */
#include "sdk/pluginfactory.h"

#include <cstring>

Steinberg::IPluginFactory* gPluginFactory = nullptr;

namespace Steinberg {

CPluginFactory::CPluginFactory (const PFactoryInfo& info) : factoryInfo (info) {}

CPluginFactory::~CPluginFactory ()
{
	// Another factory may be the global one by now, and its pointer must stay.
	if (gPluginFactory == this)
		gPluginFactory = nullptr;
}

bool CPluginFactory::registerClass (const PClassInfo2* info, CreateFunction createFunc, void* context)
{
	// Refusing a known id keeps ids unique, so createInstance can stop at the first match.
	if (!info || !createFunc || isClassRegistered (FUID::fromTUID (info->cid)))
		return false;
	classes.push_back ({*info, createFunc, context});
	return true;
}

bool CPluginFactory::isClassRegistered (const FUID& cid) const
{
	for (const ClassEntry& entry : classes)
		if (FUID::fromTUID (entry.info.cid) == cid)
			return true;
	return false;
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt (int32 index) const
{
	if (index < 0 || index >= static_cast<int32> (classes.size ()))
		return nullptr;
	// The pointer leads into the vector, so it holds only until the next registration.
	return &classes[static_cast<size_t> (index)];
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo (PFactoryInfo* info)
{
	if (!info)
		return kInvalidArgument;
	*info = factoryInfo;
	return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses () { return static_cast<int32> (classes.size ()); }

tresult PLUGIN_API CPluginFactory::getClassInfo (int32 index, PClassInfo* info)
{
	const ClassEntry* entry = entryAt (index);
	if (!entry || !info)
		return kInvalidArgument;
	std::memcpy (info->cid, entry->info.cid, sizeof (TUID));
	info->cardinality = entry->info.cardinality;
	strncpy8 (info->category, entry->info.category, PClassInfo::kCategorySize);
	strncpy8 (info->name, entry->info.name, PClassInfo::kNameSize);
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2 (int32 index, PClassInfo2* info)
{
	const ClassEntry* entry = entryAt (index);
	if (!entry || !info)
		return kInvalidArgument;
	*info = entry->info;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode (int32 index, PClassInfoW* info)
{
	const ClassEntry* entry = entryAt (index);
	if (!entry || !info)
		return kInvalidArgument;
	info->fromAscii (entry->info);
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance (FIDString cid, FIDString iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	if (!cid || !iid)
		return kNoInterface;
	for (const ClassEntry& entry : classes)
	{
		if (std::memcmp (entry.info.cid, cid, sizeof (TUID)) != 0)
			continue;
		FUnknown* instance = entry.createFunc (entry.context);
		if (!instance)
			break;
		const tresult result = instance->queryInterface (iid, obj);
		// Released after a failed query as well, when nobody else has taken a reference to the new
		// object.
		instance->release ();
		// A success that brings no pointer is treated as a missing interface.
		if (result == kResultOk && *obj)
			return kResultOk;
		*obj = nullptr;
		break;
	}
	return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext (FUnknown* /*context*/) { return kNotImplemented; }

tresult PLUGIN_API CPluginFactory::queryInterface (const TUID iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IPluginFactory::iid) ||
	    FUnknownPrivate::iidEqual (iid, IPluginFactory2::iid) ||
	    FUnknownPrivate::iidEqual (iid, IPluginFactory3::iid))
	{
		addRef ();
		*obj = static_cast<IPluginFactory3*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef () { return ++refCount; }

uint32 PLUGIN_API CPluginFactory::release ()
{
	// The result of the decrement is kept, because the member can't be read once the object is
	// deleted.
	const uint32 count = --refCount;
	if (count == 0)
		delete this;
	return count;
}

} // namespace Steinberg
