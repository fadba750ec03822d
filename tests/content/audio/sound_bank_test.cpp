// The sound bank, the instruments and the music, measured: kind to the ear, in tune, in key, seamless.

#include "content/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <set>

#include "content/audio/care_sounds.h"
#include "content/audio/game_sounds.h"
#include "content/audio/instruments.h"
#include "content/audio/music.h"
#include "platform/audio/audio_test_util.h"
#include "platform/audio/signal_stats.h"
#include "platform/core/log.h"

namespace brimble {

// Test names and messages show the sound's name (found by argument lookup, so outside the unnamed namespace).
void PrintTo(const NamedClip& c, std::ostream* os) { *os << c.name; }

namespace {

using testing::MeasuredFrequency;

// --- effects -----------------------------------------------------------------------------------------------

class SoundBankTest : public ::testing::TestWithParam<NamedClip> {};

// One set of limits holds for each sound of the three banks below, so a sound added to one of
// their All() lists is checked without a new test.
TEST_P(SoundBankTest, SoundsSoftCleanAndShort) {
  const AudioClipPtr& clip = GetParam().clip;
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), GetParam().name);
  EXPECT_EQ(clip->frequency(), 48000);
  const auto samples = clip->data();
  const SignalStats s = SignalStats::Of(samples);
  EXPECT_LE(s.peak, 0.7f);             // headroom for overlapping sounds
  EXPECT_GT(s.peak, 0.4f);             // and still clearly heard
  EXPECT_LT(std::fabs(s.mean), 0.002f);  // no offset
  EXPECT_LT(s.brightShare, 0.06f);     // little energy up where sounds turn shrill
  EXPECT_GT(clip->length(), 0.03f);
  EXPECT_LT(clip->length(), 1.f);
  EXPECT_LT(std::fabs(samples.front()), 0.01f);  // starts and ends in silence: no click either side
  // The end must be exactly zero, while the first sample may already have begun to move by up to
  // 0.01.
  EXPECT_EQ(samples.back(), 0.f);
}

// The prefixes keep the three groups apart. Within a group each sound's name becomes part of the
// test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bank, SoundBankTest, ::testing::ValuesIn(SoundBank::All()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(PuzzleGames, SoundBankTest, ::testing::ValuesIn(GameSounds::All()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(HouseCare, SoundBankTest, ::testing::ValuesIn(CareSounds::All()),
                         [](const auto& info) { return info.param.name; });

TEST(SoundBank, TheSameSoundEveryTime) {
  const auto a = SoundBank::Coin(), b = SoundBank::Coin();
  // Lengths come first because std::equal is given no end for the second clip and would read past
  // it if it were shorter.
  ASSERT_EQ(a->samples(), b->samples());
  EXPECT_TRUE(std::equal(a->data().begin(), a->data().end(), b->data().begin()));
}

TEST(SoundBank, TheCoinRingsOnItsTwoNotes) {
  // The clip is kept in a variable because data() is a view into its samples.
  const auto coin = SoundBank::Coin();
  const auto s = coin->data();
  // The two windows leave out 0.06 to 0.12 s, where one note gives way to the next. Five hertz is
  // less than a tenth of a semitone at either pitch.
  EXPECT_NEAR(MeasuredFrequency(s, 0.01f, 0.06f, 988.f), 987.8f, 5.f);   // B5
  EXPECT_NEAR(MeasuredFrequency(s, 0.12f, 0.3f, 1319.f), 1318.5f, 5.f);  // then E6
}

TEST(SoundBank, RefuseFallsInPitch) {
  const auto refuse = SoundBank::Refuse();
  const auto s = refuse->data();
  // No direct comparison is needed for the fall: the first note is at least 188 Hz and the second
  // at most 163, so the drop is 25 Hz or more.
  const float first = MeasuredFrequency(s, 0.02f, 0.1f, 196.f);
  const float second = MeasuredFrequency(s, 0.2f, 0.3f, 155.f);
  EXPECT_NEAR(first, 196.f, 8.f);  // G3, bending a little down
  EXPECT_NEAR(second, 155.f, 8.f);  // then E flat 3
}

// --- instruments -------------------------------------------------------------------------------------------

struct NamedInstrument {
  const char* name;
  synth::Instrument instrument;
  bool pitched;
};

void PrintTo(const NamedInstrument& i, std::ostream* os) { *os << i.name; }

class InstrumentTest : public ::testing::TestWithParam<NamedInstrument> {};

TEST_P(InstrumentTest, NotesAreInTuneWithinFullScaleAndEndInSilence) {
  for (int note : {43, 57, 69, 81}) {  // G2 to A5
    const float f = synth::NoteFrequency(static_cast<float>(note));
    const synth::Signal s = GetParam().instrument(f, 0.4f, 1.f);
    SCOPED_TRACE(note);
    // This also protects the read of the last sample below, where an empty signal would make
    // size() - 1 wrap around.
    ASSERT_GE(s.size(), 1200u);  // at least 25 ms
    const SignalStats stats = SignalStats::Of(s.samples());
    EXPECT_LT(stats.peak, 0.9f);
    EXPECT_GT(stats.peak, 0.05f);
    EXPECT_LT(std::fabs(s[s.size() - 1]), 1e-3f);
    if (GetParam().pitched) {
      // The window starts after the attack. The tolerance of 0.6 percent is about a tenth of a
      // semitone at any pitch: 0.6 Hz for the G2 at 98 Hz, 5.3 Hz for the A5 at 880.
      EXPECT_NEAR(MeasuredFrequency(s.samples(), 0.05f, 0.2f, f), f, f * 0.006f);
    }
  }
}

TEST_P(InstrumentTest, SofterNotesAreQuieter) {
  const float f = synth::NoteFrequency(64);
  const float loud = SignalStats::Of(GetParam().instrument(f, 0.3f, 1.f).samples()).rms;
  const float soft = SignalStats::Of(GetParam().instrument(f, 0.3f, 0.4f).samples()).rms;
  // Strength 0.4 need not give exactly 0.4 of the level. Anything under 0.6 passes, which leaves
  // room for instruments that do not respond in a straight line.
  EXPECT_LT(soft, 0.6f * loud);
}

INSTANTIATE_TEST_SUITE_P(Instruments, InstrumentTest,
                         ::testing::Values(NamedInstrument{"Marimba", Instruments::Marimba(), true},
                                           NamedInstrument{"MusicBox", Instruments::MusicBox(), true},
                                           NamedInstrument{"ElectricPiano", Instruments::ElectricPiano(), true},
                                           NamedInstrument{"Pluck", Instruments::Pluck(), true},
                                           NamedInstrument{"Bass", Instruments::Bass(), true},
                                           NamedInstrument{"Pad", Instruments::Pad(), true},
                                           NamedInstrument{"Whistle", Instruments::Whistle(), true},
                                           NamedInstrument{"Kick", Instruments::Kick(), false},
                                           NamedInstrument{"Snare", Instruments::Snare(), false},
                                           NamedInstrument{"Shaker", Instruments::Shaker(), false},
                                           NamedInstrument{"Clap", Instruments::Clap(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- music -------------------------------------------------------------------------------------------------

struct NamedSong {
  const char* name;
  // A function rather than a finished song, so that the notes are parsed inside the test, where
  // LogCapture can see the warnings.
  synth::Song (*song)();
  std::set<int> scale;  // pitch classes of the key
};

// Pitch classes count semitones up from C. The two keys differ in one note: C major has 5, F,
// where G major has 6, F sharp.
const std::set<int> kCMajor = {0, 2, 4, 5, 7, 9, 11};
const std::set<int> kGMajor = {7, 9, 11, 0, 2, 4, 6};

void PrintTo(const NamedSong& s, std::ostream* os) { *os << s.name; }

class SongTest : public ::testing::TestWithParam<NamedSong> {};

TEST_P(SongTest, EveryNoteIsInTheKeyAndInsideTheSong) {
  // Must exist before the song is built, or warnings from parsing its notes would be missed.
  LogCapture log;
  const synth::Song song = GetParam().song();
  EXPECT_TRUE(log.Warnings().empty());  // the written notes all parsed
  EXPECT_EQ(song.name, GetParam().name);
  for (const synth::Track& track : song.tracks) {
    SCOPED_TRACE(track.name);
    ASSERT_FALSE(track.notes.empty());
    float end = 0;
    for (const synth::NoteEvent& n : track.notes) {
      // The remainder drops the octave: note 69 gives 9, an A, which both keys have, while 66
      // gives 6 and fits G major only.
      EXPECT_EQ(GetParam().scale.count(n.note % 12), 1u) << "note " << n.note << " at beat " << n.beat;
      EXPECT_GE(n.beat, 0.f);
      // The latest end is kept, not the end of the last note in the list, since a long note may
      // outlast ones that start after it.
      end = std::max(end, n.beat + n.beats);
    }
    EXPECT_LE(end, song.beats() + 1e-3f);
    // These two must reach the last beat. Other tracks may fall silent earlier, but none may run
    // over the end of the loop.
    if (track.name == "Melody" || track.name == "Bass") {
      EXPECT_NEAR(end, song.beats(), 1e-3f);  // every bar is full
    }
  }
}

TEST_P(SongTest, TheClipLoopsSeamlesslyAtItsLengthWithRoomToSpare) {
  const synth::Song song = GetParam().song();
  const AudioClipPtr clip = synth::RenderSongClip(song);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_NEAR(clip->length(), song.seconds(), 1e-4f);
  EXPECT_GE(song.bars, 8);
  EXPECT_LE(song.bars, 16);
  for (int channel = 0; channel < 2; ++channel) {
    // Left and right are measured apart, since a step between neighbouring interleaved samples
    // would compare the two sides with each other.
    const auto side = Deinterleave(clip->data(), 2, channel);
    const SignalStats s = SignalStats::Of(side);
    SCOPED_TRACE(channel);
    EXPECT_LE(s.peak, 0.8f + 1e-5f);
    EXPECT_GT(s.rms, 0.05f);
    EXPECT_LT(std::fabs(s.mean), 0.002f);
    EXPECT_LT(s.brightShare, 0.02f);
    // Across the seam the wave moves no more than it does anywhere inside the loop.
    EXPECT_LE(std::fabs(side.front() - side.back()), s.maxStep);
  }
}

INSTANTIATE_TEST_SUITE_P(Music, SongTest,
                         ::testing::Values(NamedSong{"GalleryTune", &Music::GalleryTuneSong, kCMajor},
                                           NamedSong{"TitleTune", &Music::TitleTuneSong, kGMajor}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brimble
