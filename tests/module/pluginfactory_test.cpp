// The factory as a host sees it: through the exported entries of the built bundle.
#include "module/plugids.h"
#include "sdk/pluginfactory.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Keeps the built bundle loaded for the lifetime of the object. RTLD_NOW makes an unresolved
// function fail in dlopen and not at its first call. RTLD_LOCAL keeps the bundle's symbols out of
// the global scope, apart from the CPluginFactory and gPluginFactory that this test program uses
// directly.
struct Library
{
	void* handle = dlopen (TOVRINE_BUNDLE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
	~Library ()
	{
		if (handle)
			dlclose (handle);
	}
	// F is a function type such as bool (void*), so the result is a plain function pointer, or
	// null if the name is not exported.
	template <typename F>
	F* symbol (const char* name)
	{
		return reinterpret_cast<F*> (dlsym (handle, name));
	}
};

// Takes each test through the sequence of a host: load, ModuleEntry, GetPluginFactory, then
// release and ModuleExit. The library is a member, so it is unloaded when the fixture is
// destroyed, after TearDown has made the last calls into it.
struct FactoryTest : ::testing::Test
{
	Library library;
	IPluginFactory* (*getFactory) () = nullptr;
	IPluginFactory* factory = nullptr;

	void SetUp () override
	{
		ASSERT_NE (library.handle, nullptr) << dlerror ();
		auto entry = library.symbol<bool (void*)> ("ModuleEntry");
		ASSERT_NE (entry, nullptr);
		ASSERT_TRUE (entry (library.handle));
		getFactory = library.symbol<IPluginFactory*()> ("GetPluginFactory");
		ASSERT_NE (getFactory, nullptr);
		factory = getFactory ();
		ASSERT_NE (factory, nullptr);
	}
	// GoogleTest calls this even when SetUp stopped at a failed assertion, so factory may still be
	// null.
	void TearDown () override
	{
		if (factory)
		{
			// The fixture's own reference must be the last one: a test has to give back whatever
			// it took, or this check fails.
			EXPECT_EQ (factory->release (), 0u);
		}
		if (auto exit = library.symbol<bool ()> ("ModuleExit"))
		{
			EXPECT_TRUE (exit ());
		}
	}

	// The returned pointer carries a reference of its own, which the caller must release.
	template <typename I>
	I* query (FUnknown* object)
	{
		void* obj = nullptr;
		EXPECT_EQ (object->queryInterface (I::iid, &obj), kResultOk);
		return static_cast<I*> (obj);
	}
};

// Narrows each UTF-16 unit to one char, which keeps ASCII text only; that suffices for the names
// and versions compared here.
std::string str (const char16* s)
{
	std::string out;
	for (; *s; ++s)
		out += static_cast<char> (*s);
	return out;
}

} // namespace

// Looks up names that must stay hidden: the factory pointer, a mangled member function and a
// further entry name. The exported entries themselves are looked up by the fixture.
TEST_F (FactoryTest, ExportsOnlyTheThreeEntries)
{
	EXPECT_EQ (dlsym (library.handle, "gPluginFactory"), nullptr);
	EXPECT_EQ (dlsym (library.handle, "_ZN9Steinberg14CPluginFactory7releaseEv"), nullptr);
	EXPECT_EQ (dlsym (library.handle, "bundleEntry"), nullptr);
}

TEST_F (FactoryTest, SecondCallAddsAReferenceToTheSameFactory)
{
	IPluginFactory* second = getFactory ();
	EXPECT_EQ (second, factory);
	EXPECT_EQ (second->addRef (), 3u); // 1 + 1 from the second call + this one
	EXPECT_EQ (second->release (), 2u);
	// Leaves the one reference from SetUp for TearDown to release.
	EXPECT_EQ (second->release (), 1u);
}

TEST_F (FactoryTest, FactoryInfo)
{
	PFactoryInfo info;
	ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
	EXPECT_STREQ (info.vendor, "ZELMAR Soft");
	// Only the scheme is compared, so the rest of the address may change without touching this
	// test.
	EXPECT_EQ (std::strncmp (info.url, "https://", 8), 0);
	EXPECT_EQ (std::strncmp (info.email, "mailto:", 7), 0);
	EXPECT_EQ (info.flags, 16);
}

// Reads every class through the three generations of the info structure and compares them with one
// table. The table follows the factory's index order: the processor is 0, the controller 1.
TEST_F (FactoryTest, ClassInformation)
{
	struct Expected
	{
		const FUID* cid;
		const char* category;
		const char* name;
		uint32 classFlags;
		const char* subCategories;
	} expected[] = {
	    {&PlugProcessorUID, "Audio Module Class", "zs Tovrine", 1, "Fx|Modulation"},
	    {&PlugControllerUID, "Component Controller Class", "zs Tovrine Controller", 0, ""},
	};
	ASSERT_EQ (factory->countClasses (), 2);
	auto* factory2 = query<IPluginFactory2> (factory);
	auto* factory3 = query<IPluginFactory3> (factory);
	// Stops here if an interface is missing, as the loop calls through both pointers.
	ASSERT_TRUE (factory2 && factory3);
	for (int32 i = 0; i < 2; ++i)
	{
		const Expected& e = expected[i];
		PClassInfo2 info;
		ASSERT_EQ (factory2->getClassInfo2 (i, &info), kResultOk);
		EXPECT_EQ (FUID::fromTUID (info.cid), *e.cid);
		EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
		EXPECT_STREQ (info.category, e.category);
		EXPECT_STREQ (info.name, e.name);
		EXPECT_EQ (info.classFlags, e.classFlags);
		EXPECT_STREQ (info.subCategories, e.subCategories);
		EXPECT_STREQ (info.vendor, "");
		EXPECT_STREQ (info.version, "3.1.0.1");
		EXPECT_STREQ (info.sdkVersion, "VST 3.7.3");

		PClassInfo info1;
		ASSERT_EQ (factory->getClassInfo (i, &info1), kResultOk);
		EXPECT_EQ (FUID::fromTUID (info1.cid), *e.cid);
		EXPECT_STREQ (info1.name, e.name);

		PClassInfoW infoW;
		// The wide structure holds name and versions as UTF-16, hence str, but subCategories as
		// plain chars, which compare directly.
		ASSERT_EQ (factory3->getClassInfoUnicode (i, &infoW), kResultOk);
		EXPECT_EQ (str (infoW.name), e.name);
		EXPECT_EQ (str (infoW.sdkVersion), "VST 3.7.3");
		EXPECT_EQ (str (infoW.version), "3.1.0.1");
		EXPECT_STREQ (infoW.subCategories, e.subCategories);
	}
	PClassInfo2 info;
	// With two classes, 2 is the first index past the end.
	EXPECT_NE (factory2->getClassInfo2 (2, &info), kResultOk);
	EXPECT_NE (factory2->getClassInfo2 (-1, &info), kResultOk);
	// Gives back the references from query; otherwise the release in TearDown would not reach 0.
	factory2->release ();
	factory3->release ();
}

// Hosts may drop the factory and ask again without leaving the module, so the rebuilt one must
// have its classes registered anew.
TEST_F (FactoryTest, AfterTheLastReleaseANewFactoryIsBuilt)
{
	ASSERT_EQ (factory->release (), 0u);
	// The old pointer is dead after the release to 0. The member is overwritten at once, so
	// TearDown releases the new factory.
	factory = getFactory ();
	ASSERT_NE (factory, nullptr);
	EXPECT_EQ (factory->addRef (), 2u); // a fresh count
	factory->release ();
	// Two again: the classes are neither missing nor registered twice.
	ASSERT_EQ (factory->countClasses (), 2);
	PClassInfo info;
	ASSERT_EQ (factory->getClassInfo (0, &info), kResultOk);
	EXPECT_STREQ (info.name, "zs Tovrine");
	ASSERT_EQ (factory->getClassInfo (1, &info), kResultOk);
	EXPECT_STREQ (info.name, "zs Tovrine Controller");
	PFactoryInfo finfo;
	ASSERT_EQ (factory->getFactoryInfo (&finfo), kResultOk);
	EXPECT_STREQ (finfo.vendor, "ZELMAR Soft");
}

// Creates both classes by id, then covers two failures: an id that is not registered, and a class
// that lacks the interface asked for.
TEST_F (FactoryTest, CreateInstance)
{
	TUID processorCid, controllerCid, otherCid;
	PlugProcessorUID.toTUID (processorCid);
	PlugControllerUID.toTUID (controllerCid);
	FUID (1, 2, 3, 4).toTUID (otherCid);

	void* obj = nullptr;
	ASSERT_EQ (factory->createInstance (processorCid, IComponent::iid, &obj), kResultOk);
	auto* component = static_cast<IComponent*> (obj);
	TUID named;
	ASSERT_EQ (component->getControllerClassId (named), kResultOk);
	PClassInfo controllerInfo;
	ASSERT_EQ (factory->getClassInfo (1, &controllerInfo), kResultOk);
	// A host finds the controller by the id that the component names, so it must match the id
	// under which the factory lists the controller.
	EXPECT_EQ (std::memcmp (named, controllerInfo.cid, sizeof (TUID)), 0);
	EXPECT_EQ (component->release (), 0u); // the host held the only reference

	obj = nullptr;
	ASSERT_EQ (factory->createInstance (controllerCid, IEditController::iid, &obj), kResultOk);
	EXPECT_EQ (static_cast<IEditController*> (obj)->release (), 0u);

	// A marker that is not null, so that the null check below proves the factory cleared the
	// pointer. It is never dereferenced.
	obj = reinterpret_cast<void*> (1);
	EXPECT_EQ (factory->createInstance (otherCid, IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);

	// a class without the interface: the new object goes at once (the leak check sees it)
	obj = reinterpret_cast<void*> (1);
	EXPECT_EQ (factory->createInstance (controllerCid, IAudioProcessor::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
}

// Works on the CPluginFactory linked into this program, without the bundle or the fixture.
TEST (CPluginFactory, RegistrationRulesAndFailingCreateFunctions)
{
	auto* factory = new CPluginFactory (PFactoryInfo ("v", "u", "e", PFactoryInfo::kUnicode));
	// Set by hand because no GetPluginFactory call is involved; the last check expects release to
	// reset it.
	gPluginFactory = factory;
	const PClassInfo2 failing (FUID (1, 2, 3, 4), PClassInfo::kManyInstances, "Cat", "Failing", 0, "", "", "1",
	                           "VST 3.7.3");
	EXPECT_TRUE (factory->registerClass (&failing, [] (void*) -> FUnknown* { return nullptr; }));
	// Refused because the class id is already registered; the null info after it is refused too,
	// so the count stays at 1.
	EXPECT_FALSE (factory->registerClass (&failing, [] (void*) -> FUnknown* { return nullptr; }));
	EXPECT_FALSE (factory->registerClass (nullptr, [] (void*) -> FUnknown* { return nullptr; }));
	EXPECT_EQ (factory->countClasses (), 1);

	TUID cid;
	FUID (1, 2, 3, 4).toTUID (cid);
	void* obj = reinterpret_cast<void*> (1);
	// The class is found, but its create function returns null, which must end as kNoInterface
	// with a cleared pointer.
	EXPECT_EQ (factory->createInstance (cid, IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
	EXPECT_EQ (factory->createInstance (nullptr, IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (factory->setHostContext (nullptr), kNotImplemented);

	// The factory starts with one reference and destroys itself when that goes, so there is no
	// delete.
	EXPECT_EQ (factory->release (), 0u);
	EXPECT_EQ (gPluginFactory, nullptr); // the pointer goes with its factory
}
