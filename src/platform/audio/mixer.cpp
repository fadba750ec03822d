#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace brimble {

namespace {

// Catmull-Rom through four neighbouring samples, at `t` between x0 and x1.
inline float Cubic(float xm1, float x0, float x1, float x2, float t) {
  const float c1 = 0.5f * (x1 - xm1);
  const float c2 = xm1 - 2.5f * x0 + 2.f * x1 - 0.5f * x2;
  const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
  return ((c3 * t + c2) * t + c1) * t + x0;
}

inline float ToFloat(float s) { return s; }
inline float ToFloat(int16_t s) { return static_cast<float>(s) * (1.f / 32768.f); }

// Sample `frame` of one channel, wrapping for loops and silent outside a one-time clip.
template <class T>
inline float EdgeSample(const T* data, int frames, int channels, int channel, int frame, bool loop) {
  if (loop) {
    frame %= frames;
    if (frame < 0) frame += frames;
  } else if (frame < 0 || frame >= frames) {
    return 0.f;
  }
  return ToFloat(data[frame * channels + channel]);
}

}  // namespace

// --- commands ---------------------------------------------------------------------------------------

MixerCommand MixerCommand::Start(SourceKey source, VoiceId voice, AudioClipPtr clip, const VoiceSettings& settings,
                                 double startFrame) {
  MixerCommand c;
  c.kind = Kind::Start;
  c.source = source;
  c.voice = voice;
  c.clip = std::move(clip);
  c.settings = settings;
  c.startFrame = startFrame;
  return c;
}

MixerCommand MixerCommand::StartOneShot(SourceKey source, VoiceId voice, AudioClipPtr clip,
                                        const VoiceSettings& settings, float volumeScale) {
  MixerCommand c = Start(source, voice, std::move(clip), settings);
  c.oneShot = true;
  c.volumeScale = volumeScale;
  return c;
}

MixerCommand MixerCommand::Update(SourceKey source, const VoiceSettings& settings) {
  MixerCommand c = ForSource(Kind::Update, source);
  c.settings = settings;
  return c;
}

MixerCommand MixerCommand::ForSource(Kind kind, SourceKey source) {
  MixerCommand c;
  c.kind = kind;
  c.source = source;
  return c;
}

MixerCommand MixerCommand::Cut(VoiceId voice) {
  MixerCommand c;
  c.kind = Kind::Cut;
  c.voice = voice;
  return c;
}

MixerCommand MixerCommand::Listener(float volume) {
  MixerCommand c;
  c.kind = Kind::ListenerVolume;
  c.listenerVolume = volume;
  return c;
}

// --- the mixer ------------------------------------------------------------------------------------------

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate),
      rampFrames_(std::max(1, static_cast<int>(std::lround(kRampSeconds * static_cast<float>(sampleRate))))),
      startRampFrames_(std::max(1, static_cast<int>(std::lround(kStartRampSeconds * static_cast<float>(sampleRate))))),
      voices_(static_cast<size_t>(std::max(1, maxVoices))) {
  ended_.reserve(voices_.size() * 2);
  retired_.reserve(voices_.size() * 2);
}

float Mixer::SoftLimit(float x) {
  const float a = std::fabs(x);
  if (a <= kLimiterKnee) return x;
  constexpr float kRoom = 1.f - kLimiterKnee;
  return std::copysign(kLimiterKnee + kRoom * std::tanh((a - kLimiterKnee) / kRoom), x);
}

float Mixer::TargetGain(const Voice& v) const {
  if (v.stopping || v.paused || v.settings.mute || v.settings.pitch <= 0.f) return 0.f;
  float gain = std::clamp(v.settings.volume, 0.f, 1.f) * v.volumeScale;
  if (!v.settings.ignoreListenerVolume) gain *= listenerVolume_;
  return gain;
}

void Mixer::Retarget(Voice& v, int rampFrames) {
  const float target = TargetGain(v);
  if (target == v.target && (v.rampLeft > 0 || v.gain == target)) return;
  v.target = target;
  v.rampLeft = rampFrames;
  v.gainStep = (target - v.gain) / static_cast<float>(rampFrames);
}

void Mixer::UpdateStep(Voice& v) {
  v.step = static_cast<double>(std::clamp(v.settings.pitch, 0.f, kMaxPitch)) * v.rateRatio;
}

template <class Fn>
void Mixer::ForSource(SourceKey source, Fn&& fn) {
  for (size_t i = 0; i < active_; ++i)
    if (voices_[i].source == source) fn(voices_[i]);
}

void Mixer::StartVoice(const MixerCommand& c) {
  const bool playable = c.clip && c.clip->samples() > 0 && c.startFrame < c.clip->samples();
  if (!playable || active_ == voices_.size()) {
    if (playable) ++droppedStarts_;
    ended_.push_back({c.source, c.voice, 0});
    return;
  }
  Voice& v = voices_[active_++];
  v = Voice{};
  v.clip = c.clip;
  v.data = c.clip->data().data();
  v.data16 = c.clip->data16().data();
  v.frames = c.clip->samples();
  v.channels = c.clip->channels();
  v.source = c.source;
  v.id = c.voice;
  v.position = std::max(0.0, c.startFrame);
  v.rateRatio = static_cast<double>(c.clip->frequency()) / static_cast<double>(sampleRate_);
  v.settings = c.settings;
  v.oneShot = c.oneShot;
  if (v.oneShot) v.settings.loop = false;
  v.volumeScale = std::clamp(c.volumeScale, 0.f, 1.f);
  UpdateStep(v);
  Retarget(v, startRampFrames_);
}

void Mixer::Apply(const MixerCommand& c) {
  using Kind = MixerCommand::Kind;
  switch (c.kind) {
    case Kind::Start:
      StartVoice(c);
      break;
    case Kind::Update:
      ForSource(c.source, [&](Voice& v) {
        v.settings = c.settings;
        if (v.oneShot) v.settings.loop = false;
        UpdateStep(v);
        Retarget(v, rampFrames_);
      });
      break;
    case Kind::Pause:
    case Kind::Resume:
      ForSource(c.source, [&](Voice& v) {
        v.paused = c.kind == Kind::Pause;
        Retarget(v, rampFrames_);
      });
      break;
    case Kind::Stop:
      ForSource(c.source, [&](Voice& v) {
        v.stopping = true;
        Retarget(v, rampFrames_);
      });
      break;
    case Kind::Cut:
      for (size_t i = 0; i < active_; ++i)
        if (voices_[i].id == c.voice) {
          voices_[i].stopping = true;
          Retarget(voices_[i], rampFrames_);
        }
      break;
    case Kind::ListenerVolume:
      listenerVolume_ = std::clamp(c.listenerVolume, 0.f, 1.f);
      for (size_t i = 0; i < active_; ++i) Retarget(voices_[i], rampFrames_);
      break;
  }
}

// --- rendering ----------------------------------------------------------------------------------------

// A silent voice (volume 0, muted) keeps time without reading its clip.
bool Mixer::SkipSilent(Voice& v, int frames) {
  v.position += v.step * frames;
  if (v.position < v.frames) return true;
  if (!v.settings.loop) return false;
  v.position = std::fmod(v.position, static_cast<double>(v.frames));
  return true;
}

// How many frames from now the read position stays clear of both ends of the clip, where the four-point
// read needs no wrapping: every frame of the run reads samples i-1 .. i+2 inside the clip.
int Mixer::InteriorRun(const Voice& v, int limit) {
  if (v.position < 1.0) return 0;
  const double room = static_cast<double>(v.frames - 2) - v.position;
  if (room <= 0.0) return 0;
  if (v.step <= 0.0) return limit;
  const double frames = std::ceil(room / v.step) - 1.0;  // one short, against rounding as the position adds up
  return frames >= limit ? limit : std::max(0, static_cast<int>(frames));
}

template <int Channels, bool Interior, class T>
void Mixer::RenderRun(Voice& v, const T* data, float* out, int frames) {
  // Read the clip into a local buffer first, then scale and add it to the mix: neither loop stores where the
  // other reads, so both stay tight (the second one vectorises).
  float read[kMaxRun * Channels];
  const int length = v.frames;
  const bool loop = v.settings.loop;
  double position = v.position;
  const double step = v.step;
  if (Interior && step == 1.0 && position == std::floor(position)) {
    // At its own rate and on a whole frame, the clip is read straight through.
    const T* from = data + static_cast<ptrdiff_t>(position) * Channels;
    for (int i = 0; i < frames * Channels; ++i) read[i] = ToFloat(from[i]);
    position += frames;
  } else if constexpr (Interior) {
    // Inside a run the place is kept in 32.32 fixed point: an integer add a frame instead of a double one,
    // and the frame and fraction fall out with a shift and a mask. The run's end is taken from the exact
    // double sum, so no error builds up over a song.
    const double base = std::floor(position);
    uint64_t at = static_cast<uint64_t>((position - base) * 4294967296.0);
    const auto stride = static_cast<uint64_t>(step * 4294967296.0 + 0.5);
    const T* origin = data + (static_cast<ptrdiff_t>(base) - 1) * Channels;
    for (int n = 0; n < frames; ++n) {
      const T* p = origin + static_cast<ptrdiff_t>(at >> 32) * Channels;
      const float t = static_cast<float>(static_cast<uint32_t>(at)) * (1.f / 4294967296.f);
      for (int ch = 0; ch < Channels; ++ch)
        read[n * Channels + ch] = Cubic(ToFloat(p[ch]), ToFloat(p[Channels + ch]), ToFloat(p[2 * Channels + ch]),
                                        ToFloat(p[3 * Channels + ch]), t);
      at += stride;
    }
    position += step * frames;
  } else {
    for (int n = 0; n < frames; ++n) {
      const int i = static_cast<int>(position);
      const float t = static_cast<float>(position - i);
      for (int ch = 0; ch < Channels; ++ch)
        read[n * Channels + ch] =
            Cubic(EdgeSample(data, length, Channels, ch, i - 1, loop), EdgeSample(data, length, Channels, ch, i, loop),
                  EdgeSample(data, length, Channels, ch, i + 1, loop), EdgeSample(data, length, Channels, ch, i + 2, loop),
                  t);
      position += step;
    }
  }
  const float gain = v.gain;
  const float gainStep = v.rampLeft > 0 ? v.gainStep : 0.f;
  for (int n = 0; n < frames; ++n) {
    const float g = gain + gainStep * static_cast<float>(n);
    if constexpr (Channels == 1) {
      out[2 * n] += read[n] * g;
      out[2 * n + 1] += read[n] * g;
    } else {
      out[2 * n] += read[2 * n] * g;
      out[2 * n + 1] += read[2 * n + 1] * g;
    }
  }
  v.position = position;
  v.gain = gain + gainStep * static_cast<float>(frames);
  if (v.rampLeft > 0) {
    v.rampLeft -= frames;
    if (v.rampLeft == 0) v.gain = v.target;
  }
}

// Mixes the voice in runs: long branch-free runs inside the clip, single frames near its ends, and a new
// run wherever a gain ramp ends.
template <int Channels, class T>
bool Mixer::RenderVoice(Voice& v, const T* data, float* out, int frames) {
  int n = 0;
  while (n < frames) {
    if (v.rampLeft == 0 && v.gain == 0.f) {
      if (v.stopping) return false;
      if (v.paused) return true;  // holds its place without reading on
      return SkipSilent(v, frames - n);
    }
    int limit = std::min(frames - n, kMaxRun);
    if (v.rampLeft > 0) limit = std::min(limit, v.rampLeft);
    const int interior = InteriorRun(v, limit);
    if (interior > 0) {
      RenderRun<Channels, true>(v, data, out + 2 * n, interior);
      n += interior;
    } else {
      RenderRun<Channels, false>(v, data, out + 2 * n, 1);
      ++n;
    }
    if (v.position >= v.frames) {
      if (!v.settings.loop) return false;
      v.position = std::fmod(v.position, static_cast<double>(v.frames));
    }
  }
  return true;
}

void Mixer::EndVoice(size_t index) {
  Voice& v = voices_[index];
  ended_.push_back({v.source, v.id, v.position});
  retired_.push_back(std::move(v.clip));
  v.clip.reset();
  if (index != active_ - 1) voices_[index] = std::move(voices_[active_ - 1]);
  voices_[active_ - 1].clip.reset();
  --active_;
}

void Mixer::Render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.f);
  const int frames = static_cast<int>(out.size() / kChannels);
  size_t i = 0;
  while (i < active_) {
    Voice& v = voices_[i];
    const bool live = v.data16 ? (v.channels == 2 ? RenderVoice<2>(v, v.data16, out.data(), frames)
                                                  : RenderVoice<1>(v, v.data16, out.data(), frames))
                               : (v.channels == 2 ? RenderVoice<2>(v, v.data, out.data(), frames)
                                                  : RenderVoice<1>(v, v.data, out.data(), frames));
    if (live)
      ++i;
    else
      EndVoice(i);  // the last voice moves into slot i and is mixed next
  }
  for (float& s : out) s = SoftLimit(s);
}

// --- reports --------------------------------------------------------------------------------------------

void Mixer::Report(std::vector<VoiceReport>& positions, std::vector<VoiceReport>& ended) {
  for (size_t i = 0; i < active_; ++i) positions.push_back({voices_[i].source, voices_[i].id, voices_[i].position});
  ended.insert(ended.end(), ended_.begin(), ended_.end());
  ended_.clear();
}

void Mixer::TakeRetiredClips(std::vector<AudioClipPtr>& out) {
  for (auto& clip : retired_) out.push_back(std::move(clip));
  retired_.clear();
}

void Mixer::Retire(AudioClipPtr clip) {
  if (clip) retired_.push_back(std::move(clip));
}

}  // namespace brimble
