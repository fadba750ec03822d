/*
 * Builds five short interface sounds by layering synthesiser voices. A function fills in a Tone,
 * renders it to a Signal, mixes quieter or later layers into it, then passes the sum through
 * Finish with its target peak and names the clip. Nothing is kept here, so All() renders all five
 * again each time it is called.
 */
#include "content/audio/sound_bank.h"

#include "platform/audio/synth.h"

namespace brimble::SoundBank {

using synth::Envelope;
using synth::FilterType;
using synth::Signal;
using synth::Tone;
using synth::Wave;

namespace {

constexpr float kPeak = 0.7f;

// One struck note of a small bell, for chimes.
Signal Chime(float frequency, float ring, float level) {
  Tone bell;
  bell.frequency = frequency;
  bell.gate = ring;
  // The decay is as long as the gate and the sustain is zero, so the note fades through its whole
  // length instead of holding.
  bell.envelope = {0.002f, ring, 0.f, 0.08f};
  bell.fmRatio = 3.f;
  bell.fmIndex = 0.8f;
  bell.fmIndexEnd = 0.05f;
  bell.fmDecay = 0.05f;
  bell.level = level;
  Signal note = synth::Render(bell);
  // Copied once the bell is complete, so it inherits the gate. It sounds an octave higher, without
  // FM, at a fifth of the level: for a ring of 0.45 s and level 0.45 it decays in 0.18 s from
  // 0.09.
  Tone shine = bell;
  shine.frequency = frequency * 2.f;
  shine.fmIndex = 0;
  shine.envelope = {0.002f, ring * 0.4f, 0.f, 0.05f};
  shine.level = level * 0.2f;
  note.Mix(synth::Render(shine));
  return note;
}

}  // namespace

AudioClipPtr Click() {
  Tone tock;
  tock.frequency = 1250.f;
  tock.glideTo = 820.f;
  tock.glideTime = 0.03f;
  tock.gate = 0.012f;
  tock.envelope = {0.001f, 0.045f, 0.f, 0.03f};
  tock.fmRatio = 1.5f;  // a hollow, woody colour
  tock.fmIndex = 1.2f;
  tock.fmDecay = 0.012f;
  tock.level = 0.5f;
  Signal click = synth::Render(tock);
  click.Mix(synth::Render(synth::NoiseBurst{0.001f, 0.008f, 2500.f, 0, 0.9f, 0.12f, 1}));  // the knock of wood
  return synth::Finish(std::move(click), 0.55f).ToClip("Click");
}

AudioClipPtr Coin() {
  Signal coin = Chime(synth::NoteFrequency(83), 0.09f, 0.4f);     // B5
  // Starts at 0.07 s, while the first note's 0.09 s ring is still sounding, so the two join.
  coin.Mix(Chime(synth::NoteFrequency(88), 0.45f, 0.45f), 0.07f);  // E6, ringing
  synth::Echo(coin, 0.11f, 0.3f, 0.25f);
  return synth::Finish(std::move(coin), kPeak).ToClip("Coin");
}

AudioClipPtr Refuse() {
  Signal refuse;
  const float notes[] = {synth::NoteFrequency(55), synth::NoteFrequency(51)};  // G3, Eb3
  for (int i = 0; i < 2; ++i) {
    Tone uh;
    uh.wave = Wave::Triangle;
    uh.frequency = notes[i];
    uh.glideTo = synth::Transpose(notes[i], -0.7f);
    uh.gate = i == 0 ? 0.11f : 0.2f;
    uh.envelope = {0.012f, 0.1f, 0.65f, 0.09f};
    uh.filter = {FilterType::LowPass, 1100.f, 0, 0.5f, 0.9f};
    uh.level = 0.5f;
    // The second note enters at 0.17 s. The first closes its gate at 0.11 s and releases for 0.09
    // s, so its tail is still fading underneath.
    refuse.Mix(synth::Render(uh), 0.17f * static_cast<float>(i));
    // The copy keeps the pitch, glide, gate and envelope, so both layers fall together.
    Tone body = uh;  // a soft, hollow buzz under it, well filtered
    body.wave = Wave::Square;
    body.filter = {FilterType::LowPass, 700.f, 0, 0, 0.7f};
    body.level = 0.12f;
    refuse.Mix(synth::Render(body), 0.17f * static_cast<float>(i));
  }
  return synth::Finish(std::move(refuse), 0.6f).ToClip("Refuse");
}

AudioClipPtr Pop() {
  Tone bubble;
  bubble.frequency = 320.f;
  bubble.glideTo = 1150.f;
  bubble.glideTime = 0.05f;
  bubble.gate = 0.02f;
  bubble.envelope = {0.002f, 0.06f, 0.f, 0.03f};
  bubble.level = 0.5f;
  Signal pop = synth::Render(bubble);
  pop.Mix(synth::Render(synth::NoiseBurst{0.001f, 0.01f, 1800.f, 0, 1.f, 0.1f, 1}), 0.035f);  // the skin breaking
  return synth::Finish(std::move(pop), 0.6f).ToClip("Pop");
}

AudioClipPtr Whoosh() {
  Tone air;
  air.wave = Wave::Noise;
  air.gate = 0.22f;
  air.envelope = {0.16f, 0.12f, 0.55f, 0.2f};
  air.filter = {FilterType::BandPass, 350.f, 2400.f, 0, 1.3f};
  air.level = 0.6f;
  air.seed = 5;
  Signal whoosh = synth::Render(air);
  Tone low = air;  // a second, slower stream of air for body
  low.filter = {FilterType::BandPass, 220.f, 900.f, 0, 0.9f};
  low.level = 0.35f;
  // A different seed from the first layer's 5, so the two noises are not the same stream filtered
  // twice.
  low.seed = 9;
  whoosh.Mix(synth::Render(low));
  return synth::Finish(std::move(whoosh), 0.5f).ToClip("Whoosh");
}

std::vector<NamedClip> All() {
  return {{"Click", Click()}, {"Coin", Coin()}, {"Refuse", Refuse()}, {"Pop", Pop()}, {"Whoosh", Whoosh()}};
}

}  // namespace brimble::SoundBank
