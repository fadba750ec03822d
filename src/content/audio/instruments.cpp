/*
 * Returns each voice as a lambda that turns frequency, held seconds and velocity into a freshly
 * rendered Signal. The lambdas capture nothing, so notes share no state here and can be rendered
 * in any order. Several pitched voices layer a main tone with quieter copies whose changed fields
 * give the strike or the overtones, and RingFor sets how long the struck and plucked ones ring.
 * The drums ignore pitch and length and use velocity alone.
 */
#include "content/audio/instruments.h"

#include <algorithm>
#include <cmath>

namespace brimble::Instruments {

using synth::Envelope;
using synth::FilterType;
using synth::Signal;
using synth::Tone;
using synth::Wave;

namespace {

// Lower notes ring longer, as on real bars and strings.
float RingFor(float frequency, float atA4) { return atA4 * std::clamp(std::sqrt(440.f / frequency), 0.5f, 2.f); }

// A short, soft burst of filtered noise: the strike of a mallet, the breath of a flute.
Signal Breath(float seconds, float centre, float level, uint32_t seed) {
  return synth::Render(synth::NoiseBurst{0.002f, seconds, centre, 0, 1.2f, level, seed});
}

}  // namespace

synth::Instrument Marimba() {
  return [](float f, float held, float velocity) {
    // 440 Hz rings 0.7 s, 110 Hz 1.4 s and 1760 Hz 0.35 s; beyond those two the clamp holds the
    // ring at double or half.
    const float ring = RingFor(f, 0.7f);
    Tone bar;
    bar.frequency = f;
    bar.gate = std::min(held, ring);
    bar.envelope = {0.002f, ring, 0.f, 0.12f};
    bar.fmRatio = 4.f;  // the bar's knock sits two octaves up
    // Velocity scales the FM index as well as the level, so a harder strike is brighter and not
    // just louder.
    bar.fmIndex = 1.2f * velocity;
    bar.fmDecay = 0.025f;
    bar.level = 0.45f * velocity;
    Signal note = synth::Render(bar);
    // The copy keeps the bar's gate and gets a pitch just under the fourth harmonic: about 1729 Hz
    // for A4, against 1760.
    Tone overtone = bar;
    overtone.frequency = f * 3.93f;
    overtone.fmIndex = 0;
    overtone.envelope = {0.001f, ring * 0.18f, 0.f, 0.05f};
    overtone.level = 0.07f * velocity;
    note.Mix(synth::Render(overtone));
    return note;
  };
}

synth::Instrument MusicBox() {
  return [](float f, float held, float velocity) {
    const float ring = RingFor(f, 1.4f);
    Tone tine;
    tine.frequency = f;
    // The gate runs 0.3 s past the held time, up to ring: an A4 held for 0.2 s gets 0.5 s.
    tine.gate = std::min(held + 0.3f, ring);
    tine.envelope = {0.002f, ring, 0.f, 0.3f};
    tine.fmRatio = 4.f;  // harmonic shimmer, so melodies stay clearly in tune
    tine.fmIndex = 0.8f * velocity;
    tine.fmIndexEnd = 0.08f;
    tine.fmDecay = 0.1f;
    tine.level = 0.35f * velocity;
    Signal note = synth::Render(tine);
    Tone ting = tine;  // the brief, slightly inharmonic ting of a struck comb
    ting.frequency = f * 5.4f;
    ting.fmIndex = 0;
    ting.envelope = {0.001f, 0.06f, 0.f, 0.03f};
    ting.level = 0.05f * velocity;
    note.Mix(synth::Render(ting));
    Tone octave = tine;
    octave.frequency = f * 2.f;
    octave.fmIndex = 0;
    octave.envelope = {0.002f, ring * 0.35f, 0.f, 0.15f};
    octave.level = 0.08f * velocity;
    note.Mix(synth::Render(octave));
    return note;
  };
}

synth::Instrument ElectricPiano() {
  return [](float f, float held, float velocity) {
    Tone body;
    body.frequency = f;
    body.gate = held;
    // The sustain of 0.15, where the marimba and music box have 0, lets a held key go on sounding
    // softly until it is released.
    body.envelope = {0.003f, RingFor(f, 1.6f), 0.15f, 0.3f};
    body.fmRatio = 1.f;
    body.fmIndex = 1.6f * velocity;
    body.fmIndexEnd = 0.25f;
    body.fmDecay = 0.35f;
    body.level = 0.4f * velocity;
    Signal note = synth::Render(body);
    Tone tine = body;  // the bell-like strike of the tine, gone in a moment
    tine.fmRatio = 14.f;
    tine.fmIndex = 0.6f * velocity;
    tine.fmIndexEnd = 0;
    tine.fmDecay = 0.03f;
    tine.envelope = {0.001f, 0.12f, 0.f, 0.05f};
    tine.level = 0.08f * velocity;
    note.Mix(synth::Render(tine));
    return note;
  };
}

synth::Instrument Pluck() {
  return [](float f, float held, float velocity) {
    synth::Pluck string;
    string.frequency = f;
    // However short the note, at least 0.7 s is rendered: 0.1 s held gives 0.7 s, 1 s gives 1.4 s.
    string.seconds = std::max(0.3f, held) + 0.4f;
    string.brightness = 0.25f + 0.25f * velocity;
    string.decay = RingFor(f, 1.1f);
    string.level = 0.5f * velocity;
    // The seed follows the pitch, so a repeated note gets the same one: 440 Hz gives 7040.
    string.seed = static_cast<uint32_t>(f * 16.f);
    Signal note = synth::Render(string);
    // The string may still be sounding at the end of the buffer; the fade keeps the cut from
    // clicking.
    note.FadeOut(0.25f);
    return note;
  };
}

synth::Instrument Bass() {
  return [](float f, float held, float velocity) {
    Tone round;
    round.wave = Wave::Triangle;
    round.frequency = f;
    // Closes at 90% of the held time to set repeated notes apart: 0.5 s becomes 0.45 s, and very
    // short ones keep 0.05 s.
    round.gate = std::max(0.05f, held * 0.9f);
    round.envelope = {0.006f, 0.25f, 0.55f, 0.07f};
    round.filter = {FilterType::LowPass, 500.f, 0, 1.2f, 0.8f};
    round.level = 0.5f * velocity;
    Signal note = synth::Render(round);
    Tone sub = round;
    sub.wave = Wave::Sine;
    // Drops the low-pass filter copied from round. The sub plays the same pitch as a sine, not an
    // octave below.
    sub.filter = {};
    sub.level = 0.35f * velocity;
    note.Mix(synth::Render(sub));
    return note;
  };
}

synth::Instrument Pad() {
  return [](float f, float held, float velocity) {
    Tone warm;
    warm.wave = Wave::Saw;
    warm.frequency = f;
    warm.gate = held;
    // The slow 0.3 s attack suits chords held for beats at a time; a shorter note is released
    // before it reaches full level.
    warm.envelope = {0.3f, 0.5f, 0.75f, 0.6f};
    warm.unison = 3;
    warm.detuneCents = 16;
    warm.filter = {FilterType::LowPass, 900.f, 0, 0.6f, 0.7f};
    warm.level = 0.22f * velocity;
    return synth::Render(warm);
  };
}

synth::Instrument Whistle() {
  return [](float f, float held, float velocity) {
    Tone lead;
    lead.frequency = f;
    lead.gate = held;
    lead.envelope = {0.035f, 0.15f, 0.8f, 0.12f};
    lead.vibratoRate = 5.2f;
    lead.vibratoDepth = 0.18f;
    // Notes held for less than 0.25 s are released before the vibrato sets in.
    lead.vibratoDelay = 0.25f;
    lead.level = 0.4f * velocity;
    Signal note = synth::Render(lead);
    Tone body = lead;
    body.wave = Wave::Triangle;
    body.frequency = f * 2.f;
    body.level = 0.05f * velocity;
    note.Mix(synth::Render(body));
    note.Mix(Breath(0.06f, f * 2.f, 0.04f * velocity, static_cast<uint32_t>(f)));
    return note;
  };
}

synth::Instrument Kick() {
  return [](float, float, float velocity) {
    Tone drum;
    drum.frequency = 140.f;
    drum.glideTo = 48.f;
    drum.glideTime = 0.11f;
    drum.gate = 0.05f;
    drum.envelope = {0.001f, 0.28f, 0.f, 0.12f};
    drum.level = 0.8f * velocity;
    Signal hit = synth::Render(drum);
    hit.Mix(Breath(0.012f, 1200.f, 0.05f * velocity, 7));
    return hit;
  };
}

synth::Instrument Snare() {
  return [](float, float, float velocity) {
    Signal hit = synth::Render(synth::NoiseBurst{0.003f, 0.17f, 2400.f, 1400.f, 0.7f, 0.5f * velocity, 11});
    Tone body;
    body.wave = Wave::Triangle;
    body.frequency = 190.f;
    body.glideTo = 160.f;
    body.gate = 0.02f;
    body.envelope = {0.001f, 0.07f, 0.f, 0.03f};
    body.level = 0.25f * velocity;
    hit.Mix(synth::Render(body));
    return hit;
  };
}

synth::Instrument Shaker() {
  return [](float, float, float velocity) {
    return synth::Render(synth::NoiseBurst{0.012f, 0.06f, 4800.f, 0, 1.f, 0.3f * velocity, 23});
  };
}

synth::Instrument Clap() {
  return [](float, float, float velocity) {
    Signal clap;
    // The bursts start at 0, 9 and 18 ms; the last is ten times as long and forms the tail, and
    // each has its own seed.
    for (int burst = 0; burst < 3; ++burst)  // hands never meet all at once
      clap.Mix(Breath(burst == 2 ? 0.12f : 0.012f, 1500.f, 0.35f * velocity, 31u + static_cast<uint32_t>(burst)),
               0.009f * static_cast<float>(burst));
    return clap;
  };
}

}  // namespace brimble::Instruments
