// The second network's stand-in: initialisation, placements, shows and their callbacks on the main thread.

#include "platform/ads/vidnet.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/ads/ad_network_fixture.h"

namespace brimble {
namespace {

using namespace vidnet;
using testing::CallRecorder;

// A listener of every kind that writes down what it hears, as a scene component would be.
class Listener final : public Component,
                       public InitializationListener,
                       public LoadListener,
                       public ShowListener {
 public:
  explicit Listener(CallRecorder& calls) : calls_(calls) {}
  void OnInitializationComplete() override { calls_.Add("init"); }
  void OnInitializationFailed(InitializationError error, const std::string& message) override {
    // Gives, for example, "init failed INTERNAL_ERROR The network could not be reached"; tests
    // match the whole string, so a changed message breaks them.
    calls_.Add(fmt::format("init failed {} {}", ToString(error), message));
  }
  void OnVidnetAdsAdLoaded(const std::string& placementId) override { calls_.Add("loaded " + placementId); }
  void OnVidnetAdsFailedToLoad(const std::string& placementId, LoadError error, const std::string&) override {
    // The message is left out here and in the show failure, so tests depend on the error's name
    // alone, as in "load failed video NO_FILL".
    calls_.Add(fmt::format("load failed {} {}", placementId, ToString(error)));
  }
  void OnVidnetAdsShowFailure(const std::string& placementId, ShowError error, const std::string&) override {
    calls_.Add(fmt::format("show failed {} {}", placementId, ToString(error)));
  }
  void OnVidnetAdsShowStart(const std::string& placementId) override { calls_.Add("start " + placementId); }
  void OnVidnetAdsShowClick(const std::string& placementId) override { calls_.Add("click " + placementId); }
  void OnVidnetAdsShowComplete(const std::string& placementId, ShowCompletionState state) override {
    calls_.Add(fmt::format("complete {} {}", placementId, ToString(state)));
  }

 private:
  // Held by reference, so the notes stay readable after the listener has been destroyed.
  CallRecorder& calls_;
};

class VidnetTest : public testing::AdNetworkTest {
 protected:
  VidnetTest() {
    // The listener is a component and needs a game object, so it is made while the scene is built.
    // Until that callback has run, `listener` is null.
    engine.RegisterScene("Stage", [this](Scene&) { listener = &GameObject::Create("Listener").AddComponent<Listener>(calls); });
    engine.LoadScene("Stage");
    Frame();
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so later checks may fail
  // as a result.
  void Initialise() {
    Vidnet::Initialize("1234567", false, listener);
    ASSERT_TRUE(WaitFor([&] { return calls.Has("init"); }));
  }
  // The recorder is never cleared, so this waits properly only for a placement's first load in a
  // test. A repeat would find the earlier note and return at once.
  void Load(const std::string& placement) {
    Vidnet::Load(placement, listener);
    ASSERT_TRUE(WaitFor([&] { return calls.Has("loaded " + placement); }));
  }

  CallRecorder calls;
  // Owned by the scene's game object; not to be used once that object is destroyed.
  Listener* listener = nullptr;
};

TEST_F(VidnetTest, InitialisesOnceWithItsMetaData) {
  MetaData privacy("privacy");
  privacy.Set("mode", "app");
  Vidnet::SetMetaData(privacy);
  EXPECT_EQ(Vidnet::GetMetaData("privacy", "mode"), "app");
  EXPECT_EQ(Vidnet::GetMetaData("privacy", "other"), "");

  Vidnet::Initialize("1234567", false, listener);
  Vidnet::Initialize("1234567", false, listener);  // ignored while the first is under way
  EXPECT_FALSE(Vidnet::isInitialized());
  // Makes a third Initialize call while the first is still under way, then waits for the one
  // answer.
  Initialise();
  EXPECT_TRUE(Vidnet::isInitialized());
  EXPECT_EQ(networks.secondNetwork().gameId, "1234567");
  EXPECT_FALSE(networks.secondNetwork().testMode);
  // Gives a repeated start time to answer, so that the count of 1 covers all three calls.
  Seconds(1);
  EXPECT_EQ(calls.Count("init"), 1);
  EXPECT_TRUE(calls.AllOn(mainThread));
}

TEST_F(VidnetTest, InitialisationFailsOnABadGameIdOrAScriptedFailure) {
  Vidnet::Initialize("not-a-number", false, listener);
  // The id is refused through the listener with its text quoted in the message, and the network
  // stays free for another attempt.
  ASSERT_TRUE(WaitFor([&] { return calls.Has("init failed INVALID_ARGUMENT Game id is not valid: 'not-a-number'"); }));
  script.secondNetworkInit.fails = true;
  Vidnet::Initialize("1234567", false, listener);  // a failed start may be tried again
  ASSERT_TRUE(WaitFor([&] { return calls.Has("init failed INTERNAL_ERROR The network could not be reached"); }));
  EXPECT_FALSE(Vidnet::isInitialized());
}

TEST_F(VidnetTest, LoadsAnswerByPlacementAndScript) {
  // Loading before initialisation is answered through the listener with an error, not ignored.
  Vidnet::Load("video", listener);
  ASSERT_TRUE(WaitFor([&] { return calls.Has("load failed video INITIALIZE_FAILED"); }));
  Initialise();
  Load("video");
  Load("rewardedVideo");
  // The placement already holds an ad from the load above. The refused reload must clear it, which
  // the `loaded` check below confirms.
  script.video.fill = AdFill::NoFill;
  Vidnet::Load("video", listener);
  Vidnet::Load("banner", listener);
  ASSERT_TRUE(WaitFor([&] { return calls.Has("load failed video NO_FILL"); }));
  // Not waited for separately: the answer for the unknown placement has to be in by the time the
  // no-fill one is.
  EXPECT_TRUE(calls.Has("load failed banner INVALID_ARGUMENT"));
  EXPECT_FALSE(networks.secondNetwork().placements["video"].loaded);
  EXPECT_TRUE(calls.AllOn(mainThread));
}

TEST_F(VidnetTest, AnswersNeverComeInsideTheCall) {
  Vidnet::Show("video", listener);
  // Even a failure known at once is held back until a frame runs, so a caller can finish its own
  // bookkeeping after Show without being called back in the middle of it.
  EXPECT_TRUE(calls.names().empty());
  Frame();
  EXPECT_EQ(calls.names(), std::vector<std::string>{"show failed video NOT_INITIALIZED"});
}

struct CompletionCase {
  std::string placement;
  ShowOutcome outcome;
  // The state's name as the listener writes it, the last word of the "complete" note.
  std::string completion;
};

class VidnetCompletionTest : public VidnetTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(VidnetCompletionTest, AShowStartsThenCompletesWithTheNetworksVerdict) {
  const CompletionCase& c = GetParam();
  Initialise();
  Load(c.placement);
  (c.placement == "video" ? script.video : script.rewardedVideo).outcome = c.outcome;
  Vidnet::Show(c.placement, listener);
  // No frame has run since Show, so the ad must be up by the time the call returns.
  ASSERT_NE(presenter.currentFullScreen(), nullptr);
  EXPECT_EQ(presenter.currentFullScreen()->kind,
            c.placement == "video" ? FullScreenKind::Video : FullScreenKind::RewardedVideo);
  const std::string completion = "complete " + c.placement + " " + c.completion;
  ASSERT_TRUE(WaitFor([&] { return calls.Has(completion); }));
  const auto names = calls.names();
  // Only the last two names are compared, since the notes from initialising and loading come
  // before them.
  EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
            (std::vector<std::string>{"start " + c.placement, completion}));
  EXPECT_FALSE(networks.secondNetwork().placements[c.placement].loaded);  // one show per load
}

// Leaving a rewarded video early is reported as UNKNOWN, not SKIPPED, so a game that grants
// rewards must test for COMPLETED.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VidnetCompletionTest,
    ::testing::Values(CompletionCase{"video", ShowOutcome::Completed, "COMPLETED"},
                      CompletionCase{"video", ShowOutcome::Skipped, "SKIPPED"},
                      CompletionCase{"rewardedVideo", ShowOutcome::Completed, "COMPLETED"},
                      CompletionCase{"rewardedVideo", ShowOutcome::ClosedEarly, "UNKNOWN"}));

// The steps build on each other: initialised but not loaded gives NOT_READY, an unknown placement
// INVALID_ARGUMENT, a second ad during the first ALREADY_SHOWING, and a scripted failure
// VIDEO_PLAYER_ERROR.
TEST_F(VidnetTest, ShowsFailForEveryReasonTheNetworkKnows) {
  Initialise();
  Vidnet::Show("video", listener);
  ASSERT_TRUE(WaitFor([&] { return calls.Has("show failed video NOT_READY"); }));
  Vidnet::Show("intro", listener);
  ASSERT_TRUE(WaitFor([&] { return calls.Has("show failed intro INVALID_ARGUMENT"); }));

  Load("video");
  Load("rewardedVideo");
  Vidnet::Show("video", listener);
  Vidnet::Show("rewardedVideo", listener);
  ASSERT_TRUE(WaitFor([&] { return calls.Has("show failed rewardedVideo ALREADY_SHOWING"); }));
  // The first video must be over before the next show, or that would be refused as ALREADY_SHOWING
  // again.
  ASSERT_TRUE(WaitFor([&] { return calls.Has("complete video COMPLETED"); }));

  script.rewardedVideo.outcome = ShowOutcome::Failed;
  // Shown without another load: the earlier refusal did not use up the loaded ad, otherwise this
  // would answer NOT_READY.
  Vidnet::Show("rewardedVideo", listener);
  ASSERT_TRUE(WaitFor([&] { return calls.Has("show failed rewardedVideo VIDEO_PLAYER_ERROR"); }));
  EXPECT_FALSE(presenter.fullScreenShowing());
}

TEST_F(VidnetTest, AClickIsReportedWhileTheVideoShows) {
  Initialise();
  Load("video");
  // The click is timed at 0.05 s into a 0.5 s video, so it falls between the start and the
  // completion.
  script.video.clicks = true;
  Vidnet::Show("video", listener);
  ASSERT_TRUE(WaitFor([&] { return calls.Has("complete video COMPLETED"); }));
  const auto names = calls.names();
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"start video", "click video", "complete video COMPLETED"}));
}

TEST_F(VidnetTest, AListenerDestroyedDuringTheShowIsSkipped) {
  Initialise();
  Load("video");
  Vidnet::Show("video", listener);
  Frame();
  Destroy(&listener->gameObject());
  // Lets the destruction take effect while the video is still running.
  Frame();
  // The ad plays to its end without its listener; only the reporting is skipped.
  ASSERT_TRUE(WaitFor([&] { return !presenter.fullScreenShowing(); }));
  // Leaves time for a late completion to be delivered before its absence is checked.
  Seconds(0.5f);
  EXPECT_FALSE(calls.Has("complete video COMPLETED"));
  Vidnet::Load("video", nullptr);  // a load nobody listens to still loads
  ASSERT_TRUE(WaitFor([&] { return networks.secondNetwork().placements["video"].loaded; }));
}

// Pins the numbers, since reordering the enumerators would silently change them for code that
// stores or converts the state as an integer.
TEST(VidnetCompletionState, KeepsTheNetworksThreeValues) {
  EXPECT_EQ(static_cast<int>(ShowCompletionState::Skipped), 0);
  EXPECT_EQ(static_cast<int>(ShowCompletionState::Completed), 1);
  EXPECT_EQ(static_cast<int>(ShowCompletionState::Unknown), 2);
}

}  // namespace
}  // namespace brimble
