/*
 * Builds each effect from scratch: noise bursts and tones are rendered to a Signal, mixed at
 * offsets in seconds, sometimes given an echo, then finished and wrapped as a named clip.
 * PairFound, LevelUp and RoundOver share Notes, which places Mallet strikes in a row; the others
 * set up their own voices. Nothing is cached here, so each call renders again.
 */
#include "content/audio/game_sounds.h"

#include "platform/audio/synth.h"

namespace brimble::GameSounds {

using synth::FilterType;
using synth::NoiseBurst;
using synth::Signal;
using synth::Tone;
using synth::Wave;

namespace {

// A mallet note: a marimba-like knock that rings briefly.
Signal Mallet(float note, float ring, float level) {
  Tone t;
  t.frequency = synth::NoteFrequency(note);
  t.gate = ring;
  // ring is both the gate and the decay, and the sustain is 0, so the note has all but died away
  // when the gate closes.
  t.envelope = {0.002f, ring, 0.f, 0.06f};
  t.fmRatio = 4.f;
  t.fmIndex = 1.1f;
  t.fmIndexEnd = 0.1f;
  t.fmDecay = 0.04f;
  t.level = level;
  return synth::Render(t);
}

Signal Notes(std::initializer_list<float> notes, float gap, float ring, float level) {
  Signal out;
  float at = 0;
  for (float note : notes) {
    // Notes start at multiples of gap and may overlap: LevelUp's four begin at 0, 0.075, 0.15 and
    // 0.225 s, each with a ring of 0.3 s.
    out.Mix(Mallet(note, ring, level), at);
    at += gap;
  }
  return out;
}

}  // namespace

AudioClipPtr CardDeal() {
  // The noise band sinks from 900 to 450 Hz as the card slides; CardFlip's first burst goes the
  // other way, 1100 to 1700.
  Signal s = synth::Render(NoiseBurst{0.006f, 0.07f, 900.f, 450.f, 0.8f, 0.35f, 3});
  s.Mix(synth::Render(NoiseBurst{0.001f, 0.012f, 380.f, 0, 1.2f, 0.25f, 4}), 0.06f);  // it lands
  return synth::Finish(std::move(s), 0.45f).ToClip("CardDeal");
}

AudioClipPtr CardFlip() {
  Signal s = synth::Render(NoiseBurst{0.002f, 0.035f, 1100.f, 1700.f, 1.2f, 0.35f, 7});
  s.Mix(synth::Render(NoiseBurst{0.001f, 0.02f, 1100.f, 0, 1.f, 0.2f, 8}), 0.045f);
  return synth::Finish(std::move(s), 0.45f).ToClip("CardFlip");
}

AudioClipPtr PairFound() {
  Signal s = Notes({76, 83}, 0.09f, 0.35f, 0.45f);  // E5, B5
  synth::Echo(s, 0.12f, 0.25f, 0.2f);
  return synth::Finish(std::move(s), 0.6f).ToClip("PairFound");
}

AudioClipPtr NoPair() {
  Tone hmm;
  hmm.wave = Wave::Triangle;
  // A3 sinking a whole tone to G3, about 220 to 196 Hz.
  hmm.frequency = synth::NoteFrequency(57);
  hmm.glideTo = synth::NoteFrequency(55);
  hmm.gate = 0.16f;
  hmm.envelope = {0.02f, 0.1f, 0.6f, 0.1f};
  hmm.filter = {FilterType::LowPass, 1200.f, 0, 0.5f, 0.8f};
  hmm.level = 0.45f;
  return synth::Finish(synth::Render(hmm), 0.5f).ToClip("NoPair");
}

AudioClipPtr ClockTick() {
  Signal s = synth::Render(NoiseBurst{0.0005f, 0.008f, 1700.f, 0, 3.f, 0.3f, 11});
  Tone knock;  // the wooden body of the tick
  knock.frequency = 1150.f;
  knock.glideTo = 900.f;
  knock.gate = 0.02f;
  knock.envelope = {0.0005f, 0.04f, 0.f, 0.03f};
  knock.level = 0.35f;
  s.Mix(synth::Render(knock));
  return synth::Finish(std::move(s), 0.45f).ToClip("ClockTick");
}

AudioClipPtr Wrong() {
  Tone boing;
  boing.wave = Wave::Triangle;
  boing.frequency = synth::NoteFrequency(60);
  boing.glideTo = synth::NoteFrequency(52);
  // The glide outlasts the 0.16 s gate, so the pitch is still falling as the note is released; C4
  // to E3 is eight semitones.
  boing.glideTime = 0.18f;
  boing.gate = 0.16f;
  boing.envelope = {0.005f, 0.12f, 0.5f, 0.08f};
  boing.vibratoRate = 14;
  boing.vibratoDepth = 0.4f;
  boing.level = 0.45f;
  return synth::Finish(synth::Render(boing), 0.5f).ToClip("Wrong");
}

AudioClipPtr LevelUp() {
  Signal s = Notes({72, 76, 79, 84}, 0.075f, 0.3f, 0.4f);  // C5 E5 G5 C6
  synth::Echo(s, 0.1f, 0.3f, 0.25f);
  return synth::Finish(std::move(s), 0.6f).ToClip("LevelUp");
}

AudioClipPtr BestScore() {
  Signal s;
  float at = 0;
  for (float note : {88.f, 91.f, 95.f}) {  // E6 G6 B6, little bells
    Tone bell;
    bell.frequency = synth::NoteFrequency(note);
    bell.gate = 0.2f;
    bell.envelope = {0.001f, 0.2f, 0.f, 0.08f};
    // A ratio that is not whole puts the overtones off the harmonic series, which gives the ring
    // of a bell; Mallet's 4 stays harmonic.
    bell.fmRatio = 3.5f;
    bell.fmIndex = 0.6f;
    bell.fmDecay = 0.05f;
    bell.level = 0.25f;
    s.Mix(synth::Render(bell), at);
    at += 0.05f;
  }
  synth::Echo(s, 0.09f, 0.3f, 0.3f);
  return synth::Finish(std::move(s), 0.5f).ToClip("BestScore");
}

AudioClipPtr RoundOver() {
  Signal s = Notes({79, 76, 72}, 0.14f, 0.32f, 0.42f);  // G5 E5 C5
  synth::Echo(s, 0.12f, 0.2f, 0.15f);
  return synth::Finish(std::move(s), 0.6f).ToClip("RoundOver");
}

std::vector<NamedClip> All() {
  // Each name appears here and in the sound's own ToClip call; change both together.
  return {{"CardDeal", CardDeal()},   {"CardFlip", CardFlip()},   {"PairFound", PairFound()},
          {"NoPair", NoPair()},       {"ClockTick", ClockTick()}, {"Wrong", Wrong()},
          {"LevelUp", LevelUp()},     {"BestScore", BestScore()}, {"RoundOver", RoundOver()}};
}

}  // namespace brimble::GameSounds
