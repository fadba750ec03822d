/*
 * Turns clips into RIFF/WAVE bytes and back. Writing builds the whole file in memory, header
 * first, and hands it to the stream in one write. Reading loads the whole file, walks its chunks
 * to find the format and the samples, and decodes after that. Both directions handle numbers byte
 * by byte, least significant first, whatever the machine's own byte order.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace brimble {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr size_t kMaxBytes = size_t{1} << 30;  // a clip of a gigabyte is no clip of ours

// Low byte first: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
// Reads four characters without checking the length, so the tag must have at least that many.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Needs four readable bytes at `p`; the caller checks. Each byte is widened before its shift,
// since a promoted int shifted by 24 would run into the sign bit from 0x80 on.
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& error) {
  const auto channels = static_cast<uint16_t>(clip.channels());
  const auto rate = static_cast<uint32_t>(clip.frequency());
  const auto dataBytes = static_cast<uint32_t>(static_cast<size_t>(clip.samples()) * channels * 2);
  std::vector<uint8_t> bytes;
  // 44 bytes of header: 12 for RIFF and WAVE, 24 for the fmt chunk, 8 to open the data chunk.
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // Counts what follows this field. With samples() 100 and two channels, dataBytes is 400, this is
  // 436 and the file has 444 bytes.
  Put32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, kPcm);
  Put16(bytes, channels);
  Put32(bytes, rate);
  Put32(bytes, rate * channels * 2);
  Put16(bytes, static_cast<uint16_t>(channels * 2));
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  for (float s : clip.data()) {
    // The clamp keeps louder samples from overflowing the cast. 1.0 becomes 32767, -1.0 becomes
    // -32767, and 0.5 gives 16383.5, which rounds to 16384.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    Put16(bytes, static_cast<uint16_t>(v));
  }
  for (int16_t v : clip.data16()) Put16(bytes, static_cast<uint16_t>(v));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open ends up here too: it leaves the stream failed, and the write then does nothing.
  if (!file) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

AudioClipPtr ReadWav(const std::filesystem::path& path, std::string& error, std::string name) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path.string();
    return nullptr;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // Tested before the buffer is allocated, so an oversized file costs no memory.
  if (ec || size > kMaxBytes) {
    error = path.string() + " is not a WAV file";
    return nullptr;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot read " + path.string();
    return nullptr;
  }
  if (bytes.size() > kMaxBytes || bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = path.string() + " is not a WAV file";
    return nullptr;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  // The condition keeps a chunk's eight header bytes inside the buffer before they are read.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t size = Get32(chunk + 4);
    // Compared by subtraction, which cannot wrap since at + 8 is within the file. Chunks found
    // before this one still count.
    if (size > bytes.size() - at - 8) break;  // a chunk that runs past the end of the file
    // The fields read below end at byte 24 of the chunk, which a body of 16 bytes just covers; a
    // longer body's extra bytes are skipped.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = Get16(chunk + 8);
      channels = Get16(chunk + 10);
      rate = Get32(chunk + 12);
      bits = Get16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = size;
    }
    // Chunks start at even offsets, so an odd size is followed by a pad byte: 5 bytes at offset 12
    // put the next chunk at 26.
    at += 8 + size + (size & 1);
  }
  const bool pcm16 = format == kPcm && bits == 16;
  const bool float32 = format == kFloat && bits == 32;
  if (!data || (!pcm16 && !float32)) {
    error = path.string() + ": only 16-bit PCM and 32-bit float WAV files are read";
    return nullptr;
  }
  // A 16-bit file stays 16-bit in memory.
  const size_t width = pcm16 ? 2 : 4;
  size_t count = dataSize / width;
  // Drops an incomplete last frame: 7 samples in stereo become 6. Zero channels give a count of 0
  // instead of a division by zero.
  if (channels == 0 || count % channels != 0) count = channels ? count / channels * channels : 0;
  if (name.empty()) name = path.stem().string();
  AudioClipPtr clip;
  if (pcm16) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(Get16(data + i * 2));
    clip = AudioClip::Create16(std::move(name), std::move(samples), channels, static_cast<int>(rate));
  } else {
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
      const uint32_t raw = Get32(data + i * 4);
      // Copies the bit pattern; a cast would convert the integer's value.
      std::memcpy(&samples[i], &raw, sizeof(float));
    }
    clip = AudioClip::Create(std::move(name), std::move(samples), channels, static_cast<int>(rate));
  }
  if (!clip) error = path.string() + ": unsupported channels or sample rate";
  return clip;
}

}  // namespace brimble
