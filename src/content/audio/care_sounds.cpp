#include "content/audio/care_sounds.h"

#include "platform/audio/synth.h"

namespace brimble::CareSounds {

using synth::FilterType;
using synth::Signal;
using synth::Tone;
using synth::Wave;

AudioClipPtr Munch() {
  Signal munch;
  const float bites[] = {0.f, 0.13f, 0.27f};
  for (int i = 0; i < 3; ++i) {
    // A crunch: a short, low band of noise with a little knock under it.
    const float centre = 900.f - 120.f * static_cast<float>(i);
    munch.Mix(synth::Render(synth::NoiseBurst{0.003f, 0.06f, centre, centre * 0.6f, 1.4f, 0.5f,
                                              static_cast<uint32_t>(3 + i)}),
              bites[i]);
    Tone knock;
    knock.frequency = 180.f - 15.f * static_cast<float>(i);
    knock.glideTo = 110.f;
    knock.gate = 0.02f;
    knock.envelope = {0.002f, 0.05f, 0.f, 0.03f};
    knock.level = 0.3f;
    munch.Mix(synth::Render(knock), bites[i]);
  }
  Tone mm;  // the pet's pleased hum after the last bite
  mm.wave = Wave::Triangle;
  mm.frequency = synth::NoteFrequency(64);  // E4
  mm.glideTo = synth::NoteFrequency(67);    // up to G4
  mm.gate = 0.16f;
  mm.envelope = {0.03f, 0.08f, 0.6f, 0.12f};
  mm.filter = {FilterType::LowPass, 900.f, 0, 0, 0.8f};
  mm.vibratoRate = 6.f;
  mm.vibratoDepth = 0.2f;
  mm.level = 0.35f;
  munch.Mix(synth::Render(mm), 0.42f);
  return synth::Finish(std::move(munch), 0.6f).ToClip("Munch");
}

AudioClipPtr Scrub() {
  Signal scrub;
  // Four strokes, up and down: the band of noise rises with one and falls with the next.
  for (int i = 0; i < 4; ++i) {
    const bool up = i % 2 == 0;
    Tone stroke;
    stroke.wave = Wave::Noise;
    stroke.gate = 0.1f;
    stroke.envelope = {0.03f, 0.05f, 0.6f, 0.06f};
    stroke.filter = {FilterType::BandPass, up ? 1200.f : 1900.f, up ? 1900.f : 1200.f, 0, 1.6f};
    stroke.level = 0.45f;
    stroke.seed = static_cast<uint32_t>(11 + i);
    scrub.Mix(synth::Render(stroke), 0.19f * static_cast<float>(i));
  }
  // Foam: a few small bubbles popping along the way.
  const float bubbles[] = {0.08f, 0.3f, 0.47f, 0.66f};
  for (int i = 0; i < 4; ++i) {
    Tone bubble;
    bubble.frequency = 500.f + 90.f * static_cast<float>(i);
    bubble.glideTo = bubble.frequency * 2.2f;
    bubble.glideTime = 0.03f;
    bubble.gate = 0.01f;
    bubble.envelope = {0.002f, 0.035f, 0.f, 0.02f};
    bubble.level = 0.18f;
    scrub.Mix(synth::Render(bubble), bubbles[i]);
  }
  return synth::Finish(std::move(scrub), 0.55f).ToClip("Scrub");
}

AudioClipPtr CleanTeeth() {
  Signal sparkle;
  const int notes[] = {76, 79, 83, 88};  // E5 G5 B5 E6
  for (int i = 0; i < 4; ++i) {
    Tone ting;
    ting.frequency = synth::NoteFrequency(notes[i]);
    ting.gate = 0.05f;
    ting.envelope = {0.002f, 0.18f, 0.f, 0.1f};
    ting.fmRatio = 2.f;
    ting.fmIndex = 0.5f;
    ting.fmDecay = 0.05f;
    ting.level = 0.35f;
    sparkle.Mix(synth::Render(ting), 0.07f * static_cast<float>(i));
  }
  synth::Echo(sparkle, 0.1f, 0.25f, 0.2f);
  return synth::Finish(std::move(sparkle), 0.6f).ToClip("CleanTeeth");
}

std::vector<NamedClip> All() {
  return {{"Munch", Munch()}, {"Scrub", Scrub()}, {"CleanTeeth", CleanTeeth()}};
}

}  // namespace brimble::CareSounds
