#include "platform/audio/tune_cache.h"

#include <fmt/format.h>

#include <string>
#include <system_error>

#include "platform/audio/wav.h"

namespace brimble {

namespace {
std::string Prefix(const synth::Song& song) { return song.name + "-"; }

// Other renderings of the same song, by an older synthesiser or of an older score.
void RemoveStale(const synth::Song& song, const std::filesystem::path& folder, const std::filesystem::path& keep) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path() != keep && name.starts_with(Prefix(song)) && name.ends_with(".wav")) std::filesystem::remove(entry.path(), ec);
  }
}

// Written beside its place and renamed into it, so a reader never sees half a file.
void Store(const AudioClip& clip, const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path partial = path.string() + ".partial";
  std::string error;
  if (!WriteWav(partial, clip, error)) return;
  std::filesystem::rename(partial, path, ec);
  if (ec) std::filesystem::remove(partial, ec);
}

AudioClipPtr RenderAndStore(const synth::Song& song, const std::filesystem::path& folder, const std::filesystem::path& path) {
  AudioClipPtr clip = synth::RenderSongClip16(song);
  if (!clip) return nullptr;
  RemoveStale(song, folder, path);
  Store(*clip, path);
  return clip;
}
}  // namespace

std::filesystem::path TuneCachePath(const synth::Song& song, const std::filesystem::path& folder) {
  return folder / fmt::format("{}{:016x}.wav", Prefix(song), synth::SongKey(song));
}

AudioClipPtr RenderSongCached(const synth::Song& song, const std::filesystem::path& folder) {
  // 16-bit either way, so a tune sounds the same rendered now or read back from its file.
  if (folder.empty()) return synth::RenderSongClip16(song);
  const std::filesystem::path path = TuneCachePath(song, folder);
  std::string error;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    if (AudioClipPtr clip = ReadWav(path, error, song.name); clip && clip->channels() == 2 && clip->frequency() == synth::kRate)
      return clip;
  }
  return RenderAndStore(song, folder, path);
}

void StoreSongIfMissing(const synth::Song& song, const std::filesystem::path& folder) {
  if (folder.empty()) return;
  const std::filesystem::path path = TuneCachePath(song, folder);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) RenderAndStore(song, folder, path);
}

}  // namespace brimble
