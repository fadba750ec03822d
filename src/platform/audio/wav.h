#pragma once
// WAV files: clips written out for listening, and read back (16-bit PCM or 32-bit float, mono or stereo).

#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.h"

namespace brimble {

// Writes 16-bit PCM, rounded and clipped to full scale. False, with `error` set, when the file cannot be
// written.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& error);
// nullptr, with `error` set, when the file is missing, damaged or in a layout we do not read. The clip is
// named `name`, or after the file when that is empty.
AudioClipPtr ReadWav(const std::filesystem::path& path, std::string& error, std::string name = {});

}  // namespace brimble
