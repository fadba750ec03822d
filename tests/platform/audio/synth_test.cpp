// The synthesiser: pitch, oscillators, envelopes, sweeps, filters, plucked strings and effects.

#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_test_util.h"
#include "platform/audio/signal_stats.h"

namespace brimble::synth {
namespace {

using testing::MeasuredFrequency;
using testing::Strength;

// RMS of the stretch between two times, cut at the end of the signal. Just the end is clamped and
// to - from is unsigned, so fromSeconds must lie inside the signal. From 0.2 to 0.8 s at 48 kHz
// this reads samples 9600 up to 38400.
float RmsBetween(const Signal& s, float fromSeconds, float toSeconds) {
  const auto from = static_cast<size_t>(fromSeconds * kRate);
  const auto to = std::min(s.size(), static_cast<size_t>(toSeconds * kRate));
  return SignalStats::Of(s.samples().subspan(from, to - from)).rms;
}

// A plain tone at level 0.5 for the tests to vary. With sustain at 1 the level stays flat from the
// end of the 5 ms attack until the gate closes, so a window clear of both ends measures the
// oscillator and not the envelope.
Tone Steady(Wave wave, float frequency, float seconds = 1.f) {
  Tone t;
  t.wave = wave;
  t.frequency = frequency;
  t.gate = seconds;
  t.envelope = {0.005f, 0.f, 1.f, 0.02f};
  t.level = 0.5f;
  return t;
}

TEST(SynthPitch, NoteNamesAndFrequencies) {
  struct Case {
    const char* name;
    int note;
  };
  // Octave numbers change at C and C-1 is note 0, so C4 is 12 * 5 = 60. Accidentals may cross that
  // border: Cb4 is 60 - 1 = 59, a B by sound though it is written in octave 4.
  for (const Case& c : {Case{"C4", 60}, Case{"A4", 69}, Case{"F#5", 78}, Case{"Bb3", 58}, Case{"a2", 45},
                        Case{"C-1", 0}, Case{"G9", 127}, Case{"Cb4", 59}, Case{"E#4", 65}}) {
    EXPECT_EQ(NoteNumber(c.name), c.note) << c.name;
  }
  // A missing octave, trailing text and notes past the top of the range all give -1. G#9 would be
  // 128, one above the highest note, G9.
  for (const char* bad : {"", "H4", "C", "C#", "4", "C4x", "G#9", "C10", "-"}) EXPECT_EQ(NoteNumber(bad), -1) << bad;
  EXPECT_FLOAT_EQ(NoteFrequency(69), 440.f);
  // Nine semitones below A4: 440 * 2^(-9/12) = 261.63.
  EXPECT_NEAR(NoteFrequency(60), 261.63f, 0.01f);
  EXPECT_NEAR(Transpose(440.f, 12), 880.f, 1e-3f);
  EXPECT_NEAR(Transpose(440.f, -7), 293.66f, 0.01f);
}

TEST(SynthOscillators, EveryWaveSoundsAtItsPitchAndLevelWithoutOffset) {
  for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
    const Signal s = Render(Steady(wave, 330.f));
    SCOPED_TRACE(static_cast<int>(wave));
    EXPECT_NEAR(MeasuredFrequency(s.samples(), 0.1f, 0.9f, 330.f), 330.f, 1.f);
    const SignalStats stats = SignalStats::Of(s.samples());
    EXPECT_NEAR(stats.peak, 0.5f, 0.06f);  // the band-limited edges overshoot a little
    EXPECT_LT(std::fabs(stats.mean), 0.002f);
    // The one second gate plus the 0.02 s release, which is rendered after the gate closes.
    EXPECT_EQ(s.size(), static_cast<size_t>(1.02f * kRate));
  }
}

TEST(SynthOscillators, BandLimitedWavesKeepTheirPartialsFromFoldingBack) {
  // A 3.5 kHz saw or square has partials above the Nyquist frequency that a naive wave folds back to 1, 2.5
  // and 4.5 kHz (49, 45.5 and 52.5 kHz mirrored; a square has only the odd ones); the corrected waves keep
  // those places nearly empty.
  for (Wave wave : {Wave::Saw, Wave::Square}) {
    const Signal s = Render(Steady(wave, 3500.f));
    // Skips the first 0.1 s, attack included, and keeps half a second. That holds a whole number
    // of cycles of the frequencies probed below: 1750 at 3.5 kHz, and 500, 1250 and 2250 at the
    // aliases.
    const auto steady = s.samples().subspan(4800, 24000);
    std::vector<float> naive(steady.size());
    for (size_t i = 0; i < naive.size(); ++i) {
      const double phase = std::fmod(3500.0 * static_cast<double>(i) / kRate, 1.0);
      // Both naive waves span -0.5 to 0.5, the same level as the rendered tone, so their strengths
      // can be compared directly.
      naive[i] = wave == Wave::Saw ? static_cast<float>(phase - 0.5) : (phase < 0.5 ? 0.5f : -0.5f);
    }
    const double fundamental = Strength(steady, 3500);
    SCOPED_TRACE(static_cast<int>(wave));
    // The fundamental has to survive at about its naive strength; otherwise a wave that was merely
    // dulled or quiet could pass for a clean one.
    EXPECT_NEAR(fundamental, Strength(naive, 3500), 0.2 * fundamental);
    const std::vector<double> aliases = wave == Wave::Saw ? std::vector{1000.0, 2500.0, 4500.0} : std::vector{2500.0, 4500.0};
    for (double alias : aliases) {
      EXPECT_LT(Strength(steady, alias), 0.01 * fundamental) << alias;
      EXPECT_GT(Strength(naive, alias), 0.03 * fundamental) << alias;  // the fault the correction removes
    }
  }
}

TEST(SynthOscillators, NoiseIsRepeatableCentredAndFull) {
  Tone t = Steady(Wave::Noise, 0);
  t.seed = 42;
  const Signal a = Render(t);
  const Signal b = Render(t);
  t.seed = 43;
  const Signal c = Render(t);
  // The three-iterator form of std::equal does not check lengths. It is enough here because the
  // tones differ in nothing but their seed and so last equally long.
  EXPECT_TRUE(std::equal(a.samples().begin(), a.samples().end(), b.samples().begin()));
  EXPECT_FALSE(std::equal(a.samples().begin(), a.samples().end(), c.samples().begin()));
  const SignalStats stats = SignalStats::Of(a.samples());
  EXPECT_LT(std::fabs(stats.mean), 0.01f);
  // Uniform values between -0.5 and 0.5 have an RMS of 0.5 / sqrt(3), about 0.289. The short
  // attack and release lower it by less than the tolerance.
  EXPECT_NEAR(stats.rms, 0.5f / std::sqrt(3.f), 0.01f);  // uniform noise
}

TEST(SynthEnvelope, AttackDecaySustainRelease) {
  // Attack 10 ms, decay 100 ms, sustain level 0.5, release 200 ms. The second argument of At is
  // the time at which the note is let go.
  const Envelope e{0.01f, 0.1f, 0.5f, 0.2f};
  EXPECT_EQ(e.At(-0.1f, 1.f), 0.f);
  // The attack is a straight line: half its time gives half the level.
  EXPECT_NEAR(e.At(0.005f, 1.f), 0.5f, 1e-5f);
  EXPECT_NEAR(e.At(0.01f, 1.f), 1.f, 1e-5f);
  EXPECT_NEAR(e.At(0.11f, 1.f), 0.5f, 1e-5f);  // decayed to the sustain level
  EXPECT_NEAR(e.At(0.5f, 1.f), 0.5f, 1e-5f);
  EXPECT_NEAR(e.At(1.f, 1.f), 0.5f, 1e-5f);     // let go: the release starts from where it was
  // Half way through the release a straight line from 0.5 would still be at 0.25, so this bound
  // demands a curve that drops fast at first.
  EXPECT_LT(e.At(1.1f, 1.f), 0.05f);
  EXPECT_EQ(e.At(1.2f, 1.f), 0.f);              // and ends exactly at zero
  EXPECT_NEAR(e.At(0.0051f, 0.005f), 0.5f, 0.01f);  // let go half way up: it falls from half
  // The release keeps its full length after an early let-go: 0.005 + 0.2 = 0.205 s.
  EXPECT_EQ(e.At(0.205f, 0.005f), 0.f);
  for (float t = 0; t < 1.2f; t += 0.001f) {
    ASSERT_GE(e.At(t, 1.f), 0.f);
    ASSERT_LE(e.At(t, 1.f), 1.f);
  }
  const Envelope instant{0, 0.1f, 0.f, 0.f};
  EXPECT_GT(instant.At(0.0005f, 1.f), 0.f);  // even "no attack" takes a millisecond
  EXPECT_LT(instant.At(0.0005f, 1.f), 1.f);
}

TEST(SynthEnvelope, ReleasedNotesFadeToSilenceWithoutAClick) {
  Tone t = Steady(Wave::Sine, 440.f, 0.3f);
  t.envelope = {0.002f, 0.05f, 0.6f, 0.1f};
  const Signal s = Render(t);
  // The steepest step of a 440 Hz sine at level 0.5 is about 0.029 between neighbouring samples.
  // With the 0.01 allowance, a jump at the start, the let-go or the end would stand out.
  EXPECT_LT(SignalStats::Of(s.samples()).maxStep, 0.5f * 2 * 3.1416f * 440 / kRate + 0.01f);
  EXPECT_LT(std::fabs(s[s.size() - 1]), 1e-3f);
  EXPECT_EQ(s[0], 0.f);
}

TEST(SynthSweeps, AGlideEndsOnItsTargetAndVibratoWobblesAroundThePitch) {
  Tone glide = Steady(Wave::Sine, 200.f, 1.f);
  glide.glideTo = 800.f;
  glide.glideTime = 0.4f;
  const Signal g = Render(glide);
  EXPECT_NEAR(MeasuredFrequency(g.samples(), 0.f, 0.02f, 210.f), 210.f, 12.f);
  // The glide moves by equal ratios, not equal steps in hertz: half way from 200 to 800 is 200 *
  // sqrt(4) = 400, where a linear sweep would be at 500.
  EXPECT_NEAR(MeasuredFrequency(g.samples(), 0.2f, 0.21f, 400.f), 400.f, 12.f);  // half way up, in pitch
  EXPECT_NEAR(MeasuredFrequency(g.samples(), 0.5f, 1.f, 800.f), 800.f, 2.f);

  Tone vibrato = Steady(Wave::Sine, 440.f, 2.f);
  vibrato.vibratoRate = 5.f;
  vibrato.vibratoDepth = 1.f;
  const Signal v = Render(vibrato);
  // At 5 Hz one wobble takes 0.2 s, so the crest falls at 0.05 s and the trough at 0.15 s. The
  // windows are 20 ms wide around those points, and the depth counts in semitones: 440 * 2^(1/12)
  // = 466.
  EXPECT_NEAR(MeasuredFrequency(v.samples(), 0.04f, 0.06f, 466.f), 466.f, 6.f);  // the crest: a semitone up
  EXPECT_NEAR(MeasuredFrequency(v.samples(), 0.14f, 0.16f, 415.f), 415.f, 6.f);  // the trough: a semitone down
}

TEST(SynthFilters, LowPassAndHighPassSplitTheBand) {
  const Signal low = Render(Steady(Wave::Sine, 200.f));
  const Signal high = Render(Steady(Wave::Sine, 6000.f));
  // The 1100 Hz cutoff lies about two and a half octaves from both test tones, so the same limits
  // can serve either filter with the roles swapped.
  for (auto [type, keepsLow] : {std::pair{FilterType::LowPass, true}, std::pair{FilterType::HighPass, false}}) {
    // ApplyFilter works in place; the copies leave low and high untouched as the reference for the
    // ratios.
    Signal a = low, b = high;
    ApplyFilter(a, type, 1100.f);
    ApplyFilter(b, type, 1100.f);
    const float lowLeft = RmsBetween(a, 0.2f, 0.8f) / RmsBetween(low, 0.2f, 0.8f);
    const float highLeft = RmsBetween(b, 0.2f, 0.8f) / RmsBetween(high, 0.2f, 0.8f);
    if (keepsLow) {
      EXPECT_GT(lowLeft, 0.95f);
      EXPECT_LT(highLeft, 0.05f);
    } else {
      EXPECT_LT(lowLeft, 0.05f);
      EXPECT_GT(highLeft, 0.95f);
    }
  }
}

TEST(SynthFilters, ABandPassSweepMovesWhereTheEnergyIs) {
  Tone sweep = Steady(Wave::Noise, 0, 1.f);
  sweep.filter = {FilterType::BandPass, 300.f, 4000.f, 0, 2.f};
  const Signal s = Render(sweep);
  // Rising zero crossings per second, a rough measure of where the energy of a noise lies. It
  // should climb as the band moves from 300 towards 4000 Hz.
  auto brightness = [&](float from, float to) {
    const auto a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    return SignalStats::Of(s.samples().subspan(a, b - a)).risingZeroCrossings / (to - from);
  };
  EXPECT_GT(brightness(0.8f, 1.f), 2.5f * brightness(0.05f, 0.25f));
}

TEST(SynthFm, ModulationBrightensThenSettles) {
  Tone plain = Steady(Wave::Sine, 440.f);
  Tone bell = plain;
  bell.fmRatio = 3.5f;
  bell.fmIndex = 3.f;
  bell.fmIndexEnd = 0.f;
  bell.fmDecay = 0.05f;
  const Signal p = Render(plain), b = Render(bell);
  // The largest step between neighbouring samples stands in for brightness: at equal level, more
  // high partials make a steeper wave.
  auto bright = [](const Signal& s, float from, float to) {
    return SignalStats::Of(s.samples().subspan(static_cast<size_t>(from * kRate),
                                               static_cast<size_t>((to - from) * kRate)))
        .maxStep;
  };
  EXPECT_GT(bright(b, 0.f, 0.05f), 2.f * bright(p, 0.f, 0.05f));
  // By 0.6 s, twelve times fmDecay, the modulation has faded to its end value of 0, and the bell
  // must match the plain sine.
  EXPECT_NEAR(bright(b, 0.6f, 0.9f), bright(p, 0.6f, 0.9f), 0.005f);
  EXPECT_NEAR(MeasuredFrequency(b.samples(), 0.6f, 0.9f, 440.f), 440.f, 1.f);
}

TEST(SynthUnison, DetunedCopiesKeepTheLevelAndThePitch) {
  Tone wide = Steady(Wave::Saw, 220.f);
  wide.unison = 3;
  wide.detuneCents = 12;
  const Signal s = Render(wide);
  // Three saws at level 0.5 simply added could reach 1.5, so the copies have to share the level.
  EXPECT_LE(SignalStats::Of(s.samples()).peak, 0.55f);
  // A single copy 12 cents sharp would sit near 221.5 Hz, outside this tolerance; the detuning
  // must balance around the pitch.
  EXPECT_NEAR(MeasuredFrequency(s.samples(), 0.1f, 0.9f, 220.f), 220.f, 1.f);
}

TEST(SynthPluck, AStringRingsAtItsPitchAndDiesAway) {
  for (float f : {110.f, 220.f, 440.f, 880.f}) {
    Pluck p;
    p.frequency = f;
    p.seconds = 2.f;
    p.decay = 1.f;
    const Signal s = Render(p);
    SCOPED_TRACE(f);
    // At 880 Hz a period is 54.5 samples. Rounded to 54 or 55 it would give 889 or 873 Hz, both
    // outside the 4.4 Hz allowed here, so the tuning needs fractions of a sample.
    EXPECT_NEAR(MeasuredFrequency(s.samples(), 0.2f, 0.5f, f), f, f * 0.005f);  // in tune within a tenth of a semitone
    const float early = RmsBetween(s, 0.1f, 0.2f), late = RmsBetween(s, 0.6f, 0.7f);
    // The two windows start half a second apart, hence the division: a fall of 30 dB between them
    // is 60 dB a second.
    const float dbPerSecond = 20 * std::log10(late / early) / 0.5f;
    EXPECT_LT(dbPerSecond, -30.f);  // dies away, at about the 60 dB a second asked for
    EXPECT_GT(dbPerSecond, -90.f);
    EXPECT_LE(SignalStats::Of(s.samples()).peak, 0.6f);
    EXPECT_EQ(s[s.size() - 1], 0.f);
  }
}

TEST(SynthEffects, AnEchoRepeatsTheSoundSofterEachTime) {
  Signal blip(0.01f);
  blip[0] = 1.f;
  Echo(blip, 0.1f, 0.5f, 1.f);
  EXPECT_NEAR(blip[4800], 1.f, 1e-6f);
  EXPECT_NEAR(blip[9600], 0.5f, 1e-6f);
  EXPECT_NEAR(blip[14400], 0.25f, 1e-6f);
  // Ten repeats at half the level each reach 0.5^10, about 1/1024 or -60 dB.
  EXPECT_GE(blip.seconds(), 0.1f * 10);  // room for the repeats to fall below -60 dB
}

TEST(SynthEffects, ReverbAddsADecayingTailAndNoOffset) {
  Signal s = Render(Steady(Wave::Sine, 440.f, 0.2f));
  const size_t dry = s.size();
  AddReverb(s, {0.7f, 0.5f, 0.5f}, 2.f);
  EXPECT_GT(s.size(), dry + kRate);
  // The dry tone ends at 0.22 s, so both windows hear the reverb alone.
  const float tailStart = RmsBetween(s, 0.25f, 0.45f), tailEnd = RmsBetween(s, 1.8f, 2.2f);
  EXPECT_GT(tailStart, 0.001f);
  EXPECT_LT(tailEnd, tailStart * 0.3f);
  EXPECT_LT(std::fabs(SignalStats::Of(s.samples()).mean), 0.001f);
}

TEST(SynthFinishing, DcIsRemovedEndsAreSoftAndThePeakIsSet) {
  Signal s(0.5f);
  // A 500 Hz sine riding on an offset of 0.3: it swings between 0.1 and 0.5 and never reaches zero
  // by itself.
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f + 0.2f * std::sin(2 * 3.14159f * 500.f * i / kRate);
  const Signal done = Finish(s, 0.6f);
  const SignalStats stats = SignalStats::Of(done.samples().subspan(kRate / 10));
  EXPECT_LT(std::fabs(stats.mean), 0.01f);
  EXPECT_NEAR(SignalStats::Of(done.samples()).peak, 0.6f, 1e-5f);
  EXPECT_EQ(done[0], 0.f);
  EXPECT_EQ(done[done.size() - 1], 0.f);

  // Silence has no peak to scale up from; it must come out silent.
  Signal silent(0.1f);
  EXPECT_EQ(SignalStats::Of(Finish(silent, 0.6f).samples()).peak, 0.f);
}

TEST(SynthSignals, MixingGrowsToFitAndClipsCarryTheSamples) {
  Signal a(0.1f);
  Signal b(0.1f);
  b[0] = 0.5f;
  // Mixed in at 0.2 s with a gain of 2: a grows to 0.2 + 0.1 = 0.3 s, and the 0.5 in b arrives as
  // 1.
  a.Mix(b, 0.2f, 2.f);
  EXPECT_EQ(a.size(), static_cast<size_t>(0.3f * kRate));
  EXPECT_EQ(a[static_cast<size_t>(0.2f * kRate)], 1.f);
  const auto mono = a.ToClip("mono");
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->channels(), 1);
  EXPECT_EQ(mono->samples(), static_cast<int>(a.size()));
  const auto stereo = StereoClip("stereo", a, b);
  EXPECT_EQ(stereo->channels(), 2);
  EXPECT_EQ(stereo->samples(), static_cast<int>(a.size()));
  EXPECT_EQ(stereo->Sample(0, 1), 0.5f);
  EXPECT_EQ(stereo->Sample(static_cast<int>(b.size()), 1), 0.f);  // the shorter side is padded
}

TEST(AudioClips, BadLayoutsAreRefusedAndBadSamplesSilenced) {
  EXPECT_EQ(AudioClip::Create("three", std::vector<float>(6), 3, 48000), nullptr);
  EXPECT_EQ(AudioClip::Create("odd", std::vector<float>(5), 2, 48000), nullptr);
  EXPECT_EQ(AudioClip::Create("slow", std::vector<float>(5), 1, 10), nullptr);
  // Samples are interleaved, so the frames are (0.5, NaN) and (infinity, -0.5). The bad values
  // become 0 in place, which keeps their neighbours in the right channel, and samples() counts
  // frames, not floats.
  const auto clip = AudioClip::Create("nan", {0.5f, std::nanf(""), INFINITY, -0.5f}, 2, 44100);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 2);
  EXPECT_EQ(clip->Sample(0, 1), 0.f);
  EXPECT_EQ(clip->Sample(1, 0), 0.f);
  EXPECT_EQ(clip->Sample(1, 1), -0.5f);
  EXPECT_NEAR(clip->length(), 2.f / 44100.f, 1e-9f);
}

}  // namespace
}  // namespace brimble::synth
