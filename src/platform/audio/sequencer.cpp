/*
 * Turns notes written as text or hit patterns into finished stereo songs. The parsers produce
 * events timed in beats; RenderSong renders each track on a worker thread, then mixes the tracks
 * in order on the calling thread, feeding shared reverb and echo buses on the way. Effects come
 * next, then DC removal, then folding or trimming the tail, and scaling to the peak last, because
 * each earlier step can change the loudest sample. SongKey condenses a song's data into one number
 * without rendering it.
 */
#include "platform/audio/sequencer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <future>
#include <map>
#include <tuple>

#include "platform/core/log.h"

namespace brimble::synth {

namespace {

constexpr float kTailSeconds = 3.f;  // room for the last notes and the reverb to ring out
constexpr size_t kTracksAtOnce = 2;

// Accepts the text only if all of it is one finite number: "0.5x" stops short of the end and
// fails, and "inf" fails the last test. `out` may already have been overwritten when this returns
// false.
bool ParseFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

// "C4+E4:0.5@0.7" -> notes, length, velocity. False when anything in it is not understood.
bool ParseToken(std::string_view token, std::vector<int>& notes, float& length, float& velocity) {
  const size_t at = token.find('@');
  if (at != std::string_view::npos) {
    if (!ParseFloat(token.substr(at + 1), velocity) || velocity < 0.f || velocity > 1.f) return false;
    token = token.substr(0, at);
  }
  const size_t colon = token.find(':');
  if (colon != std::string_view::npos) {
    if (!ParseFloat(token.substr(colon + 1), length) || length <= 0.f) return false;
    token = token.substr(0, colon);
  }
  // A rest succeeds with no notes, and its length still counts. A token such as ":2" also has no
  // notes, but fails at the end.
  if (token == "r") return true;
  while (!token.empty()) {
    const size_t plus = token.find('+');
    const int note = NoteNumber(token.substr(0, plus));
    if (note < 0) return false;
    notes.push_back(note);
    token = plus == std::string_view::npos ? std::string_view{} : token.substr(plus + 1);
  }
  return !notes.empty();
}

// Equal-power pan.
std::pair<float, float> PanGains(float pan) {
  // The angle runs from 0 to a quarter turn: pan -1 gives gains 1 and 0, pan 0 gives about 0.707
  // on each side. The squares add up to 1 throughout.
  const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * 3.14159265f;
  return {std::cos(angle), std::sin(angle)};
}

// Adds everything past `length` samples back onto the start, as many times round as it takes.
void FoldTail(Signal& signal, size_t length) {
  // A length of zero would make the modulo below divide by zero. With length 4 and 10 samples,
  // samples 4 to 7 land on 0 to 3, and 8 and 9 on 0 and 1.
  if (length == 0) return;
  for (size_t i = length; i < signal.size(); ++i) signal[i % length] += signal[i];
  signal.SetFrames(length);
}

// One track on its own, before it is placed in the mix and sent to the effects.
Signal RenderTrack(const Song& song, const Track& track, float length) {
  Signal bus(length + kTailSeconds);
  if (!track.instrument) return bus;
  // Songs repeat themselves: render each distinct note once.
  std::map<std::tuple<int, float, float>, Signal> rendered;
  for (const NoteEvent& n : track.notes) {
    // Only the start decides: a note that begins inside the song but is held past its end is kept
    // and sounds into the tail.
    if (n.beat < 0.f || n.beat >= song.beats()) continue;
    const float held = n.beats * song.secondsPerBeat();
    // The key holds everything the instrument call depends on, so equal keys can share one
    // rendering. The start beat only decides where that rendering is mixed in.
    auto key = std::make_tuple(n.note, held, n.velocity);
    auto it = rendered.find(key);
    if (it == rendered.end())
      it = rendered.emplace(key, track.instrument(NoteFrequency(static_cast<float>(n.note)), held, n.velocity)).first;
    bus.Mix(it->second, song.SecondsAt(n.beat));
  }
  return bus;
}

}  // namespace

float Song::SecondsAt(float beat) const {
  // Beat 1.5 is eighth 3, an odd one, so a swing of 0.5 moves it to beat 1.75. Beat 1 (eighth 2)
  // and beat 1.25 (eighth 2.5) stay where they are.
  const float eighth = beat * 2.f;
  const float whole = std::floor(eighth);
  // Only notes that start exactly on an off-beat eighth swing.
  const bool offBeat = std::fabs(eighth - whole) < 1e-4f && static_cast<long>(whole) % 2 == 1;
  const float swung = offBeat ? beat + std::clamp(swing, 0.f, 0.5f) * 0.5f : beat;
  return swung * secondsPerBeat();
}

namespace {
void MixTrack(const Track& track, const Signal& bus, StereoSignal& out, Signal& reverbBus, Signal& echoBus) {
  const auto [left, right] = PanGains(track.pan);
  out.left.Mix(bus, 0, track.gain * left);
  out.right.Mix(bus, 0, track.gain * right);
  // The sends follow the track's gain but not its pan, so turning a track down also turns down its
  // share of the effects.
  if (track.reverb > 0.f) reverbBus.Mix(bus, 0, track.gain * track.reverb);
  if (track.echo > 0.f) echoBus.Mix(bus, 0, track.gain * track.echo);
}
}  // namespace

StereoSignal RenderSong(const Song& song) {
  const float length = song.seconds();
  StereoSignal out{Signal(length + kTailSeconds), Signal(length + kTailSeconds)};
  Signal reverbBus(length + kTailSeconds);
  Signal echoBus(length + kTailSeconds);

  // Tracks render side by side on their own threads (instruments are pure functions), a few at a time, as
  // each is a whole song's length of samples; they are mixed in order, so the result is the same sample for
  // sample however the threads ran.
  std::vector<std::future<Signal>> buses(song.tracks.size());
  // The tasks hold references into `song`, which must outlive them. The get calls below wait for
  // each one, and if an exception leaves early, the destructor of a future from std::async waits
  // too. Indexes past the last track are ignored, so the callers need no check.
  auto start = [&](size_t i) {
    if (i < song.tracks.size())
      buses[i] = std::async(std::launch::async, [&song, &track = song.tracks[i], length] { return RenderTrack(song, track, length); });
  };
  for (size_t i = 0; i < kTracksAtOnce; ++i) start(i);
  for (size_t i = 0; i < song.tracks.size(); ++i) {
    // Waits for track i, whichever finished first, and only then lets track i + 2 start. No more
    // than two unmixed tracks are therefore held at a time.
    MixTrack(song.tracks[i], buses[i].get(), out, reverbBus, echoBus);  // and the track's samples are gone
    start(i + kTracksAtOnce);
  }

  if (song.echoFeedback > 0.f && !echoBus.empty()) {
    // Left repeats on the echo's beat, right half a beat later: a gentle ping-pong.
    const Signal repeats = EchoOf(echoBus, song.echoBeats * song.secondsPerBeat(), song.echoFeedback);
    out.left.Mix(repeats, 0, 0.5f);
    out.right.Mix(repeats, song.secondsPerBeat() * 0.5f, 0.5f);
  }
  Reverb roomLeft(song.reverb, reverbBus.rate(), 0);
  Reverb roomRight(song.reverb, reverbBus.rate(), 23);
  // The signals may differ in length, so the longest sets the span and nothing is cut off. Past
  // the end of the reverb bus the rooms are fed silence and go on ringing.
  const size_t span = std::max({out.left.size(), out.right.size(), reverbBus.size()});
  out.left.SetFrames(span);
  out.right.SetFrames(span);
  for (size_t i = 0; i < span; ++i) {
    const float x = i < reverbBus.size() ? reverbBus[i] : 0.f;
    out.left[i] += song.reverb.wet * roomLeft.Process(x);
    out.right[i] += song.reverb.wet * roomRight.Process(x);
  }

  RemoveDc(out.left);
  RemoveDc(out.right);
  const auto loopFrames = static_cast<size_t>(std::round(length * static_cast<float>(kRate)));
  // A looping song gets its tail added to its own beginning, so the last notes and the reverb ring
  // on across the seam and the length stays exactly the song's. A song that plays once keeps its
  // tail after the end.
  if (song.loop) {
    FoldTail(out.left, loopFrames);
    FoldTail(out.right, loopFrames);
  } else {
    out.left.Trim();
    out.right.Trim();
  }
  // One maximum over both sides gives them the same gain and so keeps the stereo balance: a
  // loudest sample of 2 and a peak of 0.5 scale both by 0.25. Silence is left alone, as it would
  // divide by zero.
  float loudest = 0;
  for (const Signal* side : {&out.left, &out.right})
    for (float s : side->samples()) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0.f) {
    out.left.Gain(song.peak / loudest);
    out.right.Gain(song.peak / loudest);
  }
  return out;
}

AudioClipPtr RenderSongClip(const Song& song) {
  const StereoSignal stereo = RenderSong(song);
  return StereoClip(song.name, stereo.left, stereo.right);
}

AudioClipPtr RenderSongClip16(const Song& song) {
  const StereoSignal stereo = RenderSong(song);
  return StereoClip16(song.name, stereo.left, stereo.right);
}

namespace {
// FNV-1a over the bytes of each value, in order.
class Fingerprint {
 public:
  // Hashes the value's raw bytes, so structs are added field by field: padding could make equal
  // songs differ. A std::string takes the overload below, since its own bytes hold a pointer
  // rather than the text.
  template <class T>
  void Add(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
  }
  void Add(const std::string& text) {
    // The size goes in first, so "ab" followed by "c" does not feed the same bytes as "a" followed
    // by "bc". The track and note counts in SongKey separate their lists likewise.
    Add(text.size());
    for (char c : text) Add(c);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};
}  // namespace

// The order of the fields is part of the result, and a new field that affects the sound has to be
// added here. A track's instrument is a callable and takes no part, so changing it alone leaves
// the key as it was.
uint64_t SongKey(const Song& song) {
  Fingerprint f;
  f.Add(kVersion);
  f.Add(song.name);
  f.Add(song.bpm), f.Add(song.beatsPerBar), f.Add(song.bars), f.Add(song.swing);
  f.Add(song.reverb.room), f.Add(song.reverb.damping), f.Add(song.reverb.wet);
  f.Add(song.echoBeats), f.Add(song.echoFeedback), f.Add(song.peak), f.Add(song.loop);
  f.Add(song.tracks.size());
  for (const Track& track : song.tracks) {
    f.Add(track.name);
    f.Add(track.gain), f.Add(track.pan), f.Add(track.reverb), f.Add(track.echo);
    f.Add(track.notes.size());
    for (const NoteEvent& note : track.notes) f.Add(note.beat), f.Add(note.beats), f.Add(note.note), f.Add(note.velocity);
  }
  return f.value();
}

// --- notes as text ------------------------------------------------------------------------------------

std::vector<NoteEvent> ParseNotes(std::string_view text, float startBeat) {
  std::vector<NoteEvent> out;
  float beat = startBeat;
  // The length carries over from token to token, while velocity starts again at 0.8. "C4:0.5 D4
  // r:2 E4" from beat 0 starts its tokens at beats 0, 0.5, 1 and 3, and E4 lasts 2 beats.
  float length = 1;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t' || text[i] == '|')) ++i;
    // Without this, separators at the end of the text would yield an empty token and a warning.
    if (i >= text.size()) break;
    size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t' && text[end] != '|') ++end;
    const std::string_view token = text.substr(i, end - i);
    i = end;

    std::vector<int> notes;
    float tokenLength = length;
    float velocity = 0.8f;
    if (!ParseToken(token, notes, tokenLength, velocity)) {
      Log::Warning("notes: '{}' is not a note; taken as a rest", token);
      // A chord whose second note is bad has already stored its first, and a bad number may have
      // changed the length. Both are put back, so the rest takes the running length.
      notes.clear();
      tokenLength = length;
    }
    length = tokenLength;
    for (int note : notes) out.push_back({beat, length, note, velocity});
    beat += length;
  }
  return out;
}

// Each step character moves time on by `stepBeats`, whether it sounds or not: "x.o." with steps of
// 0.25 hits at beats 0 and 0.5 and fills one beat.
std::vector<NoteEvent> ParseHits(std::string_view pattern, float stepBeats, int note, float startBeat) {
  std::vector<NoteEvent> out;
  float beat = startBeat;
  for (char c : pattern) {
    float velocity = 0;
    switch (c) {
      case 'X':
        velocity = 1.f;
        break;
      case 'x':
        velocity = 0.75f;
        break;
      case 'o':
        velocity = 0.45f;
        break;
      case '.':
      case '-':
        break;
      default:
        continue;  // spaces and bar lines take no time
    }
    if (velocity > 0.f) out.push_back({beat, stepBeats, note, velocity});
    beat += stepBeats;
  }
  return out;
}

// Copies start `everyBeats` apart however long the pattern is, so a longer pattern overlaps
// itself. A zero or negative `times` gives an empty list; the max keeps a negative one from
// becoming a huge reserve.
std::vector<NoteEvent> Repeat(const std::vector<NoteEvent>& notes, int times, float everyBeats) {
  std::vector<NoteEvent> out;
  out.reserve(notes.size() * static_cast<size_t>(std::max(0, times)));
  for (int t = 0; t < times; ++t) Append(out, Shift(notes, 0, everyBeats * static_cast<float>(t)));
  return out;
}

// Works on its own copy, so the caller's list is unchanged. Clamping loses pitch: note 120 up 12
// becomes 127, and back down 12 gives 115.
std::vector<NoteEvent> Shift(std::vector<NoteEvent> notes, int semitones, float beats) {
  for (NoteEvent& n : notes) {
    n.note = std::clamp(n.note + semitones, 0, 127);
    n.beat += beats;
  }
  return notes;
}

// The two lists must be different vectors, as insert may not read from the vector it is growing.
void Append(std::vector<NoteEvent>& to, const std::vector<NoteEvent>& notes) {
  to.insert(to.end(), notes.begin(), notes.end());
}

}  // namespace brimble::synth
