// The mixer: 64 voices into one 512-frame buffer at 48 kHz (the goal: under 0.3 ms); a crowd of silent
// voices, as the piano's 176 keys leave them; rendering the game's music.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/audio/music.h"
#include "platform/audio/mixer.h"

namespace brimble {
namespace {

AudioClipPtr Tone(float frequency, int channels) {
  std::vector<float> samples(static_cast<size_t>(Mixer::kSampleRate * 2 * channels));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.1f * std::sin(6.2831853f * frequency * static_cast<float>(i / channels) / Mixer::kSampleRate);
  return AudioClip::Create("tone", std::move(samples), channels, Mixer::kSampleRate);
}

// Every voice at its own pitch (so each one is resampled), looping, half of them stereo.
void StartVoices(Mixer& mixer, int count, float volume) {
  const auto mono = Tone(220, 1), stereo = Tone(330, 2);
  for (int v = 0; v < count; ++v) {
    VoiceSettings settings;
    settings.loop = true;
    settings.volume = volume;
    settings.pitch = 0.5f + 0.023f * static_cast<float>(v);
    mixer.Apply(MixerCommand::Start(static_cast<SourceKey>(v + 1), static_cast<VoiceId>(v + 1),
                                    v % 2 ? stereo : mono, settings));
  }
}

void MixBuffers(benchmark::State& state, int voices, float volume) {
  Mixer mixer;
  StartVoices(mixer, voices, volume);
  std::vector<float> buffer(512 * 2);
  for (auto _ : state) {
    mixer.Render(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["voices"] = mixer.activeVoices();
}

void BM_Mix64Voices(benchmark::State& state) { MixBuffers(state, 64, 0.8f); }
BENCHMARK(BM_Mix64Voices)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Mix176SilentVoices(benchmark::State& state) { MixBuffers(state, 176, 0.f); }
BENCHMARK(BM_Mix176SilentVoices)->Unit(benchmark::kMicrosecond);

void BM_RenderGalleryTune(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Music::GalleryTune());
}
BENCHMARK(BM_RenderGalleryTune)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace brimble
