#pragma once
// The mixer: voices of clips, resampled for pitch, ramped for volume, summed into stereo float frames.
//
// A Mixer belongs to one thread at a time: the device callback in the real game, the main thread when the
// audio runs on the frame clock. The main thread never touches it directly; it sends MixerCommands and reads
// VoiceReports back through a MixerBridge.
//
// De-click: the gain of a voice only ever moves along short linear ramps, so a start, a stop, a cut voice,
// a pause and a volume jump never step the waveform. A voice that is stopped fades out over kRampSeconds
// and only then leaves the mix. Pitch is a playback-rate factor; the clip is read with 4-point cubic
// interpolation, which keeps the top of the band clean when pitching up an octave or two.
//
// The voice pool is allocated once, at construction; rendering and applying commands never allocate.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace brimble {

using VoiceId = uint32_t;    // one playing clip
using SourceKey = uint32_t;  // the source the voice belongs to; source-wide commands address it

struct VoiceSettings {
  float volume = 1;  // 0..1
  float pitch = 1;   // playback-rate factor; 0 holds the voice, silent
  bool loop = false;
  bool mute = false;  // silent, but time goes on
  bool ignoreListenerVolume = false;
};

struct MixerCommand {
  enum class Kind : uint8_t {
    Start,           // a new voice of `source` plays `clip` from `startFrame`
    Update,          // every voice of `source` takes `settings`
    Pause,           // every voice of `source` fades out and holds its place
    Resume,          // every voice of `source` fades back in
    Stop,            // every voice of `source` fades out and ends
    Cut,             // just `voice` fades out and ends
    ListenerVolume,  // the master volume
  };
  Kind kind = Kind::Update;
  SourceKey source = 0;
  VoiceId voice = 0;
  AudioClipPtr clip;
  double startFrame = 0;
  float volumeScale = 1;  // one-shots: a factor on the source's volume
  bool oneShot = false;   // one-shots never loop
  VoiceSettings settings;
  float listenerVolume = 1;

  static MixerCommand Start(SourceKey source, VoiceId voice, AudioClipPtr clip, const VoiceSettings& settings,
                            double startFrame = 0);
  static MixerCommand StartOneShot(SourceKey source, VoiceId voice, AudioClipPtr clip, const VoiceSettings& settings,
                                   float volumeScale);
  static MixerCommand Update(SourceKey source, const VoiceSettings& settings);
  // Pause, Resume or Stop every voice of `source`.
  static MixerCommand ForSource(Kind kind, SourceKey source);
  static MixerCommand Cut(VoiceId voice);
  static MixerCommand Listener(float volume);
};

struct VoiceReport {
  SourceKey source = 0;
  VoiceId voice = 0;
  double frame = 0;  // position in the clip, in clip frames
};

class Mixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kDefaultMaxVoices = 256;
  static constexpr float kRampSeconds = 0.005f;       // stops, cuts, pauses, volume changes
  static constexpr float kStartRampSeconds = 0.001f;  // a new voice
  static constexpr float kMaxPitch = 16.f;
  // The sum passes a soft knee above this level, so a crowd of voices rounds off instead of clipping.
  static constexpr float kLimiterKnee = 0.8f;

  explicit Mixer(int sampleRate = kSampleRate, int maxVoices = kDefaultMaxVoices);

  void Apply(const MixerCommand& command);
  // Writes the mix of out.size() / 2 frames, interleaved left and right.
  void Render(std::span<float> out);

  // Appends the position of every live voice to `positions`, and every voice that ended since the last
  // call to `ended` (a voice that was refused a place in the pool ends at once).
  void Report(std::vector<VoiceReport>& positions, std::vector<VoiceReport>& ended);
  // Hands over the clips of voices that ended, so the last reference is dropped off the audio thread.
  void TakeRetiredClips(std::vector<AudioClipPtr>& out);
  void Retire(AudioClipPtr clip);

  int sampleRate() const { return sampleRate_; }
  int activeVoices() const { return static_cast<int>(active_); }
  int maxVoices() const { return static_cast<int>(voices_.size()); }
  float listenerVolume() const { return listenerVolume_; }
  // Starts refused because every voice was busy.
  int droppedStarts() const { return droppedStarts_; }

  // The soft knee of the master output, as a pure function for tests.
  static float SoftLimit(float x);

 private:
  struct Voice {
    AudioClipPtr clip;
    const float* data = nullptr;      // a float clip's samples
    const int16_t* data16 = nullptr;  // or a 16-bit clip's
    int frames = 0;
    int channels = 1;
    SourceKey source = 0;
    VoiceId id = 0;
    double position = 0;
    double step = 1;         // clip frames per output frame
    double rateRatio = 1;    // clip rate / output rate
    VoiceSettings settings;
    float volumeScale = 1;
    bool oneShot = false;
    bool paused = false;
    bool stopping = false;
    float gain = 0;
    float target = 0;
    float gainStep = 0;
    int rampLeft = 0;
  };

  float TargetGain(const Voice& v) const;
  void Retarget(Voice& v, int rampFrames);
  void UpdateStep(Voice& v);
  void StartVoice(const MixerCommand& c);
  template <class Fn>
  void ForSource(SourceKey source, Fn&& fn);
  // Mixes one voice into `out`; false when it has ended.
  template <int Channels, class T>
  bool RenderVoice(Voice& v, const T* data, float* out, int frames);
  template <int Channels, bool Interior, class T>
  static void RenderRun(Voice& v, const T* data, float* out, int frames);
  static int InteriorRun(const Voice& v, int limit);
  static constexpr int kMaxRun = 256;  // frames read in one go
  static bool SkipSilent(Voice& v, int frames);
  void EndVoice(size_t index);

  int sampleRate_;
  int rampFrames_;
  int startRampFrames_;
  std::vector<Voice> voices_;  // [0, active_) are live
  size_t active_ = 0;
  float listenerVolume_ = 1;
  int droppedStarts_ = 0;
  std::vector<VoiceReport> ended_;
  std::vector<AudioClipPtr> retired_;
};

}  // namespace brimble
