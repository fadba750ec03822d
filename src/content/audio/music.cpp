/*
 * Writes out five tunes as note text and renders them to clips. The functions ending in Song only
 * build data: strings are parsed into NoteEvents, helpers turn a chord list into strummed and held
 * parts, and MakeTrack binds each part to an instrument and a place in the mix. The matching clip
 * function passes that Song to RenderSongClip. Time is counted in beats, four to a bar, and the
 * parts of a tune line up only because their lengths add up to the same bars; a length changed in
 * one string shifts the later notes of that part.
 */
#include "content/audio/music.h"

#include <string>

#include "content/audio/instruments.h"

namespace brimble::Music {

using synth::NoteEvent;
using synth::ParseHits;
using synth::ParseNotes;
using synth::Song;
using synth::Track;

namespace {

// A chord a bar, played on the off-beats: the bounce of a ukulele. `chords` holds one chord a bar, such as
// "C4+E4+G4"; a bar of two chords is written "F4+A4+C5/G3+B3+D4".
std::vector<NoteEvent> OffBeatChords(const std::vector<std::string>& chords) {
  std::string text;
  for (const std::string& bar : chords) {
    // Without a slash split is npos, so substr returns the whole string and both halves of the bar
    // play the one chord.
    const size_t split = bar.find('/');
    const std::string first = bar.substr(0, split);
    const std::string second = split == std::string::npos ? first : bar.substr(split + 1);
    // Eight half-beat steps: rests on the beats, strums at 0.5, 1.5, 2.5 and 3.5, the second of
    // each pair softer. The 0.5 on the first rest carries on to the entries after it. For
    // "F4+A4+C5/G3+B3+D4" the F chord sounds at 0.5 and 1.5, the G chord at 2.5 and 3.5.
    text += "r:0.5 " + first + "@0.7 r " + first + "@0.55 r " + second + "@0.7 r " + second + "@0.55 | ";
  }
  return ParseNotes(text);
}

// The same chords held a bar each, for a pad.
std::vector<NoteEvent> HeldChords(const std::vector<std::string>& chords) {
  std::string text;
  for (const std::string& bar : chords) {
    const size_t split = bar.find('/');
    // An entry adds four beats either way, 4 or 2 + 2, so the pad changes chord where
    // OffBeatChords does.
    if (split == std::string::npos)
      text += bar + ":4@0.6 ";
    else
      text += bar.substr(0, split) + ":2@0.6 " + bar.substr(split + 1) + ":2@0.6 ";
  }
  return ParseNotes(text);
}

// The floats in a row are gain, pan, reverb and echo, so a swapped pair still compiles. The notes
// come by value: a caller passing a named list, such as melody, keeps its own copy and can use it
// for another track.
Track MakeTrack(const char* name, synth::Instrument instrument, std::vector<NoteEvent> notes, float gain, float pan,
                float reverb, float echo = 0) {
  Track t;
  t.name = name;
  t.instrument = std::move(instrument);
  t.notes = std::move(notes);
  t.gain = gain;
  t.pan = pan;
  t.reverb = reverb;
  t.echo = echo;
  return t;
}

}  // namespace

Song GalleryTuneSong() {
  Song song;
  song.name = "GalleryTune";
  song.bpm = 112;
  // Has to agree with the parts below: 8 bars are 32 beats, about 17.1 s at 112 bpm.
  song.bars = 8;
  song.swing = 0.12f;

  // A length carries on to the notes after it until another is given: the first bar is 0.5 + 0.5 +
  // 1 + 0.5 + 0.5 + 1 = 4 beats.
  const auto melody = ParseNotes(
      "E5:0.5 G5 C6:1 G5:0.5 E5 G5:1 | A5:0.5 G5 E5:1 C5:0.5 D5 E5:1 | F5:0.5 A5 C6:1 A5:0.5 F5 A5:1 | "
      "G5:1.5 F5:0.5 E5:1 D5:1 | E5:0.5 G5 C6:1 D6:0.5 C6 G5:1 | A5:0.5 C6 E6:1 D6:0.5 C6 A5:1 | "
      "F5:0.5 A5 G5 B5 D6:1 B5:1 | C6:2 G5:1 D5:1");
  // One entry a bar. Bar 7 changes chord halfway, and the bass moves from F2 to G2 on the same
  // beat.
  const std::vector<std::string> chords = {"C4+E4+G4", "C4+E4+A4", "C4+F4+A4", "B3+D4+G4",
                                           "C4+E4+G4", "C4+E4+A4", "C4+F4+A4/B3+D4+G4", "C4+E4+G4"};
  const auto bass = ParseNotes(
      "C3:1 r:0.5 C3:0.5 G2:1 C3:1 | A2:1 r:0.5 A2:0.5 E2:1 A2:1 | F2:1 r:0.5 F2:0.5 C3:1 F2:1 | "
      "G2:1 r:0.5 G2:0.5 D3:1 G2:1 | C3:1 r:0.5 C3:0.5 G2:1 C3:1 | A2:1 r:0.5 A2:0.5 E2:1 A2:1 | "
      "F2:1 r:0.5 F2:0.5 G2:1 G2:1 | C3:1 r:0.5 C3:0.5 G2:1 B2:1");

  song.tracks.push_back(MakeTrack("Melody", Instruments::Marimba(), melody, 0.55f, -0.1f, 0.25f, 0.18f));
  // Twelve semitones up, so the music box doubles the marimba an octave higher, kept well behind
  // it by the low gain.
  song.tracks.push_back(MakeTrack("Sparkle", Instruments::MusicBox(), synth::Shift(melody, 12), 0.12f, 0.3f, 0.3f));
  song.tracks.push_back(MakeTrack("Chords", Instruments::Pluck(), OffBeatChords(chords), 0.3f, 0.35f, 0.2f));
  song.tracks.push_back(MakeTrack("Pad", Instruments::Pad(), HeldChords(chords), 0.22f, -0.3f, 0.4f));
  song.tracks.push_back(MakeTrack("Bass", Instruments::Bass(), bass, 0.55f, 0.f, 0.05f));
  // Each character is half a beat, so eight make a bar; Repeat lays 8 copies 4 beats apart, 32
  // beats in all. The kick falls on beats 1 and 3, the snare below on 2 and 4.
  song.tracks.push_back(MakeTrack("Kick", Instruments::Kick(), synth::Repeat(ParseHits("X...x...", 0.5f), 8, 4), 0.45f, 0.f, 0.f));
  song.tracks.push_back(MakeTrack("Snare", Instruments::Snare(), synth::Repeat(ParseHits("..x...x.", 0.5f), 8, 4), 0.25f, 0.1f, 0.15f));
  song.tracks.push_back(MakeTrack("Shaker", Instruments::Shaker(), synth::Repeat(ParseHits("oxoxoxox", 0.5f), 8, 4), 0.14f, 0.4f, 0.1f));
  return song;
}

AudioClipPtr GalleryTune() { return synth::RenderSongClip(GalleryTuneSong()); }

Song TitleTuneSong() {
  Song song;
  song.name = "TitleTune";
  song.bpm = 124;
  // An 8-bar verse and an 8-bar chorus: 64 beats, about 31 s at 124 bpm.
  song.bars = 16;
  song.swing = 0.1f;

  const auto verse = ParseNotes(
      "D5:0.5 G5 B5:1 A5:0.5 G5 D5:1 | F#5:0.5 A5 D6:1 C6:0.5 A5 F#5:1 | G5:0.5 B5 E6:1 D6:0.5 B5 G5:1 | "
      "E5:0.5 G5 C6:1.5 B5:0.5 A5:1 | D5:0.5 G5 B5:1 D6:0.5 B5 G5:1 | A5:0.5 F#5 A5 D6 C6:1 A5:1 | "
      "G5:0.5 E5 G5 C6 B5 A5 F#5:1 | G5:2 r:1 D5:1");
  // The 32 after the text starts the chorus at beat 32, right after the verse's 8 bars; without it
  // the two would sound together.
  const auto chorus = ParseNotes(
      "E6:1 D6:0.5 C6 G5:1 E5:1 | F#6:1 E6:0.5 D6 A5:1 F#5:1 | B5:0.5 D6 F#6:1 E6:0.5 D6 B5:1 | "
      "G5:0.5 B5 E6:1.5 D6:0.5 B5:1 | C6:0.5 E6 G6:1 E6:0.5 C6 G5:1 | A5:0.5 D6 F#6:1 E6:0.5 D6 A5:1 | "
      "B5:1 D6:1 C6:0.5 B5 A5:1 | A5:1 B5:0.5 A5 F#5:1 E5:1",
      32);
  const std::vector<std::string> verseChords = {"G3+B3+D4", "F#3+A3+D4", "G3+B3+E4", "G3+C4+E4",
                                                "G3+B3+D4", "F#3+A3+D4", "G3+C4+E4/F#3+A3+D4", "G3+B3+D4"};
  const std::vector<std::string> chorusChords = {"G3+C4+E4", "F#3+A3+D4", "F#3+B3+D4", "G3+B3+E4",
                                                 "G3+C4+E4", "F#3+A3+D4", "G3+B3+D4/G3+C4+E4", "F#3+A3+D4"};
  std::vector<std::string> chords = verseChords;
  // No beat offset is needed here: an entry's place in the list is its bar, so the chorus chords
  // fall in bars 9 to 16.
  chords.insert(chords.end(), chorusChords.begin(), chorusChords.end());
  const auto verseBass = ParseNotes(
      "G2:1 r:0.5 G2:0.5 D3:1 G2:1 | D2:1 r:0.5 D2:0.5 A2:1 D2:1 | E2:1 r:0.5 E2:0.5 B2:1 E2:1 | "
      "C3:1 r:0.5 C3:0.5 G2:1 C3:1 | G2:1 r:0.5 G2:0.5 D3:1 G2:1 | D2:1 r:0.5 D2:0.5 A2:1 D2:1 | "
      "C3:1 r:0.5 C3:0.5 D3:1 D3:1 | G2:1 r:0.5 G2:0.5 D3:1 B2:1");
  // Eight half-beat notes a bar, against four notes in the verse, drive the chorus on; this part
  // starts at beat 32 too.
  const auto chorusBass = ParseNotes(
      "C3:0.5 C3 G2 C3 C3 G2 C3 E3 | D3:0.5 D3 A2 D3 D3 A2 D3 F#3 | B2:0.5 B2 F#2 B2 B2 F#2 B2 D3 | "
      "E2:0.5 E2 B2 E2 E2 B2 E2 G2 | C3:0.5 C3 G2 C3 C3 G2 C3 E3 | D3:0.5 D3 A2 D3 D3 A2 D3 F#3 | "
      "G2:0.5 G2 D3 G2 C3 C3 G2 C3 | D3:0.5 D3 A2 D3 D3 C3 B2 A2",
      32);
  auto melody = verse;
  // The chorus events already carry their own start beats, so joining the lists is enough.
  synth::Append(melody, chorus);
  auto bass = verseBass;
  synth::Append(bass, chorusBass);

  auto kick = synth::Repeat(ParseHits("X...x...", 0.5f), 8, 4);
  // The 60 is a note number that Kick ignores; it is given only to reach the next argument, the
  // start beat 32. The chorus kick lands on each beat, the verse's on 1 and 3.
  synth::Append(kick, synth::Repeat(ParseHits("X.x.X.x.", 0.5f, 60, 32), 8, 4));
  // The clap starts at beat 32 and the snare's 8 bars end there, so the one takes over the
  // backbeat from the other.
  auto clap = synth::Repeat(ParseHits("..x...x.", 0.5f, 60, 32), 8, 4);
  auto snare = synth::Repeat(ParseHits("..o...o.", 0.5f), 8, 4);

  song.tracks.push_back(MakeTrack("Melody", Instruments::MusicBox(), melody, 0.5f, -0.1f, 0.3f, 0.2f));
  song.tracks.push_back(MakeTrack("Doubling", Instruments::Marimba(), synth::Shift(melody, -12), 0.3f, 0.2f, 0.2f));
  song.tracks.push_back(MakeTrack("Chords", Instruments::Pluck(), OffBeatChords(chords), 0.32f, 0.35f, 0.2f));
  song.tracks.push_back(MakeTrack("Pad", Instruments::Pad(), HeldChords(chords), 0.2f, -0.35f, 0.45f));
  song.tracks.push_back(MakeTrack("Bass", Instruments::Bass(), bass, 0.55f, 0.f, 0.05f));
  song.tracks.push_back(MakeTrack("Kick", Instruments::Kick(), kick, 0.45f, 0.f, 0.f));
  song.tracks.push_back(MakeTrack("Snare", Instruments::Snare(), snare, 0.25f, 0.1f, 0.15f));
  song.tracks.push_back(MakeTrack("Clap", Instruments::Clap(), clap, 0.22f, -0.1f, 0.25f));
  // Repeated 16 times, not 8, as the shaker runs through verse and chorus.
  song.tracks.push_back(MakeTrack("Shaker", Instruments::Shaker(), synth::Repeat(ParseHits("oxoxoxox", 0.5f), 16, 4), 0.13f, 0.4f, 0.1f));
  return song;
}

AudioClipPtr TitleTune() { return synth::RenderSongClip(TitleTuneSong()); }

Song TownTuneSong() {
  Song song;
  song.name = "TownTune";
  song.bpm = 100;
  song.bars = 8;
  song.swing = 0.14f;

  // A# stands for B flat: the note strings in these tunes write black keys as sharps.
  const auto melody = ParseNotes(
      "C5:0.5 F5 A5:1 G5:0.5 F5 C5:1 | D5:0.5 F5 A#5:1 A5:0.5 G5 F5:1 | E5:0.5 G5 C6:1 A#5:0.5 A5 G5:1 | "
      "A5:1.5 G5:0.5 F5:2 | C5:0.5 F5 A5:1 C6:0.5 A5 F5:1 | A#5:0.5 A5 G5 F5 D5:1 F5:1 | "
      "G5:0.5 A5 A#5 C6 A5:1 G5:1 | F5:2 r:1 C5:1");
  const std::vector<std::string> chords = {"F3+A3+C4", "F3+A#3+D4", "E3+G3+C4", "F3+A3+C4",
                                           "F3+A3+C4", "F3+A#3+D4", "E3+G3+C4/E3+G3+A#3", "F3+A3+C4"};
  const auto bass = ParseNotes(
      "F2:1 r:0.5 F2:0.5 C3:1 F2:1 | A#2:1 r:0.5 A#2:0.5 F2:1 A#2:1 | C3:1 r:0.5 C3:0.5 G2:1 C3:1 | "
      "F2:1 r:0.5 F2:0.5 C3:1 F2:1 | F2:1 r:0.5 F2:0.5 C3:1 A2:1 | A#2:1 r:0.5 A#2:0.5 F2:1 D3:1 | "
      "C3:1 r:0.5 C3:0.5 G2:1 E2:1 | F2:1 r:0.5 F2:0.5 C3:1 F2:1");

  song.tracks.push_back(MakeTrack("Melody", Instruments::Whistle(), melody, 0.42f, -0.1f, 0.3f, 0.15f));
  song.tracks.push_back(MakeTrack("Bells", Instruments::MusicBox(), synth::Shift(melody, 12), 0.08f, 0.35f, 0.35f));
  song.tracks.push_back(MakeTrack("Chords", Instruments::Pluck(), OffBeatChords(chords), 0.32f, 0.3f, 0.2f));
  song.tracks.push_back(MakeTrack("Bass", Instruments::Bass(), bass, 0.5f, 0.f, 0.05f));
  // One kick a bar, on the first beat, with no snare or clap to answer it.
  song.tracks.push_back(MakeTrack("Kick", Instruments::Kick(), synth::Repeat(ParseHits("X.......", 0.5f), 8, 4), 0.3f, 0.f, 0.f));
  song.tracks.push_back(MakeTrack("Shaker", Instruments::Shaker(), synth::Repeat(ParseHits("oxoxoxox", 0.5f), 8, 4), 0.1f, 0.4f, 0.1f));
  return song;
}

AudioClipPtr TownTune() { return synth::RenderSongClip(TownTuneSong()); }

Song HouseTuneSong() {
  Song song;
  song.name = "HouseTune";
  song.bpm = 84;
  // The slowest of the five: 32 beats at 84 bpm last about 22.9 s. Swing is left at Song's
  // default.
  song.bars = 8;

  const auto melody = ParseNotes(
      "F#5:1 A5:1 D6:2 | C#6:1 B5:1 A5:2 | G5:1 B5:1 E6:1.5 D6:0.5 | C#6:4 | "
      "F#5:1 A5:1 D6:1.5 E6:0.5 | F#6:1 E6:1 D6:2 | B5:1 G5:1 A5:1 C#6:1 | D6:4");
  const std::vector<std::string> chords = {"D3+F#3+A3", "C#3+E3+A3", "B2+D3+G3", "C#3+E3+A3",
                                           "D3+F#3+A3", "D3+F#3+B3", "B2+D3+G3/C#3+E3+A3", "D3+F#3+A3"};
  const auto bass = ParseNotes("D2:2 A2:2 | A2:2 E2:2 | G2:2 D2:2 | A2:2 E2:2 | D2:2 A2:2 | B2:2 F#2:2 | G2:2 A2:2 | D2:4");

  song.tracks.push_back(MakeTrack("Melody", Instruments::ElectricPiano(), melody, 0.5f, -0.1f, 0.35f, 0.2f));
  song.tracks.push_back(MakeTrack("Sparkle", Instruments::MusicBox(), synth::Shift(melody, 12), 0.09f, 0.3f, 0.4f));
  song.tracks.push_back(MakeTrack("Pad", Instruments::Pad(), HeldChords(chords), 0.26f, -0.3f, 0.45f));
  song.tracks.push_back(MakeTrack("Bass", Instruments::Bass(), bass, 0.4f, 0.f, 0.1f));
  // Hits fall on the beats only, leaving the half-beats empty, and no other drum plays.
  song.tracks.push_back(MakeTrack("Shaker", Instruments::Shaker(), synth::Repeat(ParseHits("o.o.o.o.", 0.5f), 8, 4), 0.06f, 0.4f, 0.15f));
  return song;
}

AudioClipPtr HouseTune() { return synth::RenderSongClip(HouseTuneSong()); }

Song HubTuneSong() {
  Song song;
  song.name = "HubTune";
  song.bpm = 132;
  song.bars = 8;
  song.swing = 0.08f;

  const auto melody = ParseNotes(
      "C5:0.5 E5 G5 E5 C6:1 G5:1 | A5:0.5 G5 F5 E5 D5:2 | E5:0.5 F5 G5 A5 G5:1 E5:1 | "
      "D5:0.5 E5 D5 C5 G4:2 | C5:0.5 E5 G5 E5 C6:1 A5:1 | F5:0.5 A5 C6 A5 G5:2 | "
      "E5:0.5 G5 F5 D5 C5:1 B4:1 | C5:1 G4:1 C5:2");
  const std::vector<std::string> chords = {"C4+E4+G4", "F3+A3+C4/G3+B3+D4", "C4+E4+G4", "G3+B3+D4",
                                           "C4+E4+G4", "F3+A3+C4", "C4+E4+G4/G3+B3+D4", "C4+E4+G4"};
  // Bar 2 runs F2 C3 G2 D3, following the chord's change from F to G halfway.
  const auto bass = ParseNotes(
      "C3:1 G2:1 C3:1 G2:1 | F2:1 C3:1 G2:1 D3:1 | C3:1 G2:1 C3:1 E3:1 | G2:1 D3:1 G2:1 B2:1 | "
      "C3:1 G2:1 C3:1 A2:1 | F2:1 C3:1 F2:1 A2:1 | C3:1 G2:1 G2:1 B2:1 | C3:1 G2:1 C3:2");

  song.tracks.push_back(MakeTrack("Melody", Instruments::Marimba(), melody, 0.5f, -0.15f, 0.25f, 0.1f));
  song.tracks.push_back(MakeTrack("Bells", Instruments::MusicBox(), synth::Shift(melody, 12), 0.1f, 0.35f, 0.35f));
  song.tracks.push_back(MakeTrack("Chords", Instruments::Pluck(), OffBeatChords(chords), 0.3f, 0.3f, 0.2f));
  song.tracks.push_back(MakeTrack("Bass", Instruments::Bass(), bass, 0.45f, 0.f, 0.05f));
  song.tracks.push_back(MakeTrack("Kick", Instruments::Kick(), synth::Repeat(ParseHits("X...X...", 0.5f), 8, 4), 0.28f, 0.f, 0.f));
  song.tracks.push_back(MakeTrack("Clap", Instruments::Clap(), synth::Repeat(ParseHits("..x...x.", 0.5f), 8, 4), 0.12f, 0.2f, 0.1f));
  song.tracks.push_back(MakeTrack("Shaker", Instruments::Shaker(), synth::Repeat(ParseHits("oxoxoxox", 0.5f), 8, 4), 0.08f, 0.4f, 0.1f));
  return song;
}

AudioClipPtr HubTune() { return synth::RenderSongClip(HubTuneSong()); }

// Renders all five tunes afresh on each call, about 105 s of music, so keep the result. Each key
// repeats the song.name set above.
std::vector<NamedClip> All() {
  return {{"GalleryTune", GalleryTune()}, {"TitleTune", TitleTune()}, {"TownTune", TownTune()},
          {"HouseTune", HouseTune()}, {"HubTune", HubTune()}};
}

}  // namespace brimble::Music
