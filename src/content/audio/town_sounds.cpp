/*
 * Renders three town sounds and shares one set of clips. The public functions go through Kept(),
 * so the first request for one sound makes all three, and later requests take pointers from the
 * cached set.
 */
#include "content/audio/town_sounds.h"

#include "platform/audio/synth.h"
#include "platform/core/resource_cache.h"

namespace brimble::TownSounds {

using synth::FilterType;
using synth::Signal;
using synth::Tone;
using synth::Wave;

namespace {
constexpr float kPeak = 0.6f;

// A toot of a small horn: two detuned reedy voices a major third apart, well filtered.
Signal Toot(float seconds) {
  Signal toot;
  for (const float note : {69.f, 73.f}) {  // A4 and C#5
    Tone reed;
    reed.wave = Wave::Saw;
    reed.frequency = synth::NoteFrequency(note);
    reed.gate = seconds;
    reed.envelope = {0.012f, 0.05f, 0.8f, 0.05f};
    reed.unison = 2;
    reed.detuneCents = 8;
    reed.filter = {FilterType::LowPass, 1500.f, 0, 0.6f, 1.1f};
    reed.level = 0.3f;
    toot.Mix(synth::Render(reed));
  }
  return toot;
}
AudioClipPtr MakeHorn() {
  Signal horn = Toot(0.1f);
  // Enters 0.09 s after the first toot's gate closes. The release takes 0.05 s of that, which
  // leaves a short gap between the beeps.
  horn.Mix(Toot(0.16f), 0.19f);
  synth::Warm(horn, 1.f);
  return synth::Finish(std::move(horn), kPeak).ToClip("Horn");
}

AudioClipPtr MakeChirp() {
  Signal chirp;
  // A short tweet lasts 0.075 s with its release, so the next start always falls after it and the
  // dry tweets stay separate.
  const float starts[] = {0.f, 0.11f, 0.2f};
  for (int i = 0; i < 3; ++i) {
    Tone tweet;
    // Start and end both climb: 2600 to 4200 Hz, then 2800 to 4500, then 3000 to 4800.
    tweet.frequency = 2600.f + 200.f * static_cast<float>(i);
    tweet.glideTo = 4200.f + 300.f * static_cast<float>(i);
    tweet.glideTime = 0.05f;
    tweet.gate = i == 2 ? 0.07f : 0.045f;
    tweet.envelope = {0.004f, 0.03f, 0.6f, 0.03f};
    tweet.vibratoRate = 30.f;
    tweet.vibratoDepth = 0.6f;
    tweet.level = 0.35f;
    chirp.Mix(synth::Render(tweet), starts[i]);
  }
  synth::AddReverb(chirp, {0.4f, 0.6f, 0.15f}, 0.5f);
  return synth::Finish(std::move(chirp), 0.5f).ToClip("Chirp");
}

AudioClipPtr MakeBuoyBell() {
  Tone bell;
  bell.frequency = synth::NoteFrequency(76);  // E5
  bell.gate = 1.4f;
  bell.envelope = {0.003f, 1.4f, 0.f, 0.3f};
  bell.fmRatio = 3.5f;
  bell.fmIndex = 1.4f;
  bell.fmIndexEnd = 0.1f;
  bell.fmDecay = 0.4f;
  bell.level = 0.4f;
  Signal ring = synth::Render(bell);
  Tone hum = bell;
  // One octave below the E5, with the bell's long decay kept from the copy.
  hum.frequency = synth::NoteFrequency(64);
  hum.fmIndex = 0.3f;
  hum.level = 0.15f;
  ring.Mix(synth::Render(hum));
  synth::AddReverb(ring, {0.7f, 0.5f, 0.25f}, 1.2f);
  return synth::Finish(std::move(ring), 0.5f).ToClip("BuoyBell");
}

struct Clips {
  AudioClipPtr horn, chirp, bell;
};

// All three, rendered once per engine (on the loading worker when the town prepares).
const Clips& Kept() {
  return *ResourceCache::Get().GetOrMake<Clips>("TownSounds", [] {
    // The order must match the fields of Clips: all three have the same type, so a swap would
    // still compile.
    return std::make_shared<Clips>(Clips{MakeHorn(), MakeChirp(), MakeBuoyBell()});
  });
}

}  // namespace

// Returns its own pointer, not a reference into the cached set.
AudioClipPtr Horn() { return Kept().horn; }
AudioClipPtr Chirp() { return Kept().chirp; }
AudioClipPtr BuoyBell() { return Kept().bell; }

}  // namespace brimble::TownSounds
