// Sources in scenes, with the audio system on the frame clock: transport, time, one-shots, the listener.

#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "audio_test_util.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/underrun_detector.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

using testing::ConstantClip;
using testing::SineClip;

// Runs the audio on the frame clock: sound is rendered as part of each engine frame, so times and
// voice counts are exact and do not depend on the machine's speed.
class AudioSourceTest : public testing::EngineTest {
 protected:
  AudioSystem& audio = InstallAudio(engine, /*headless=*/true);

  // Playing on awake is turned off before the clip is set, so that only a test's own Play starts
  // the source.
  AudioSource& MakeSource(AudioClipPtr clip, bool loop = false) {
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(std::move(clip));
    source.SetLoop(loop);
    return source;
  }
};

// --- time and the frame clock ----------------------------------------------------------------------------

class PlaybackTimeTest : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

TEST_P(PlaybackTimeTest, TimeFollowsTheFrameClockTimesThePitch) {
  auto& source = MakeSource(SineClip(440, 4.f));
  // Long enough for every pitch: 45 frames at pitch 2 reach 1.5 s of the 4 s.
  source.SetPitch(GetParam());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.f);
  for (int frame = 1; frame <= 45; ++frame) {
    Frame();
    // The margin is smaller than one sample at 48000 Hz, about 2.1e-5 s, so the time must be right
    // to the sample. ASSERT stops at the first wrong frame instead of reporting all that follow.
    ASSERT_NEAR(source.time(), frame / 60.f * GetParam(), 1e-5f) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Pitches, PlaybackTimeTest, ::testing::Values(1.f, 0.5f, 2.f, 1.5f));

TEST_F(AudioSourceTest, TheFrameClockRendersExactlyEachFramesSamples) {
  audio.SetRecording(true);
  Frames(3);
  // A frame of 1/60 s at 48000 Hz is 800 sample frames, each with two channels.
  EXPECT_EQ(audio.TakeRecording().size(), 3u * 800u * 2u);
  engine.Frame(0.01f);  // 480 frames
  engine.Frame(1.f / 3000.f);  // 16 frames
  // Taking the recording also empties it, so only the two short frames are counted here.
  EXPECT_EQ(audio.TakeRecording().size(), (480u + 16u) * 2u);
  // This total keeps running across recordings, and counts sample frames, not single samples: 2896
  // in all.
  EXPECT_EQ(audio.renderedFrames(), 3 * 800 + 480 + 16);
  EXPECT_EQ(audio.output(), AudioOutput::FrameClock);
  EXPECT_EQ(audio.driverName(), "frame clock");
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowTheSound) {
  auto& source = MakeSource(SineClip(440, 2.f));
  // Scale 0 stands game time still, yet 30 frames must still move the sound on by 0.5 s.
  Time::SetTimeScale(0);
  source.Play();
  Frames(30);
  EXPECT_NEAR(source.time(), 0.5f, 1e-5f);
}

TEST_F(AudioSourceTest, AOneTimeClipStopsAtItsEndAndRewinds) {
  auto& source = MakeSource(SineClip(440, 0.25f));  // 15 frames long
  source.Play();
  Frames(14);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 14 / 60.f, 1e-5f);
  Frame();
  // The 15th frame plays the last sample, and the source stops and rewinds within that same frame.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.f);
  EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsItsTime) {
  auto& source = MakeSource(SineClip(440, 0.5f), /*loop=*/true);
  source.Play();
  Frames(40);  // 0.667 s into a 0.5 s loop
  EXPECT_TRUE(source.isPlaying());
  // 40 frames are 0.667 s, which is 0.167 s into the second pass.
  EXPECT_NEAR(source.time(), 40 / 60.f - 0.5f, 1e-5f);
  // The rest of the second pass is 0.333 s, exactly the 20 frames that follow.
  source.SetLoop(false);
  Frames(20);  // runs on to the end and stops there
  EXPECT_FALSE(source.isPlaying());
}

// --- transport ---------------------------------------------------------------------------------------------

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndPlayOrUnPauseGoesOn) {
  auto& source = MakeSource(SineClip(440, 4.f));
  source.Play();
  Frames(30);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Lets the pause's short fade run out before the time is noted; after that it must stand exactly
  // still.
  Frames(30);
  const float held = source.time();
  EXPECT_NEAR(held, 0.5f, 0.01f);  // plus the few milliseconds of the fade
  Frames(30);
  EXPECT_EQ(source.time(), held);

  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  Frames(30);
  EXPECT_NEAR(source.time(), held + 0.5f, 1e-4f);

  source.Pause();
  Frames(2);
  source.Play();  // resumes, as the rhythm game's menu expects
  Frames(30);
  // 0.5 s played after UnPause and 0.5 s after Play. The margin allows for the second pause's fade
  // but is smaller than the 0.033 s of the two paused frames.
  EXPECT_NEAR(source.time(), held + 1.f, 0.01f);  // the two frames paused did not count
}

TEST_F(AudioSourceTest, PlayWhilePlayingStartsAgainAndStopRewinds) {
  auto& source = MakeSource(SineClip(440, 4.f));
  source.Play();
  Frames(30);
  // On a playing source Play starts over, while on a paused one it resumes. The old voice fades
  // out next to the new one, so for a moment there are two.
  source.Play();
  EXPECT_EQ(source.time(), 0.f);
  Frames(6);
  EXPECT_NEAR(source.time(), 0.1f, 1e-5f);
  Frames(20);
  EXPECT_EQ(audio.activeVoices(), 1);  // the first voice faded out and is gone

  source.Stop();
  // The source reports itself stopped at once, but its voice needs the next frame to fade out, so
  // the voice count is checked only after it.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.f);
  Frame();
  EXPECT_EQ(source.time(), 0.f);
  EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(AudioSourceTest, SettingTheTimeSeeks) {
  auto& source = MakeSource(SineClip(440, 4.f));
  source.SetTime(1.f);  // stopped: the next Play starts there
  source.Play();
  Frames(6);
  EXPECT_NEAR(source.time(), 1.1f, 1e-5f);
  source.SetTime(3.f);  // playing: jumps
  EXPECT_EQ(source.time(), 3.f);
  Frames(6);
  EXPECT_NEAR(source.time(), 3.1f, 1e-5f);
  source.Pause();
  source.SetTime(0.5f);  // paused: taken up on UnPause
  Frames(3);
  EXPECT_EQ(source.time(), 0.5f);
  source.UnPause();
  Frames(6);
  EXPECT_NEAR(source.time(), 0.6f, 1e-5f);
  // Times outside the clip are brought into range: 99 ends up short of the 4 s length, and -1
  // becomes 0.
  source.SetTime(99.f);
  EXPECT_LT(source.time(), 4.f);
  source.SetTime(-1.f);
  EXPECT_EQ(source.time(), 0.f);
}

TEST_F(AudioSourceTest, AnotherClipStopsTheSource) {
  auto& source = MakeSource(SineClip(440, 4.f));
  source.Play();
  Frames(10);
  source.SetClip(SineClip(660, 1.f));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.f);
  source.Play();
  Frames(6);
  EXPECT_NEAR(source.time(), 0.1f, 1e-5f);
  // Setting the clip it already has must not count as a change, or it would cut off the playback.
  source.SetClip(source.clip());  // the same clip: nothing changes
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  auto& source = MakeSource(nullptr);
  source.Play();
  source.PlayOneShot(nullptr);
  Frame();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopWithTheSource) {
  auto& source = MakeSource(SineClip(440, 4.f));
  source.PlayOneShot(SineClip(880, 0.1f));
  source.PlayOneShot(SineClip(990, 0.2f));
  // One-shots alone are enough to make the source count as playing.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.f);  // time belongs to the main clip
  // 7 frames are 0.117 s, past the 0.1 s shot but not the 0.2 s one; 6 more make 0.217 s and end
  // that too.
  Frames(7);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio.activeVoices(), 1);
  Frames(6);
  EXPECT_FALSE(source.isPlaying());

  source.Play();
  source.PlayOneShot(SineClip(880, 1.f));
  Frame();
  EXPECT_EQ(audio.activeVoices(), 2);
  source.Stop();
  Frame();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(AudioSourceTest, APausedSourceHoldsNewOneShotsToo) {
  auto& source = MakeSource(SineClip(440, 4.f));
  source.Play();
  Frame();
  source.Pause();
  // This shot lasts only 3 frames, so it would be gone after the 10 below if the pause did not
  // hold it.
  source.PlayOneShot(SineClip(880, 0.05f));
  Frames(10);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.activeVoices(), 2);  // held, not finished
  source.UnPause();
  Frames(10);
  // The shot has now run out and the main clip is the one voice left.
  EXPECT_EQ(audio.activeVoices(), 1);
}

// --- what reaches the speakers ----------------------------------------------------------------------------

TEST_F(AudioSourceTest, VolumeListenerAndMuteShapeTheOutput) {
  // Constant clips make the output a plain sum of the two levels, so each setting's effect can be
  // worked out by hand.
  auto& a = MakeSource(ConstantClip(0.4f, 4.f));
  auto& b = MakeSource(ConstantClip(0.2f, 4.f));
  a.Play();
  b.Play();
  audio.SetRecording(true);
  // Returns the left channel of the last sample frame, since the samples alternate left and right.
  // Reading at the end of two frames gives a changed volume time to take full effect.
  auto level = [&] {
    Frames(2);
    const auto out = audio.TakeRecording();
    return out[out.size() - 2];
  };
  EXPECT_NEAR(level(), 0.6f, 1e-5f);
  a.SetVolume(0.5f);
  // 0.4 * 0.5 + 0.2 = 0.4.
  EXPECT_NEAR(level(), 0.4f, 1e-5f);
  AudioListener::SetVolume(0.5f);
  EXPECT_EQ(AudioListener::volume(), 0.5f);
  // The listener halves the whole sum of 0.4.
  EXPECT_NEAR(level(), 0.2f, 1e-5f);
  b.SetIgnoreListenerVolume(true);
  // b is back at its full 0.2, while a still gives 0.4 * 0.5 * 0.5 = 0.1.
  EXPECT_NEAR(level(), 0.3f, 1e-5f);
  b.SetMute(true);
  EXPECT_NEAR(level(), 0.1f, 1e-5f);
  a.SetVolume(0);
  EXPECT_EQ(level(), 0.f);
  EXPECT_TRUE(a.isPlaying());  // silent, not stopped
}

TEST_F(AudioSourceTest, ValuesAreKeptInRange) {
  auto& source = MakeSource(nullptr);
  source.SetVolume(3);
  EXPECT_EQ(source.volume(), 1.f);
  source.SetVolume(-1);
  EXPECT_EQ(source.volume(), 0.f);
  source.SetPitch(-2);
  EXPECT_EQ(source.pitch(), 0.f);
  source.SetPitch(100);
  EXPECT_EQ(source.pitch(), Mixer::kMaxPitch);
  // Comparisons with NaN are false, so a simple clamp could let it through; the pitch goes back to
  // 1 instead.
  source.SetPitch(std::nanf(""));
  EXPECT_EQ(source.pitch(), 1.f);
  AudioListener::SetVolume(7);
  EXPECT_EQ(AudioListener::volume(), 1.f);
}

// --- lifecycle ---------------------------------------------------------------------------------------------

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  GameObject* object;
  AudioSource* source;
  {
    // Awake waits until this scope closes, so the clip is already set when the source starts by
    // itself.
    DeferAwake defer;  // as a scene builder sets a source up
    object = &GameObject::Create("Music");
    source = &object->AddComponent<AudioSource>();
    source->SetClip(SineClip(440, 4.f));
  }
  EXPECT_TRUE(source->isPlaying());
  Frames(3);
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  Frame();
  EXPECT_EQ(audio.activeVoices(), 0);
  // Enabling the object again starts the clip without a call to Play.
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceFadesOutAndLetsGo) {
  auto& source = MakeSource(SineClip(440, 4.f));
  source.Play();
  source.PlayOneShot(SineClip(660, 4.f));
  Frame();
  EXPECT_EQ(audio.activeVoices(), 2);
  Destroy(&source.gameObject());
  // The voices outlive their source just long enough to fade, and must be gone within two frames.
  Frames(2);
  EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(AudioSourceTest, ASceneChangeSilencesTheOldScene) {
  engine.RegisterScene("Loud", [](Scene&) {
    // Neither Play nor a play-on-awake setting is given here: the source starts by default once
    // the scene is built.
    auto& s = GameObject::Create("Speaker").AddComponent<AudioSource>();
    s.SetClip(SineClip(440, 10.f));
    s.SetLoop(true);
  });
  engine.RegisterScene("Quiet", [](Scene&) {});
  engine.LoadScene("Loud");
  Frames(3);
  EXPECT_EQ(audio.activeVoices(), 1);
  engine.LoadScene("Quiet");
  Frames(2);
  EXPECT_EQ(audio.activeVoices(), 0);
}

// --- without an audio system ----------------------------------------------------------------------------

TEST(AudioWithoutSystem, SourcesKeepTheirSettingsButNothingPlays) {
  // A bare engine with no audio system: each call on a source must still be harmless, and its
  // settings must still be stored.
  Engine engine;
  auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  source.SetClip(SineClip(440, 1.f));
  source.SetVolume(0.3f);
  source.Play();
  source.PlayOneShot(SineClip(440, 1.f));
  engine.RunFrames(5);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.f);
  EXPECT_EQ(source.volume(), 0.3f);
  source.Pause();
  source.UnPause();
  source.Stop();
  EXPECT_EQ(AudioListener::volume(), 1.f);
  AudioListener::SetVolume(0.2f);
  // The listener's volume is not kept without an audio system: the setting is dropped and it still
  // reads 1.
  EXPECT_EQ(AudioListener::volume(), 1.f);
}

// --- the sound card ------------------------------------------------------------------------------------

TEST(AudioDevice, NoDeviceFallsBackToTheFrameClockAndSaysSo) {
  // The capture has to exist before the system is added, because the message is logged while the
  // device is being opened.
  LogCapture log;
  Engine engine;
  AudioSystemOptions options;
  options.driver = "no-such-driver";
  auto& audio = engine.AddSystem<AudioSystem>(options);
  EXPECT_EQ(audio.output(), AudioOutput::FrameClock);
  EXPECT_TRUE(log.Contains("no audio device opened"));
  auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  source.SetClip(SineClip(440, 1.f));
  source.Play();
  engine.RunFrames(6);
  // On the fallback the time moves with the engine's frames again, as in the headless tests.
  EXPECT_NEAR(source.time(), 0.1f, 1e-5f);
}

TEST(AudioDevice, TheDummyDriverPullsBuffersOnItsOwnThread) {
  Engine engine;
  AudioSystemOptions options;
  options.driver = "dummy";
  auto& audio = engine.AddSystem<AudioSystem>(options);
  ASSERT_EQ(audio.output(), AudioOutput::Device);
  EXPECT_EQ(audio.driverName(), "dummy");
  auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  source.SetClip(SineClip(440, 10.f));
  source.Play();
  // The device runs in real time, so the test has to wait for it; the limit turns a device that
  // never pulls into a failure instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (source.time() < 0.05f && std::chrono::steady_clock::now() < deadline) {
    engine.Frame(0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(source.time(), 0.05f);  // the card's clock, not the frame clock, moves it
  EXPECT_GT(audio.renderedFrames(), 0);
  source.Stop();
}

}  // namespace
}  // namespace brimble

namespace brimble {
namespace {

// Each case: buffer periods between the moments buffers were handed over, and which of them the card
// waited for in vain.
TEST(UnderrunDetector, CountsOnlyGapsTheCardSurelyPlayed) {
  struct Case {
    const char* what;
    std::vector<double> gaps;  // in periods; the first buffer comes at 0
    int underruns;
  };
  // A gap of 1.9 periods is still covered, one of 2.5 is not. The six gaps of 1.1 add up to 0.6 of
  // a period, which must not count either. After the stall of 6, the quick buffers that catch up
  // must not count again.
  const Case cases[] = {
      {"steady", {1, 1, 1, 1, 1}, 0},
      {"a sleep-paced driver drifting a little late each time", {1.1, 1.1, 1.1, 1.1, 1.1, 1.1}, 0},
      {"one late buffer the queue covered", {1, 1.9, 1, 1}, 0},
      {"one long stall is one gap", {1, 6, 0.1, 0.1, 1}, 1},
      {"two stalls", {2.5, 1, 1, 3, 1}, 2},
  };
  for (const Case& c : cases) {
    // A buffer of 512 sample frames at 48000 Hz lasts about 10.7 ms.
    constexpr double kPeriod = 512.0 / 48000.0;
    UnderrunDetector detector(kPeriod);
    // Starts away from 0 so that the result can depend only on the time between buffers.
    double t = 100;
    detector.Delivered(t);
    for (double gap : c.gaps) detector.Delivered(t += gap * kPeriod);
    EXPECT_EQ(detector.underruns(), c.underruns) << c.what;
  }
}

// A mix that stalls on the audio thread for several buffers is seen as a gap.
TEST(AudioDevice, AStalledMixIsCountedAsAnUnderrun) {
  // Shared with the audio thread, hence atomic. Both are declared before the device, so they are
  // destroyed after it and the callback's references stay valid.
  std::atomic<int> buffers{0};
  std::atomic<bool> stall{false};
  std::string error;
  auto device = SdlAudioDevice::Open("dummy", 48000, 512, [&](std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.f);
    // The exchange clears the flag, so one buffer alone stalls. 80 ms is about 7.5 buffer periods,
    // far more than the gaps counted above.
    if (stall.exchange(false)) std::this_thread::sleep_for(std::chrono::milliseconds(80));
    ++buffers;
  }, error);
  ASSERT_TRUE(device) << error;
  // Gives up silently after 10 s; the checks that follow decide whether the test fails.
  auto waitFor = [&](int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (buffers < count && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  // Lets the device get going first, so that gaps from its start are already part of the count
  // noted next.
  waitFor(3);
  const int before = device->underruns();
  stall = true;
  // The target is worked out once, at the call. Six more buffers make sure that the stalled one
  // has been handed over.
  waitFor(buffers + 6);
  // At least one, because a busy machine may add gaps of its own.
  EXPECT_GE(device->underruns(), before + 1);
}

}  // namespace
}  // namespace brimble
