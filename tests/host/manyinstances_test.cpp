// Many processors from one factory, each processing on its own thread at once.
// Against a processor whose process leaves its output silent this proves little.
#include "host/plugininstance.h"
#include "host/renderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace Tovrine::Host;

// One instance renders a reference alone, then 32 instances of the same module render the same
// input at once. State shared between instances would show as a difference from the reference.
TEST (ManyInstances, ThirtyTwoThreadsGiveTheOutputOfOne)
{
	PluginModule module (TOVRINE_BUNDLE);
	HostContext host;
	const AudioBuffer input = testSignal (0.5, 48000.0);

	// Returns a copy of the changes that setParameter queued, so that the single instance and the
	// 32 threaded ones start from equal settings.
	auto changes = [] (PluginInstance& instance) {
		instance.setParameter (instance.parameterId ("Delay"), instance.valueFromText (1, "90"));
		instance.setParameter (instance.parameterId ("Rate"), instance.valueFromText (4, "1.7"));
		return instance.pendingChanges;
	};

	AudioBuffer reference;
	{
		PluginInstance single (module, &host);
		Renderer renderer (single.processor (), single.component (), input.sampleRate, 256);
		reference = renderer.process (input, changes (single));
	}

	constexpr int kInstances = 32;
	std::vector<std::unique_ptr<PluginInstance>> instances;
	std::vector<std::unique_ptr<Renderer>> renderers;
	for (int i = 0; i < kInstances; ++i)
	{
		instances.push_back (std::make_unique<PluginInstance> (module, &host));
		renderers.push_back (std::make_unique<Renderer> (instances.back ()->processor (),
		                                                 instances.back ()->component (), input.sampleRate, 256));
	}

	// Sized before the threads start: each thread assigns its own element and the vector never
	// reallocates under them.
	std::vector<AudioBuffer> outputs (kInstances);
	std::vector<std::thread> threads;
	std::atomic<int> ready {0}; // all threads start processing together
	for (int i = 0; i < kInstances; ++i)
	{
		const auto pending = changes (*instances[static_cast<size_t> (i)]);
		// i and pending are captured by value because both end with this loop pass, while the
		// thread may still be waiting.
		threads.emplace_back ([&, i, pending] {
			++ready;
			while (ready.load () < kInstances)
				std::this_thread::yield ();
			outputs[static_cast<size_t> (i)] = renderers[static_cast<size_t> (i)]->process (input, pending);
		});
	}
	for (std::thread& t : threads)
		t.join ();
	// The renderers were built on processors of the instances, so they go first.
	renderers.clear ();
	instances.clear ();

	for (int i = 0; i < kInstances; ++i)
	{
		// Samples are compared for equality, without a tolerance.
		EXPECT_EQ (outputs[static_cast<size_t> (i)].channels[0], reference.channels[0]) << "instance " << i;
		EXPECT_EQ (outputs[static_cast<size_t> (i)].channels[1], reference.channels[1]) << "instance " << i;
	}
}
