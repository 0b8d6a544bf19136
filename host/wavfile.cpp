/*
 * Moves audio between sound files and the two-channel AudioBuffer through libsndfile. Both
 * directions pass through one interleaved vector, and the unique_ptr closes the file on each way
 * out, a throw included.
 */
#include "host/wavfile.h"

#include <sndfile.h>

#include <cmath>
#include <memory>

namespace Tovrine {
namespace Host {

namespace {

using SoundFile = std::unique_ptr<SNDFILE, int (*) (SNDFILE*)>;

} // namespace

AudioBuffer readWav (const std::string& path)
{
	SF_INFO info {};
	SoundFile file (sf_open (path.c_str (), SFM_READ, &info), sf_close);
	// With no handle to ask, sf_strerror takes a null pointer and reports why the open failed.
	if (!file)
		throw HostError ("cannot read '" + path + "': " + sf_strerror (nullptr));
	if (info.channels < 1 || info.channels > 2)
		throw HostError ("'" + path + "' has " + std::to_string (info.channels) +
		                 " channels; the host takes mono or stereo files");
	if (!(info.samplerate > 0))
		throw HostError ("'" + path + "' has no sample rate");

	std::vector<float> interleaved (static_cast<size_t> (info.frames) * static_cast<size_t> (info.channels));
	// The count is in frames, not single samples, so a stereo file fills twice as many floats.
	const sf_count_t got = sf_readf_float (file.get (), interleaved.data (), info.frames);
	if (got != info.frames)
		throw HostError ("cannot read all of '" + path + "': " + sf_strerror (file.get ()));

	AudioBuffer audio;
	audio.sampleRate = info.samplerate;
	const auto frames = static_cast<size_t> (info.frames);
	const auto stride = static_cast<size_t> (info.channels);
	for (int c = 0; c < 2; ++c)
	{
		audio.channels[c].resize (frames);
		// Frame 3 of a stereo file has its right sample at 3 * 2 + 1 = 7; in a mono file both
		// channels take index 3.
		const size_t source = stride == 1 ? 0 : static_cast<size_t> (c);
		for (size_t i = 0; i < frames; ++i)
			audio.channels[c][i] = interleaved[i * stride + source];
	}
	return audio;
}

void writeWav (const std::string& path, const AudioBuffer& audio)
{
	SF_INFO info {};
	// SF_INFO holds a whole-number rate, so 44100.4 is stored as 44100.
	info.samplerate = static_cast<int> (std::lround (audio.sampleRate));
	info.channels = 2;
	info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
	SoundFile file (sf_open (path.c_str (), SFM_WRITE, &info), sf_close);
	if (!file)
		throw HostError ("cannot write '" + path + "': " + sf_strerror (nullptr));

	// Sized by the left channel; the right one must be at least as long.
	std::vector<float> interleaved (audio.frames () * 2);
	for (size_t i = 0; i < audio.frames (); ++i)
	{
		interleaved[2 * i] = audio.channels[0][i];
		interleaved[2 * i + 1] = audio.channels[1][i];
	}
	const auto frames = static_cast<sf_count_t> (audio.frames ());
	if (sf_writef_float (file.get (), interleaved.data (), frames) != frames)
		throw HostError ("cannot write all of '" + path + "': " + sf_strerror (file.get ()));
}

} // namespace Host
} // namespace Tovrine
