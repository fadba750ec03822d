// Writes the sound bank and the music to WAV files for listening, and prints what each measures.
//
//   build/default/tools/sound_review [FOLDER]     (default /tmp/brimble-sounds)

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/audio/game_sounds.h"
#include "content/audio/music.h"
#include "content/audio/sound_bank.h"
#include "platform/audio/signal_stats.h"
#include "platform/audio/wav.h"

// Gathers the clips of three sources into one list, then prints a row of measurements for each and
// writes it to the folder under its own name. It needs no engine or window. A folder that can't be
// made or a clip that can't be written ends the run with exit code 1.
int main(int argc, char** argv) {
  using namespace brimble;
  const std::filesystem::path folder = argc > 1 ? argv[1] : "/tmp/brimble-sounds";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that already exists is no error, so the tool can be run again on it.
  if (ec) {
    std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  const auto started = std::chrono::steady_clock::now();
  auto clips = SoundBank::All();
  for (auto& sound : GameSounds::All()) clips.push_back(std::move(sound));
  for (auto& song : Music::All()) clips.push_back(std::move(song));
  // Stops the clock before the loop below, so measuring and writing don't count.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

  std::printf("%-12s %7s %6s %6s %8s %7s %7s\n", "sound", "seconds", "peak", "rms", "dc", "step", "bright");
  for (const auto& [name, clip] : clips) {
    // The figures describe channel 0 alone, while the file gets the whole clip.
    const auto left = Deinterleave(clip->data(), clip->channels(), 0);
    const SignalStats s = SignalStats::Of(left, clip->frequency());
    std::printf("%-12s %7.3f %6.3f %6.3f %8.5f %7.4f %7.4f\n", name.c_str(), clip->length(), s.peak, s.rms, s.mean,
                s.maxStep, s.brightShare);
    std::string error;
    if (!WriteWav(folder / (name + ".wav"), *clip, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  std::printf("rendered in %.1f ms; written to %s\n", ms, folder.c_str());
  return 0;
}
