#include "content/pets/pet_voices.h"

#include <string>

#include "content/pets/pet_look.h"
#include "platform/audio/synth.h"
#include "platform/core/resource_cache.h"

namespace brimble::PetArt {

namespace {

using synth::FilterType;
using synth::Signal;
using synth::Tone;
using synth::Wave;

using Type = PetType;

constexpr float kPeak = 0.6f;
constexpr float kHighest = 4200.f;  // Hz: little voices squeak, but never pierce

// One sung sound of the voice, gliding from one pitch (a ratio of the voice's own) to another.
struct Syllable {
  float from, to;   // pitch ratios
  float seconds;
  float at;         // seconds into the clip
  float level = 1;
  float formantShift = 1;  // "ooh" to "aah"
};

Signal Sing(const VoiceLook& v, const Syllable& s, uint32_t seed) {
  Tone voice;
  voice.wave = v.buzzy ? Wave::Square : Wave::Triangle;
  voice.pulseWidth = 0.35f;
  voice.frequency = std::min(v.pitch * s.from, kHighest);
  voice.glideTo = std::min(v.pitch * s.to, kHighest);
  voice.gate = s.seconds;
  voice.envelope = {0.012f, 0.06f, 0.8f, std::min(0.08f, s.seconds * 0.5f)};
  voice.vibratoRate = 8.5f;
  voice.vibratoDepth = v.vibrato;
  voice.vibratoDelay = 0.04f;
  voice.filter = {FilterType::LowPass, v.formant * s.formantShift * 2.2f, 0, 0.4f, 0.9f};
  voice.level = 0.5f * s.level;
  Signal sound = synth::Render(voice);
  Signal body = sound;  // the ring of the mouth and throat
  synth::ApplyFilter(body, FilterType::BandPass, v.formant * s.formantShift, 2.2f);
  sound.Mix(body, 0, 0.9f);
  if (v.breath > 0) {
    Tone air;
    air.wave = Wave::Noise;
    air.gate = s.seconds;
    air.envelope = {0.005f, 0.05f, 0.5f, 0.05f};
    air.filter = {FilterType::BandPass, v.formant * 1.3f, 0, 0, 1.2f};
    air.level = 0.45f * v.breath * s.level;
    air.seed = seed;
    sound.Mix(synth::Render(air));
  }
  return sound;
}

Signal Sing(const VoiceLook& v, std::initializer_list<Syllable> syllables) {
  Signal clip;
  uint32_t seed = 3;
  for (const Syllable& s : syllables) clip.Mix(Sing(v, s, seed++), s.at);
  return clip;
}

// Each animal's own call.
Signal Call(const PetLook& look) {
  const VoiceLook& v = look.voice;
  switch (look.type) {
    case Type::Dog:  // arf arf
      return Sing(v, {{1.f, 0.72f, 0.13f, 0}, {1.05f, 0.74f, 0.13f, 0.2f}});
    case Type::Cat:  // mi-ew
      return Sing(v, {{0.85f, 1.25f, 0.13f, 0}, {1.25f, 0.78f, 0.3f, 0.11f}});
    case Type::Rabbit:  // eek eek, and a sniff
      return Sing(v, {{1.f, 1.2f, 0.07f, 0}, {1.05f, 1.25f, 0.07f, 0.12f}, {0.6f, 0.6f, 0.1f, 0.26f, 0.35f}});
    case Type::Chick:  // peep peep
      return Sing(v, {{1.f, 1.25f, 0.09f, 0}, {1.f, 1.28f, 0.09f, 0.16f}});
    case Type::Pig:  // oi-nk
      return Sing(v, {{1.f, 1.3f, 0.08f, 0}, {1.3f, 0.8f, 0.2f, 0.07f}});
    case Type::Mouse:  // squeak squeak
      return Sing(v, {{1.f, 1.2f, 0.06f, 0}, {1.2f, 1.f, 0.06f, 0.06f}, {1.f, 1.2f, 0.06f, 0.17f}, {1.2f, 1.f, 0.06f, 0.23f}});
    case Type::Monkey:  // ooh ooh aah
      return Sing(v, {{1.f, 1.3f, 0.12f, 0}, {1.f, 1.35f, 0.12f, 0.16f}, {1.4f, 1.1f, 0.3f, 0.33f, 1, 1.6f}});
    case Type::Pony:  // a little whinny
      return Sing(v, {{1.5f, 0.9f, 0.55f, 0}});
    case Type::Tiger:  // a small, friendly rawr
      return Sing(v, {{1.f, 0.7f, 0.36f, 0, 1, 0.9f}});
    case Type::Dragon:  // rawr, and a puff of smoke
      return Sing(v, {{1.f, 0.65f, 0.32f, 0}, {0.5f, 0.5f, 0.22f, 0.3f, 0.3f, 0.6f}});
    default:
      return Sing(v, {{1.f, 1.2f, 0.15f, 0}});
  }
}

// The same five happy sounds for every pet, in its own voice.
Signal Happy(const VoiceLook& v, int kind) {
  switch (kind) {
    case 0:  // a pat on the head: a pleased "mm-hee"
      return Sing(v, {{1.f, 1.35f, 0.16f, 0}, {1.35f, 1.2f, 0.2f, 0.15f}});
    case 1:  // the belly tickles: a giggle
      return Sing(v, {{1.2f, 1.3f, 0.07f, 0}, {1.3f, 1.4f, 0.07f, 0.1f}, {1.4f, 1.5f, 0.07f, 0.2f}, {1.55f, 1.7f, 0.09f, 0.3f}});
    case 2:  // the left foot: a squeak
      return Sing(v, {{1.2f, 1.45f, 0.1f, 0}});
    case 3:  // the right foot: a higher one
      return Sing(v, {{1.45f, 1.75f, 0.1f, 0}});
    default:  // a spin: "wheee"
      return Sing(v, {{0.9f, 1.8f, 0.45f, 0}});
  }
}

}  // namespace

std::vector<AudioClipPtr> MakeVoices(int tag) {
  const PetLook& look = LookOf(tag);
  const std::string name(look.name);
  static constexpr const char* kNames[] = {"Head", "Belly", "LeftFoot", "RightFoot", "Turn", "Greeting"};
  std::vector<AudioClipPtr> clips;
  // Held as 16-bit, like the tunes: ten pets' six voices each are kept while the town or the house lives.
  for (int kind = 0; kind < 5; ++kind)
    clips.push_back(AudioClip::ToSixteenBit(synth::Finish(Happy(look.voice, kind), kPeak).ToClip(name + "/" + kNames[kind])));
  clips.push_back(AudioClip::ToSixteenBit(synth::Finish(Call(look), kPeak).ToClip(name + "/" + kNames[5])));
  return clips;
}

std::shared_ptr<const PetVoices> VoicesOf(int tag) {
  const std::string key = "PetArt/Voices/" + std::string(LookOf(tag).name);
  return ResourceCache::Get().GetOrMake<PetVoices>(key, [tag] {
    auto voices = std::make_shared<PetVoices>();
    voices->clips = MakeVoices(tag);
    return voices;
  });
}

}  // namespace brimble::PetArt
