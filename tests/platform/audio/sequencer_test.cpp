// The sequencer: notes as text, placing notes in time, panning, seamless loops; WAV files.

#include "platform/audio/sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/signal_stats.h"
#include "platform/audio/tune_cache.h"
#include "platform/audio/wav.h"
#include "platform/core/log.h"
#include "support/engine_fixture.h"

namespace brimble::synth {
namespace {

// Checks the path from written notes to a playable clip: text is parsed into notes, songs of short
// blips are rendered to stereo, and the blips are located in the mix sample by sample. At 120
// beats a minute and 48000 samples a second a beat is 24000 samples, which the expected positions
// rest on. BlipSong turns reverb and echo off, so that Onsets finds the notes and not their tails.
// The remaining tests send clips through WAV files and through a cache that stores rendered songs
// under a path derived from their content.
TEST(SequencerText, NotesLengthsChordsAndRests) {
  // A length carries over to the tokens after it, a velocity does not: G4 and the chord take the
  // 0.5 of E4, but A4 is back at 0.8 after the chord's 0.5. Bar lines take no time, so A4 starts
  // at 2 + 0.5 + 2 = 4.5.
  const auto notes = ParseNotes("C4 E4:0.5 G4 | C5+E5@0.5 r:2 A4:1 |");
  ASSERT_EQ(notes.size(), 6u);
  struct Expect {
    float beat, beats;
    int note;
    float velocity;
  };
  const Expect expected[] = {{0, 1, 60, 0.8f},  {1, 0.5f, 64, 0.8f}, {1.5f, 0.5f, 67, 0.8f},
                             {2, 0.5f, 72, 0.5f}, {2, 0.5f, 76, 0.5f}, {4.5f, 1, 69, 0.8f}};
  for (size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(notes[i].beat, expected[i].beat);
    EXPECT_FLOAT_EQ(notes[i].beats, expected[i].beats);
    EXPECT_EQ(notes[i].note, expected[i].note);
    EXPECT_FLOAT_EQ(notes[i].velocity, expected[i].velocity);
  }
  // The second argument is the beat at which the text starts.
  EXPECT_FLOAT_EQ(ParseNotes("C4", 8)[0].beat, 8.f);
}

TEST(SequencerText, WhatIsNotANoteIsARestAndSaysSo) {
  // The capture has to exist before the parse, or the messages would be missed.
  LogCapture log;
  // Four ways to be wrong: an unknown note, a length that is no number, a negative length and a
  // velocity above 1.
  const auto notes = ParseNotes("C4 Q7 D4:x E4:-1 F4@2 G4");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].note, 67);
  EXPECT_FLOAT_EQ(notes[1].beat, 5.f);  // every bad token still took its beat
  EXPECT_EQ(log.Count("is not a note"), 4);
  EXPECT_TRUE(log.Contains("'Q7'"));
}

TEST(SequencerText, HitsRepeatsAndShifts) {
  // Each character is one step of half a beat, and the blank takes none: x is step 2 and lands on
  // beat 1, o is step 4 and lands on beat 2.
  const auto hits = ParseHits("X.x. o-..", 0.5f, 36);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_FLOAT_EQ(hits[0].velocity, 1.f);
  EXPECT_FLOAT_EQ(hits[1].beat, 1.f);
  EXPECT_FLOAT_EQ(hits[2].beat, 2.f);
  EXPECT_LT(hits[2].velocity, hits[1].velocity);
  const auto bars = Repeat(hits, 3, 4);
  ASSERT_EQ(bars.size(), 9u);
  // The third copy starts at beat 8, and its last hit lies 2 beats in.
  EXPECT_FLOAT_EQ(bars[8].beat, 10.f);
  const auto up = Shift(hits, 12, 1);
  EXPECT_EQ(up[0].note, 48);
  EXPECT_FLOAT_EQ(up[0].beat, 1.f);
  // 36 + 200 is past the top of the note range, so it is held at 127.
  EXPECT_EQ(Shift(hits, 200)[0].note, 127);
}

// A blip of known shape at every note (a fading 1.2 kHz cosine, loudest on its first sample), so where
// each lands can be read back from the mix.
Instrument Blip() {
  // The first two arguments are ignored, so every note sounds alike apart from its velocity. At
  // 48000 samples a second a blip is 480 samples long and its period is 40.
  return [](float, float, float velocity) {
    Signal s(0.01f);
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = velocity * (1.f - static_cast<float>(i) / s.size()) * std::cos(2 * 3.14159265f * 1200.f * i / kRate);
    return s;
  };
}

Song BlipSong(std::string_view notes, bool loop) {
  Song song;
  song.name = "Blips";
  song.bpm = 120;  // half a second a beat
  song.bars = 1;
  song.loop = loop;
  // With wet reverb or echo, copies of a blip could be taken for notes or hide the silence Onsets
  // looks for.
  song.reverb.wet = 0;
  song.echoFeedback = 0;
  Track t;
  t.instrument = Blip();
  t.notes = ParseNotes(notes);
  t.reverb = 0;
  song.tracks.push_back(t);
  return song;
}

std::vector<size_t> Onsets(const Signal& s) {
  std::vector<size_t> at;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::fabs(s[i]) > 0.5f) {
      // Later crests of a blip also pass 0.5, but the 40 samples before them, one full period, are
      // not quiet, so only the first counts. Near the start the window shrinks; at sample 0 it is
      // empty and has to count as silence. Notes must therefore peak above 0.5 and be separated by
      // at least 40 quiet samples.
      const size_t before = std::min<size_t>(i, 40);
      if (SignalStats::Of(s.samples().subspan(i - before, before)).peak <= 0.05f) at.push_back(i);
    }
  return at;
}

TEST(SequencerSongs, NotesLandOnTheirBeatsAndSwingDelaysTheOffBeats) {
  Song song = BlipSong("C4:0.5 C4 C4 C4 C4:1 C4:1", false);
  EXPECT_FLOAT_EQ(song.seconds(), 2.f);
  const auto straight = Onsets(RenderSong(song).left);
  // The carried length of 0.5 puts the notes on beats 0, 0.5, 1, 1.5, 2 and 3.
  EXPECT_EQ(straight, (std::vector<size_t>{0, 12000, 24000, 36000, 48000, 72000}));

  song.swing = 0.5f;  // the off-beat eighth moves a quarter of a beat later
  const auto swung = Onsets(RenderSong(song).left);
  // The notes on beats 0.5 and 1.5 move by 6000 samples, from 12000 to 18000 and from 36000 to
  // 42000; those on whole beats stay.
  EXPECT_EQ(swung, (std::vector<size_t>{0, 18000, 24000, 42000, 48000, 72000}));
}

TEST(SequencerSongs, EveryTrackOfABigBandIsMixedAndTheSixteenBitClipMatchesTheFloatOne) {
  // More tracks than render at once, each its own blip on its own beat (and a rest on the others).
  Song song = BlipSong("", true);
  song.tracks.clear();
  for (int beat = 0; beat < 7; ++beat) {
    Track t;
    t.instrument = Blip();
    t.notes = ParseNotes("C4", static_cast<float>(beat) + 0.5f);
    t.reverb = 0;
    song.tracks.push_back(t);
  }
  // Eight beats are needed, since the last blip is on beat 6.5 and notes past the end are left
  // out.
  song.bars = 2;
  const auto onsets = Onsets(RenderSong(song).left);
  EXPECT_EQ(onsets, (std::vector<size_t>{12000, 36000, 60000, 84000, 108000, 132000, 156000}));

  const AudioClipPtr wide = RenderSongClip(song);
  const AudioClipPtr narrow = RenderSongClip16(song);
  ASSERT_TRUE(narrow && narrow->sixteenBit());
  // Compared sample for sample, so rendering straight to 16-bit must round as the conversion does,
  // and two renders of one song must agree exactly.
  EXPECT_TRUE(std::ranges::equal(narrow->data16(), AudioClip::ToSixteenBit(wide)->data16()));
}

TEST(SequencerSongs, PanningPlacesATrackBetweenTheSpeakers) {
  for (float pan : {-1.f, 0.f, 0.5f, 1.f}) {
    Song song = BlipSong("C4", false);
    song.tracks[0].pan = pan;
    song.peak = 1.f;
    const StereoSignal out = RenderSong(song);
    const float l = SignalStats::Of(out.left.samples()).peak;
    const float r = SignalStats::Of(out.right.samples()).peak;
    SCOPED_TRACE(pan);
    // The angle runs from 0 at full left to a quarter turn at full right; pan 0.5 gives 67.5
    // degrees, or gains in the ratio 0.383 to 0.924. An angle also works at full right, where
    // dividing by the left peak would fail.
    EXPECT_NEAR(std::atan2(r, l), (pan + 1) * 3.14159265f / 4, 1e-3f);  // equal power
  }
}

TEST(SequencerSongs, ALoopFoldsItsTailOntoItsStart) {
  // The last note rings past the end of the bar: in a loop it is heard at the start instead.
  Song song = BlipSong("r:3.99 C4:0.01", true);
  const StereoSignal looped = RenderSong(song);
  // Exactly four beats, with no tail added, or the loop would fall out of time.
  EXPECT_EQ(looped.left.size(), 96000u);
  const auto onsets = Onsets(looped.left);
  ASSERT_EQ(onsets.size(), 1u);
  // 3.99 beats are 95760 samples, so the 480-sample blip runs 240 past the end. The folded half
  // starts at half height, which is why Onsets does not count it as a second note.
  EXPECT_EQ(onsets[0], 95760u);
  EXPECT_GT(SignalStats::Of(looped.left.samples().subspan(0, 240)).peak, 0.1f);  // the blip's end, on top
  const auto clip = RenderSongClip(song);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_FLOAT_EQ(clip->length(), 2.f);
  EXPECT_EQ(clip->name(), "Blips");

  song.loop = false;
  // Without a loop there is no start to fold onto, so the tail makes the signal longer.
  EXPECT_GT(RenderSong(song).left.size(), 96000u);
}

TEST(SequencerSongs, TheMixIsBroughtToItsPeakWithoutOffset) {
  Song song = BlipSong("C4 C4+E4+G4 C4 C4", true);
  // The chord stacks three blips on one sample, so the raw mix is louder than 0.7. The target
  // applies to the louder of the two channels.
  song.peak = 0.7f;
  song.reverb.wet = 0.3f;
  const StereoSignal out = RenderSong(song);
  EXPECT_NEAR(std::max(SignalStats::Of(out.left.samples()).peak, SignalStats::Of(out.right.samples()).peak), 0.7f,
              1e-5f);
  EXPECT_LT(std::fabs(SignalStats::Of(out.left.samples()).mean), 0.005f);
}

TEST(SequencerSongs, NotesOutsideTheSongAndSilentTracksAreLeftOut) {
  Song song = BlipSong("r:4 C4 C4", false);  // both after the last bar
  song.tracks.push_back(Track{});            // no instrument
  const StereoSignal out = RenderSong(song);
  // Raising an all-silent mix to its peak must leave it at zero; dividing by a peak of zero would
  // give NaN and fail here.
  EXPECT_EQ(SignalStats::Of(out.left.samples()).peak, 0.f);
}

TEST(WavFiles, AClipGoesOutAndComesBack) {
  testing::TempDir dir;
  std::vector<float> samples;
  for (int i = 0; i < 200; ++i) {
    samples.push_back(std::sin(i * 0.1f) * 0.5f);
    samples.push_back(i % 2 ? 1.5f : -1.5f);  // beyond full scale: written clipped
  }
  const auto clip = AudioClip::Create("tone", samples, 2, 44100);
  std::string error;
  ASSERT_TRUE(WriteWav(dir / "tone.wav", *clip, error)) << error;
  const auto back = ReadWav(dir / "tone.wav", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->frequency(), 44100);
  EXPECT_EQ(back->samples(), 200);
  EXPECT_EQ(back->name(), "tone");
  for (int i = 0; i < 200; ++i) {
    // The tolerance is about two 16-bit steps.
    ASSERT_NEAR(back->Sample(i, 0), clip->Sample(i, 0), 1.f / 16000);
    ASSERT_NEAR(std::fabs(back->Sample(i, 1)), 1.f, 1.f / 16000);
  }
}

TEST(WavFiles, ASixteenBitClipComesBackSampleForSampleAndStaysSixteenBit) {
  testing::TempDir dir;
  std::vector<int16_t> samples;
  // Steps of 7919 wrapped at 65536 scatter the values over the 16-bit range, and the first is
  // -32768, the lowest there is.
  for (int i = 0; i < 300; ++i) samples.push_back(static_cast<int16_t>((i * 7919) % 65536 - 32768));
  const auto clip = AudioClip::Create16("ramp", samples, 1, 22050);
  std::string error;
  ASSERT_TRUE(WriteWav(dir / "ramp.wav", *clip, error)) << error;
  // A 44-byte header, then 300 samples of two bytes each.
  EXPECT_EQ(std::filesystem::file_size(dir / "ramp.wav"), 44u + 600u);
  const auto back = ReadWav(dir / "ramp.wav", error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(back->sixteenBit());
  EXPECT_EQ(back->frequency(), 22050);
  EXPECT_TRUE(std::ranges::equal(back->data16(), samples));
}

TEST(WavFiles, DamagedAndMissingFilesAreRefusedWithAReason) {
  testing::TempDir dir;
  std::string error;
  EXPECT_EQ(ReadWav(dir / "missing.wav", error), nullptr);
  EXPECT_NE(error.find("cannot open"), std::string::npos);

  auto write = [&](const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  };
  // Cleared so that the message from the previous refusal cannot satisfy the next check.
  error.clear();
  EXPECT_EQ(ReadWav(write("text.wav", "hello, this is not a sound"), error), nullptr);
  EXPECT_NE(error.find("not a WAV"), std::string::npos);

  // A data chunk that claims far more bytes than the file holds.
  std::string liar = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x80\xbb\0\0\0\x77\x01\0\x02\0\x10\0", 36) +
                     std::string("data\xff\xff\xff\x7f\x01\x02", 10);
  error.clear();
  // The lengths 36 and 10 given to std::string matter: the bytes contain zeros, at which a plain
  // literal would be cut off.
  EXPECT_EQ(ReadWav(write("liar.wav", liar), error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace brimble::synth

namespace brimble::synth {
namespace {

// The tune cache: a song rendered once is read back; a changed song or a damaged file is rendered again.
TEST(TuneCache, ASongIsRenderedOnceThenReadBackUntilItChanges) {
  testing::TempDir dir;
  const Song song = BlipSong("C4 E4 G4 C5", true);
  const AudioClipPtr first = RenderSongCached(song, dir.path());
  ASSERT_TRUE(first);
  const auto path = TuneCachePath(song, dir.path());
  ASSERT_TRUE(std::filesystem::exists(path));
  const auto written = std::filesystem::last_write_time(path);

  const AudioClipPtr again = RenderSongCached(song, dir.path());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->name(), "Blips");
  EXPECT_EQ(std::filesystem::last_write_time(path), written);  // read, not rendered and stored again
  ASSERT_EQ(again->samples(), first->samples());
  for (int i = 0; i < first->samples(); i += 97) ASSERT_NEAR(again->Sample(i, 1), first->Sample(i, 1), 1.f / 16000) << i;
  // Held as 16-bit, rendered or read back alike: the same samples either way.
  ASSERT_TRUE(first->sixteenBit());
  ASSERT_TRUE(again->sixteenBit());
  // The first call must already return what it stores, or a song would differ between its first
  // playing and later ones.
  EXPECT_TRUE(std::ranges::equal(first->data16(), again->data16()));

  Song changed = song;
  // One note differs and the name stays the same, so the new path can only come from the content.
  changed.tracks[0].notes[1].note += 1;
  const auto changedPath = TuneCachePath(changed, dir.path());
  EXPECT_NE(changedPath, path);
  ASSERT_TRUE(RenderSongCached(changed, dir.path()));
  EXPECT_TRUE(std::filesystem::exists(changedPath));
  EXPECT_FALSE(std::filesystem::exists(path));  // the stale rendering is gone
}

TEST(TuneCache, ADamagedOrUnwritableCacheStillGivesTheSong) {
  testing::TempDir dir;
  const Song song = BlipSong("C4 C4", true);
  // Planted at the very path the cache will look up, so the damaged file is found and has to be
  // rejected.
  std::ofstream(TuneCachePath(song, dir.path()), std::ios::binary) << "RIFF, but not really";
  const AudioClipPtr clip = RenderSongCached(song, dir.path());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), RenderSongClip(song)->samples());
  std::string error;
  EXPECT_TRUE(ReadWav(TuneCachePath(song, dir.path()), error)) << error;  // stored anew

  // A folder cannot be created beneath a regular file, so storing must fail while the song is
  // still returned.
  std::ofstream(dir / "file") << "a file where the folder should be";
  EXPECT_TRUE(RenderSongCached(song, dir / "file" / "music"));
  EXPECT_TRUE(RenderSongCached(song, {}));
}

TEST(TuneCache, TheKeyFollowsEverythingThatShapesTheSound) {
  const Song song = BlipSong("C4 E4", true);
  // Each copy differs from the original in one field, so a failure points to the field the key
  // leaves out.
  std::vector<Song> variants(6, song);
  variants[0].bpm = 121;
  variants[1].tracks[0].gain = 0.4f;
  variants[2].tracks[0].notes[0].velocity = 0.5f;
  variants[3].reverb.wet = 0.3f;
  variants[4].loop = false;
  // Each BlipSong call makes a new instrument, yet equal songs must share a key, so a track's name
  // is what tells instruments apart.
  variants[5].tracks[0].name = "other instrument";
  for (const Song& v : variants) EXPECT_NE(SongKey(v), SongKey(song));
  // A song built separately with equal content gets the same key; otherwise a stored rendering
  // would not be found again.
  EXPECT_EQ(SongKey(BlipSong("C4 E4", true)), SongKey(song));
}

}  // namespace
}  // namespace brimble::synth
