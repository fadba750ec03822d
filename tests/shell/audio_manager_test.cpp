// The shell's sound: the five-player pool, the music programme, the run-wide volumes.

#include <gtest/gtest.h>

#include <future>
#include <set>

#include "shell/shell_fixture.h"

namespace brimble {
namespace {

// Plays synthetic constant-level clips through the audio manager and steps the engine frame by
// frame, so a clip's length in seconds decides when a player is free or a track ends. A manager is
// built with its fields set before it wakes; sounds then go through static calls that reach it by
// its instance, while music is watched through its music source. Volumes are static too and
// outlive the manager that first applied them. Music may also arrive later through futures, which
// the manager picks up while frames run.
AudioClipPtr Tone(const std::string& name, float seconds) {
  const int frames = static_cast<int>(seconds * 48000);
  std::vector<float> samples(static_cast<size_t>(frames), 0.1f);
  return AudioClip::Create(name, std::move(samples), 1, 48000);
}

class AudioManagerTest : public testing::ShellTest {
 protected:
  AudioManager& MakeManager(std::vector<AudioClipPtr> music = {}, bool shuffle = false) {
    // Holds back the wake-up until this scope ends, so the manager wakes with its list, shuffle
    // flag and click clip already set. With a non-empty list, musicSource therefore exists as soon
    // as MakeManager returns.
    DeferAwake defer;
    auto& manager = GameObject::Create("Sound").AddComponent<AudioManager>();
    manager.musicList = std::move(music);
    manager.shuffle = shuffle;
    manager.buttonClick = Tone("click", 0.1f);
    return manager;
  }
  // The names of the tracks the music player starts, in order, over `frames` frames.
  std::vector<std::string> TracksHeard(AudioManager& manager, int frames) {
    // A track ends with one frame of silence reported before the manager starts the next.
    std::vector<std::string> heard;
    // Starts false so that a track already playing on entry counts as the first one heard.
    bool wasPlaying = false;
    for (int i = 0; i < frames; ++i) {
      const AudioSource& music = *manager.musicSource;
      // Counts the change from silent to playing, not the clip name, so the same track twice in a
      // row gives two entries.
      if (music.isPlaying() && !wasPlaying) heard.push_back(music.clip()->name());
      wasPlaying = music.isPlaying();
      Frame();
    }
    return heard;
  }
};

TEST_F(AudioManagerTest, SixSoundsAtOnceUseFivePlayersAndCutTheFirst) {
  MakeManager();
  const AudioClipPtr clip = Tone("long", 2.f);
  std::vector<int> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(AudioManager::PlaySound(clip));
  // The sixth sound finds no free player and takes index 0, the one started first.
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  Frames(3);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(AudioManager::GetPLayAudioSource(i)->isPlaying()) << i;
  EXPECT_EQ(AudioManager::GetPLayAudioSource(5), nullptr);
  EXPECT_EQ(AudioManager::GetPLayAudioSource(-1), nullptr);
}

TEST_F(AudioManagerTest, APlayerIsFreeAgainWhenItsSoundEnds) {
  MakeManager();
  AudioManager::PlaySound(Tone("short", 0.05f));
  AudioManager::PlaySound(Tone("long", 2.f));
  Frames(10);
  // Player 0's 0.05 s clip is over after ten frames while player 1 is still busy. If ended sounds
  // kept their player, this would return 2.
  EXPECT_EQ(AudioManager::PlaySound(Tone("next", 1.f)), 0);
}

TEST_F(AudioManagerTest, ASceneWithoutAManagerGetsABareOneOnTheFirstClick) {
  EXPECT_FALSE(AudioManager::instance);
  AudioManager::PlayButtonClick();
  ASSERT_TRUE(AudioManager::instance);
  EXPECT_EQ(AudioManager::instance->gameObject().name, "AudioManager");
  EXPECT_EQ(AudioManager::instance->audioSourceList.size(), 5u);
  EXPECT_FALSE(AudioManager::instance->musicSource);
  Frame();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(AudioManager::GetPLayAudioSource(i)->isPlaying());  // no clip: silent
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItself) {
  Ref<AudioManager> first = MakeManager();
  Ref<AudioManager> second = MakeManager();
  Frame();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(AudioManager::instance, first);
}

TEST_F(AudioManagerTest, WithoutShuffleTheFirstTrackPlaysTwiceThenTheListInOrder) {
  AudioManager& manager = MakeManager({Tone("t0", 0.25f), Tone("t1", 0.25f), Tone("t2", 0.25f)});
  ASSERT_TRUE(manager.musicSource);
  EXPECT_TRUE(manager.musicSource->ignoreListenerVolume());
  EXPECT_FLOAT_EQ(manager.musicSource->volume(), 0.75f);
  // A 0.25 s track lasts 15 frames at 60 a second; 17 per track leaves room for the silent gap
  // between tracks.
  const auto heard = TracksHeard(manager, 7 * 17);
  ASSERT_GE(heard.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 7),
            (std::vector<std::string>{"t0", "t0", "t1", "t2", "t0", "t1", "t2"}));
}

TEST_F(AudioManagerTest, ShuffleDrawsEveryTrackAtRandom) {
  // A fixed seed makes the draw repeatable. Tracks of 0.1 s give dozens of draws in 400 frames.
  Random::InitState(5);
  AudioManager& manager = MakeManager({Tone("a", 0.1f), Tone("b", 0.1f), Tone("c", 0.1f)}, true);
  const auto heard = TracksHeard(manager, 400);
  std::set<std::string> distinct(heard.begin(), heard.end());
  EXPECT_EQ(distinct.size(), 3u);
}

TEST_F(AudioManagerTest, VolumesHoldForTheRunAndReachTheNextScenesPlayers) {
  MakeManager();
  AudioManager::SetSFXVolume(0.f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(AudioManager::GetPLayAudioSource(i)->volume(), 0.f);
  // The old manager must be gone at once, or the next one would count as a second manager and
  // remove itself.
  DestroyImmediate(&AudioManager::instance->gameObject());
  AudioManager& next = MakeManager();
  for (const auto& player : next.audioSourceList) EXPECT_EQ(player->volume(), 0.f);
  AudioManager::SetMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(AudioManager::musicVolume, 0.3f);
}

TEST_F(AudioManagerTest, ATuneStillBeingMadeStartsSilentlyAndFadesInWhenItArrives) {
  std::promise<AudioClipPtr> tune;
  AudioManager& manager = MakeManager();
  // Set after the manager woke with an empty list, so only the later frames can turn this future
  // into a music source.
  manager.pendingMusic = {tune.get_future().share()};
  Frames(30);
  EXPECT_FALSE(manager.musicSource);  // the scene runs meanwhile, without music

  tune.set_value(Tone("late", 5.f));
  Frame();
  ASSERT_TRUE(manager.musicSource);
  EXPECT_TRUE(manager.musicSource->isPlaying());
  EXPECT_EQ(manager.musicSource->clip()->name(), "late");
  EXPECT_TRUE(manager.pendingMusic.empty());
  const float start = manager.musicSource->volume();
  EXPECT_LT(start, 0.1f);
  Seconds(AudioManager::kMusicFadeInSeconds / 2);
  EXPECT_GT(manager.musicSource->volume(), start);
  EXPECT_LT(manager.musicSource->volume(), AudioManager::musicVolume);
  AudioManager::SetMusicVolume(0.5f);  // a change during the fade is where it ends
  Seconds(AudioManager::kMusicFadeInSeconds);
  EXPECT_FLOAT_EQ(manager.musicSource->volume(), 0.5f);
}

TEST_F(AudioManagerTest, ATuneThatFailedToRenderLeavesTheSceneSilent) {
  std::promise<AudioClipPtr> tune;
  AudioManager& manager = MakeManager();
  manager.pendingMusic = {tune.get_future().share()};
  // A null clip still completes the future: the entry is dropped and no source is made for it.
  tune.set_value(nullptr);
  Frames(3);
  EXPECT_TRUE(manager.pendingMusic.empty());
  EXPECT_FALSE(manager.musicSource);
}

}  // namespace
}  // namespace brimble
