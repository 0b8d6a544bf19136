#pragma once

#include "host/renderer.h"

#include <string>

namespace Tovrine {
namespace Host {

// Reads a mono (played on both channels) or stereo sound file; throws HostError.
AudioBuffer readWav (const std::string& path);
// Writes a stereo WAV of 32-bit floats, so that samples come back bit for bit.
void writeWav (const std::string& path, const AudioBuffer& audio);

} // namespace Host
} // namespace Tovrine
