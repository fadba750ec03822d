#pragma once
// The sequencer: multi-track music, written as text, rendered by the synthesiser into a clip.
//
// A Song has a tempo, a length in bars and tracks; a Track has an instrument (a function that renders one
// note), notes placed on beats, a level, a place in the stereo field and sends to the song's reverb and
// echo. A looping song folds its ringing tails back onto its start, so the clip loops without a seam.
//
// Notes as text (ParseNotes): tokens separated by spaces; "|" bar lines are only for the reader.
//   C4  F#5  Bb3      a note (C4 is middle C), for the current length
//   C4:0.5            a length in beats, which holds for the tokens that follow until another is given
//   E5@0.6            a velocity, 0..1, for this note only
//   C4+E4+G4:2        a chord
//   r  r:2            a rest
// Drum patterns (ParseHits): one character a step, "X" accent, "x" hit, "o" soft, "." or "-" rest.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"

namespace brimble::synth {

struct NoteEvent {
  float beat = 0;   // start, in beats from the start of the song
  float beats = 1;  // held for
  int note = 60;    // MIDI note number
  float velocity = 0.8f;
};

// Renders one note at `frequency` Hz, held `seconds`, with `velocity` 0..1. It may ring on past the
// held time; the sequencer mixes the whole of it.
using Instrument = std::function<Signal(float frequency, float seconds, float velocity)>;

struct Track {
  std::string name;
  Instrument instrument;
  std::vector<NoteEvent> notes;
  float gain = 0.5f;
  float pan = 0;         // -1 left .. 1 right
  float reverb = 0.15f;  // send to the song's reverb
  float echo = 0;        // send to the song's echo
};

struct Song {
  std::string name;
  float bpm = 120;
  int beatsPerBar = 4;
  int bars = 8;
  float swing = 0;  // 0..0.5: how late the second eighth of each beat falls, in eighths
  std::vector<Track> tracks;
  ReverbSettings reverb{0.55f, 0.45f, 0.3f};
  float echoBeats = 0.75f;
  float echoFeedback = 0.3f;
  float peak = 0.8f;  // the mix is brought to this level
  bool loop = true;   // tails wrap round to the start

  float beats() const { return static_cast<float>(bars * beatsPerBar); }
  float secondsPerBeat() const { return 60.f / bpm; }
  float seconds() const { return beats() * secondsPerBeat(); }
  // When a note on `beat` sounds, swing included.
  float SecondsAt(float beat) const;
};

struct StereoSignal {
  Signal left;
  Signal right;
};

// Tracks render in parallel; the result does not depend on how the threads ran.
StereoSignal RenderSong(const Song& song);
// A stereo clip named after the song: exactly its length when it loops, with its tail when it does not.
AudioClipPtr RenderSongClip(const Song& song);
// The same as 16-bit samples, as a tune is kept.
AudioClipPtr RenderSongClip16(const Song& song);

// A fingerprint of everything in the song that shapes its sound, and of the synthesiser's version. An
// instrument counts by its track's name: change what an instrument plays and raise kVersion.
uint64_t SongKey(const Song& song);

std::vector<NoteEvent> ParseNotes(std::string_view text, float startBeat = 0);
std::vector<NoteEvent> ParseHits(std::string_view pattern, float stepBeats, int note = 60, float startBeat = 0);
// `notes` again every `everyBeats`, `times` times in all.
std::vector<NoteEvent> Repeat(const std::vector<NoteEvent>& notes, int times, float everyBeats);
// `notes` moved by `semitones` and `beats`.
std::vector<NoteEvent> Shift(std::vector<NoteEvent> notes, int semitones, float beats = 0);
void Append(std::vector<NoteEvent>& to, const std::vector<NoteEvent>& notes);

}  // namespace brimble::synth
