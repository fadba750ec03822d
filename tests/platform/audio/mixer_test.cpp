// The mixer on its own: pitch by resampling, de-clicked stops and cuts, silence, loops, the voice pool.

#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "audio_test_util.h"
#include "platform/audio/mixer_bridge.h"

namespace brimble {
namespace {

using testing::ConstantClip;
using testing::SineClip;
using Kind = MixerCommand::Kind;

// Exercises a software mixer without an audio device: tests send it commands, render interleaved
// stereo into a vector, then measure the samples or read the voice reports. The fixture's helpers
// work on one mixer per test, and a render moves its playing voices on, so the order of commands
// and renders is the test's timeline. Expected levels and positions follow by arithmetic from sine
// and constant clips of known shape. The later tests go through a bridge, where a frame of
// commands is submitted, takes effect in a render and is answered by a collect, in the last test
// with rendering on a second thread.
constexpr SourceKey kSource = 1;

class MixerTest : public ::testing::Test {
 protected:
  Mixer mixer;

  // Renders `seconds` and returns the left channel.
  std::vector<float> Left(float seconds) {
    // The frame count is cut to a whole number before it is doubled, so the buffer holds complete
    // left and right pairs: 0.25 s gives 12000 frames and 24000 floats.
    std::vector<float> stereo(static_cast<size_t>(seconds * Mixer::kSampleRate) * 2);
    // Rendering moves the voices on, so a second call hears the stretch right after the first, not
    // the same one again.
    mixer.Render(stereo);
    return Deinterleave(stereo, 2, 0);
  }
  // The defaults give voice 1 of kSource, which the silencing cases below rely on. A test that
  // plays several voices at once must pass separate voice ids.
  void Start(AudioClipPtr clip, VoiceSettings settings = {}, VoiceId voice = 1, SourceKey source = kSource) {
    mixer.Apply(MixerCommand::Start(source, voice, std::move(clip), settings));
  }
  std::vector<VoiceReport> Ended() {
    std::vector<VoiceReport> positions, ended;
    mixer.Report(positions, ended);
    return ended;
  }
};

TEST_F(MixerTest, PitchTwoPlaysASineAnOctaveHigher) {
  const auto clip = SineClip(440, 1.f);
  Start(clip);
  const int atPitch1 = SignalStats::Of(Left(0.25f)).risingZeroCrossings;

  // A second mixer starts the same clip from its first frame. At pitch 2 a quarter second uses up
  // half of the one-second clip, so it does not run out.
  Mixer octave;
  VoiceSettings up;
  up.pitch = 2;
  octave.Apply(MixerCommand::Start(kSource, 1, clip, up));
  std::vector<float> stereo(static_cast<size_t>(0.25f * Mixer::kSampleRate) * 2);
  octave.Render(stereo);
  const int atPitch2 = SignalStats::Of(Deinterleave(stereo, 2, 0)).risingZeroCrossings;

  EXPECT_NEAR(atPitch1, 110, 1);  // 440 Hz for a quarter second
  EXPECT_NEAR(atPitch2, 220, 1);
}

TEST_F(MixerTest, ASineComesThroughAtItsOwnLevelOnBothChannels) {
  Start(SineClip(300, 0.5f, 0.5f));
  // 9600 frames hold 60 periods of 300 Hz, so the peak is also measured on crests well past the
  // ramp at the start.
  std::vector<float> stereo(9600 * 2);
  mixer.Render(stereo);
  const auto left = Deinterleave(stereo, 2, 0);
  const auto right = Deinterleave(stereo, 2, 1);
  EXPECT_NEAR(SignalStats::Of(left).peak, 0.5f, 0.01f);
  EXPECT_EQ(left, right);
}

// Each way of silencing a loud, low sine mid-wave must ramp it down instead of stepping.
struct SilenceCase {
  const char* name;
  // Built before the test runs, so it must name the voice and source that Start uses by default.
  MixerCommand command;
  bool ends;  // the voice leaves the pool
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SilenceCase. Without it a failure would print the parameter's raw bytes.
void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

class MixerDeclickTest : public MixerTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(MixerDeclickTest, SilencingAVoiceLeavesNoClick) {
  // A 200 Hz sine at 0.9 moves at most 0.024 between samples; a hard cut at its crest would jump 0.9.
  Start(SineClip(200, 1.f, 0.9f));
  Left(0.1f + 1.f / 800.f);  // a quarter period past a zero crossing: at the crest
  mixer.Apply(GetParam().command);
  const auto after = Left(0.05f);
  EXPECT_LT(SignalStats::Of(after).maxStep, 0.03f);
  // The step check sees only neighbours inside this buffer. A drop exactly at the seam with the
  // previous one would escape it, and this catches that: the first sample must still be near 0.9.
  EXPECT_GT(std::fabs(after.front()), 0.8f);  // the fade starts from the crest
  // The fade must be over within these 2400 frames and end in exact zero, not just in something
  // small.
  EXPECT_EQ(after.back(), 0.f);
  EXPECT_EQ(mixer.activeVoices(), GetParam().ends ? 0 : 1);
}

// Stop and Cut free the voice once it has faded; the others only bring its gain to zero and keep
// it in the pool, so it can be heard again. Cut names a voice, while Stop and Pause name a source.
INSTANTIATE_TEST_SUITE_P(
    Mixer, MixerDeclickTest,
    ::testing::Values(SilenceCase{"Stop", MixerCommand::ForSource(Kind::Stop, kSource), true},
                      SilenceCase{"Cut", MixerCommand::Cut(1), true},
                      SilenceCase{"Pause", MixerCommand::ForSource(Kind::Pause, kSource), false},
                      SilenceCase{"VolumeToZero", MixerCommand::Update(kSource, VoiceSettings{.volume = 0}), false},
                      SilenceCase{"Mute", MixerCommand::Update(kSource, VoiceSettings{.mute = true}), false},
                      SilenceCase{"ListenerToZero", MixerCommand::Listener(0), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerTest, ACutVoiceFadesWhileItsReplacementStarts) {
  // A source restarting its clip: the old voice is cut and a new one starts in the same buffer.
  const auto clip = ConstantClip(0.7f, 1.f);
  Start(clip, {}, 1);
  Left(0.05f);
  mixer.Apply(MixerCommand::Cut(1));
  Start(clip, {}, 2);
  const auto after = Left(0.05f);
  EXPECT_LT(SignalStats::Of(after).maxStep, 0.02f);
  // Exactly 0.7 at the end means the old voice is fully gone and the new one fully up.
  EXPECT_NEAR(after.back(), 0.7f, 1e-5f);
  EXPECT_EQ(mixer.activeVoices(), 1);
}

TEST_F(MixerTest, VolumeJumpsAndNewVoicesAreRamped) {
  Start(ConstantClip(0.8f, 1.f), VoiceSettings{.volume = 0.2f});
  const auto start = Left(0.02f);
  mixer.Apply(MixerCommand::Update(kSource, VoiceSettings{.volume = 1}));
  const auto jump = Left(0.02f);
  // Going from 0.16 to 0.8 is a rise of 0.64, so steps below 0.01 spread it over more than 64
  // frames, yet it must be complete within the 960 rendered.
  EXPECT_LT(SignalStats::Of(start).maxStep, 0.01f);
  EXPECT_NEAR(start.back(), 0.16f, 1e-5f);
  EXPECT_LT(SignalStats::Of(jump).maxStep, 0.01f);
  EXPECT_NEAR(jump.back(), 0.8f, 1e-5f);
}

TEST_F(MixerTest, SilentSettingsGiveExactSilence) {
  struct Case {
    VoiceSettings settings;
    float listener;
  };
  for (const Case& c : {Case{{.volume = 0}, 1.f}, Case{{.mute = true}, 1.f}, Case{{.pitch = 0}, 1.f},
                        Case{{}, 0.f}}) {
    Mixer quiet;
    // The listener level is set before the start, so the voice has no audible level to ramp down
    // from.
    quiet.Apply(MixerCommand::Listener(c.listener));
    quiet.Apply(MixerCommand::Start(kSource, 1, SineClip(440, 1.f, 0.9f), c.settings));
    // Filled with ones, so a render that left the buffer untouched or added to it would show up as
    // a peak.
    std::vector<float> out(4800 * 2, 1.f);
    quiet.Render(out);
    EXPECT_EQ(SignalStats::Of(out).peak, 0.f);
  }
}

TEST_F(MixerTest, IgnoringTheListenerKeepsTheVoiceAtItsOwnVolume) {
  mixer.Apply(MixerCommand::Listener(0.25f));
  Start(ConstantClip(0.5f, 1.f), VoiceSettings{.ignoreListenerVolume = true}, 1, 1);
  Start(ConstantClip(0.5f, 1.f), VoiceSettings{}, 2, 2);
  // The first voice keeps its 0.5 and the second is scaled to 0.5 * 0.25 = 0.125. Their sum of
  // 0.625 is low enough to pass the limiter unchanged.
  EXPECT_NEAR(Left(0.02f).back(), 0.5f + 0.125f, 1e-5f);
}

TEST_F(MixerTest, MutedAndSilentVoicesKeepTime) {
  Start(SineClip(440, 1.f), VoiceSettings{.mute = true});
  Left(0.5f);
  std::vector<VoiceReport> positions, ended;
  mixer.Report(positions, ended);
  ASSERT_EQ(positions.size(), 1u);
  // Half a second at 48000 frames a second, the same place an audible voice would have reached.
  EXPECT_NEAR(positions[0].frame, 24000, 1);
}

TEST_F(MixerTest, AOneTimeVoiceEndsAtTheEndOfItsClip) {
  Start(SineClip(440, 0.1f));  // 4800 frames
  // 0.099 s stops at about frame 4752 of 4800; the next 0.002 s adds about 96 frames and crosses
  // the end.
  Left(0.099f);
  EXPECT_TRUE(Ended().empty());
  Left(0.002f);
  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].voice, 1u);
  EXPECT_EQ(mixer.activeVoices(), 0);
  std::vector<AudioClipPtr> retired;
  // The ended voice's clip comes back through the retired list, where the caller takes over the
  // reference.
  mixer.TakeRetiredClips(retired);
  EXPECT_EQ(retired.size(), 1u);
}

TEST_F(MixerTest, ALoopWrapsSeamlessly) {
  // 100 Hz for 0.1 s: ten whole periods, so the seam joins the end to the start.
  Start(SineClip(100, 0.1f, 0.9f), VoiceSettings{.loop = true});
  const auto out = Left(0.35f);
  // The ramp at the start adds its own slope to the sine's, so those frames are left out. The
  // seams at frames 4800, 9600 and 14400 stay in.
  const std::span afterStartRamp = std::span(out).subspan(100);
  EXPECT_LT(SignalStats::Of(afterStartRamp).maxStep, 0.013f);  // the sine's own steepest step is 0.0118
  EXPECT_NEAR(SignalStats::Of(out).risingZeroCrossings, 35, 1);
  std::vector<VoiceReport> positions, ended;
  mixer.Report(positions, ended);
  ASSERT_EQ(positions.size(), 1u);
  // 0.35 s is three full passes of 0.1 s and 0.05 s of the fourth, so the position counts within
  // the clip, not from the start of playing.
  EXPECT_NEAR(positions[0].frame, 0.05 * 48000, 1);
}

TEST_F(MixerTest, PausedVoicesHoldTheirPlaceAndResume) {
  Start(SineClip(440, 1.f), VoiceSettings{});
  Left(0.1f);
  mixer.Apply(MixerCommand::ForSource(Kind::Pause, kSource));
  Left(0.3f);
  std::vector<VoiceReport> positions, ended;
  mixer.Report(positions, ended);
  ASSERT_EQ(positions.size(), 1u);
  const double held = positions[0].frame;
  // Without the pause the voice would have reached frame 19200. The 300 frames of slack allow for
  // the clip moving on while it fades.
  EXPECT_NEAR(held, 0.1 * 48000, 300);  // plus the fade
  mixer.Apply(MixerCommand::ForSource(Kind::Resume, kSource));
  Left(0.1f);
  // Cleared so that the first entry can only come from the second report.
  positions.clear();
  mixer.Report(positions, ended);
  EXPECT_NEAR(positions[0].frame, held + 4800, 1);
}

TEST_F(MixerTest, AStereoClipKeepsItsSides) {
  std::vector<float> frames;
  for (int i = 0; i < 4800; ++i) {
    frames.push_back(0.25f);
    frames.push_back(-0.5f);
  }
  Start(AudioClip::Create("stereo", frames, 2, 48000));
  std::vector<float> out(2000 * 2);
  mixer.Render(out);
  // The last frame lies well past the start ramp, and its two floats are the left and the right
  // sample.
  EXPECT_NEAR(out[out.size() - 2], 0.25f, 1e-5f);
  EXPECT_NEAR(out[out.size() - 1], -0.5f, 1e-5f);
}

TEST_F(MixerTest, ClipsAtOtherRatesPlayAtTheirOwnSpeed) {
  const auto clip = SineClip(441, 1.f, 0.5f, 24000);
  Start(clip);
  // 441 Hz for half a second is about 220 periods. Read as if it were a 48000 Hz clip, it would
  // play twice as fast and give about 441.
  EXPECT_NEAR(SignalStats::Of(Left(0.5f)).risingZeroCrossings, 220, 1);
}

TEST_F(MixerTest, AFullPoolRefusesNewVoicesAndSaysSo) {
  Mixer small(Mixer::kSampleRate, 2);
  const auto clip = SineClip(440, 1.f);
  for (VoiceId v = 1; v <= 3; ++v) small.Apply(MixerCommand::Start(kSource, v, clip, {}));
  EXPECT_EQ(small.activeVoices(), 2);
  EXPECT_EQ(small.droppedStarts(), 1);
  std::vector<VoiceReport> positions, ended;
  small.Report(positions, ended);
  // The refused voice is reported as ended, so whoever asked for it is not left waiting for an end
  // that never comes.
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].voice, 3u);
}

TEST_F(MixerTest, ACrowdOfLoudVoicesIsLimitedBelowFullScale) {
  // Sixteen sines at 0.9 could add up to 14.4, far beyond full scale.
  for (VoiceId v = 1; v <= 16; ++v) Start(SineClip(220.f + 10.f * static_cast<float>(v), 1.f, 0.9f), {}, v);
  std::vector<float> out(24000 * 2);
  mixer.Render(out);
  EXPECT_LE(SignalStats::Of(out).peak, 1.f);
  EXPECT_GT(SignalStats::Of(out).peak, 0.9f);
  // At 0.5 and -0.8 the limiter changes nothing, so a mix at those levels passes as it is. Higher
  // up it still rises with its input but stays within 1, even for 100.
  EXPECT_EQ(Mixer::SoftLimit(0.5f), 0.5f);
  EXPECT_EQ(Mixer::SoftLimit(-0.8f), -0.8f);
  EXPECT_LE(Mixer::SoftLimit(100.f), 1.f);
  EXPECT_GT(Mixer::SoftLimit(0.9f), Mixer::SoftLimit(0.85f));
}

// A tune held as 16-bit plays as its float original does, to within the 16-bit step, at any pitch, looped
// across its end and in stereo.
TEST(MixerSixteenBit, PlaysAsTheFloatClipDoes) {
  struct Case {
    const char* what;
    AudioClipPtr clip;
    float pitch;
    bool loop;
  };
  std::vector<float> stereo;
  for (int i = 0; i < 4800; ++i) {
    stereo.push_back(0.6f * std::sin(static_cast<float>(i) * 0.05f));
    stereo.push_back(-0.3f * std::cos(static_cast<float>(i) * 0.031f));
  }
  const Case cases[] = {
      {"mono at its own rate", SineClip(440, 0.2f, 0.7f), 1.f, false},
      {"mono pitched up, looped", SineClip(440, 0.05f, 0.7f), 1.37f, true},
      {"stereo pitched down", AudioClip::Create("stereo", stereo, 2, 48000), 0.71f, false},
      {"at another rate", SineClip(300, 0.2f, 0.5f, 22050), 1.f, false},
  };
  for (const Case& c : cases) {
    const AudioClipPtr sixteen = AudioClip::ToSixteenBit(c.clip);
    ASSERT_TRUE(sixteen->sixteenBit()) << c.what;
    EXPECT_TRUE(sixteen->data().empty()) << c.what;
    EXPECT_EQ(sixteen->samples(), c.clip->samples()) << c.what;
    VoiceSettings settings;
    settings.pitch = c.pitch;
    settings.loop = c.loop;
    // Both mixers get the same commands, so gains and ramps agree and only the sample format can
    // make a difference.
    Mixer a, b;
    a.Apply(MixerCommand::Start(kSource, 1, c.clip, settings));
    b.Apply(MixerCommand::Start(kSource, 1, sixteen, settings));
    // In 9600 frames the looped clip of 2400 moves on by about 13150 and wraps five times, while
    // the stereo clip runs out after about 6760, so wraps and ends are compared too.
    std::vector<float> fromFloat(9600 * 2), from16(9600 * 2);
    a.Render(fromFloat);
    b.Render(from16);
    float worst = 0, loudest = 0;
    for (size_t i = 0; i < fromFloat.size(); ++i) {
      worst = std::max(worst, std::fabs(fromFloat[i] - from16[i]));
      loudest = std::max(loudest, std::fabs(fromFloat[i]));
    }
    EXPECT_LT(worst, 2.f / 32768.f) << c.what;
    EXPECT_GT(loudest, 0.2f) << c.what;  // it played at all
  }
}

TEST(MixerSixteenBit, FullScaleAndBeyondAreClampedNotWrapped) {
  const auto clip = AudioClip::ToSixteenBit(AudioClip::Create("loud", {1.f, -1.f, 3.f, -3.f, 0.f}, 1, 48000));
  EXPECT_EQ(std::vector<int16_t>(clip->data16().begin(), clip->data16().end()),
            (std::vector<int16_t>{32767, -32767, 32767, -32767, 0}));
  // The clamped 3.0 reads back as about 1; the excess is lost for good.
  EXPECT_NEAR(clip->Sample(2), 1.f, 1e-4f);
}

// --- the bridge --------------------------------------------------------------------------------------

TEST(MixerBridge, CommandsOfAFrameArriveTogetherAndReportsComeBack) {
  MixerBridge bridge;
  std::vector<MixerCommand> frame;
  frame.push_back(MixerCommand::Start(kSource, 7, ConstantClip(0.5f, 1.f), {}));
  // Both commands are in force before the first buffer, so the level settles at 0.5 * 0.5 = 0.25.
  frame.push_back(MixerCommand::Update(kSource, VoiceSettings{.volume = 0.5f}));
  bridge.Submit(frame);
  // Submit takes the commands out of the vector, which is then ready for the next frame.
  EXPECT_TRUE(frame.empty());

  std::vector<float> out(960 * 2);
  bridge.Render(out);
  MixerReports reports;
  bridge.Collect(reports);
  ASSERT_EQ(reports.positions.size(), 1u);
  EXPECT_EQ(reports.positions[0].voice, 7u);
  EXPECT_NEAR(reports.positions[0].frame, 960, 1e-6);
  EXPECT_NEAR(out[out.size() - 2], 0.25f, 1e-5f);
  EXPECT_EQ(reports.renderedFrames, 960);
  EXPECT_EQ(reports.retired.size(), 1u);  // the command's own reference, handed back
}

TEST(MixerBridge, EndsAreKeptUntilCollectedAcrossManyBuffers) {
  MixerBridge bridge;
  std::vector<MixerCommand> frame;
  for (VoiceId v = 1; v <= 3; ++v) frame.push_back(MixerCommand::Start(kSource, v, ConstantClip(0.1f, 0.01f), {}));
  bridge.Submit(frame);
  std::vector<float> out(256 * 2);
  // The 480-frame clips end in the second buffer of 256, so eight more renders must not lose their
  // ends.
  for (int i = 0; i < 10; ++i) bridge.Render(out);  // several buffers before the main thread looks
  MixerReports reports;
  bridge.Collect(reports);
  EXPECT_EQ(reports.ended.size(), 3u);
  EXPECT_TRUE(reports.positions.empty());
  // An end is handed over once: the second collect finds none.
  bridge.Collect(reports);
  EXPECT_TRUE(reports.ended.empty());
}

TEST(MixerBridge, TheMainThreadAndTheAudioThreadShareItSafely) {
  MixerBridge bridge;
  std::atomic<bool> done{false};
  // Nothing paces this loop as a device would, so renders meet Submit and Collect at many
  // different moments. An ASSERT that returned before the join would destroy a running std::thread
  // and terminate the program.
  std::thread audio([&] {
    std::vector<float> out(512 * 2);
    while (!done.load()) bridge.Render(out);
  });
  const auto clip = SineClip(440, 0.05f);
  MixerReports reports;
  size_t ended = 0;
  for (VoiceId v = 1; v <= 400; ++v) {
    std::vector<MixerCommand> frame{MixerCommand::Start(kSource, v, clip, {}),
                                    MixerCommand::Update(kSource, VoiceSettings{.volume = 0.5f})};
    // The voice being cut may still be playing or may have ended already; either way it must add
    // just one end to the total.
    if (v % 3 == 0) frame.push_back(MixerCommand::Cut(v - 1));
    bridge.Submit(frame);
    bridge.Collect(reports);
    ended += reports.ended.size();
    std::this_thread::yield();
  }
  // A lost end makes the test fail after 20 seconds instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ended < 400 && std::chrono::steady_clock::now() < deadline) {  // 50 ms clips, or cut
    bridge.Collect(reports);
    ended += reports.ended.size();
    std::this_thread::yield();
  }
  // Must come before the join, since the audio loop leaves only when it sees this flag.
  done = true;
  audio.join();
  EXPECT_EQ(ended, 400u);
}

}  // namespace
}  // namespace brimble
