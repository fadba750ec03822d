#pragma once
// HouseAdPresenter: how the simulated networks' ads look in the game.
//
// Our own posters for our own mini-games, drawn by the UI toolkit above everything else, each marked
// with an "Ad" badge and closed by the usual round close button in the corner, never by anything that
// looks like one of the game's buttons:
//   - banners: a soft strip across the top of the screen, or a smaller one at the bottom;
//   - interstitial: a poster over a dimmed screen; its close button counts down and works within 5 s;
//   - videos: a little animated clip with a bar and a countdown; a rewarded one says when the reward
//     is earned, and closing it earlier forfeits the reward.
// While a full-screen ad shows, it takes every touch.
//
// A soft pop greets a full-screen ad and the close button clicks like every button of the game.
//
// In a headless run a simulated player (the headless presenter, from the script) decides how each
// full-screen ad ends, so automation sees the same ads drawn without having to close them.

#include <memory>

#include "platform/ads/ad_presenter.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"

namespace brimble {

class UILabel;
class UIPanel;
class UIProgressBar;
class UIButton;

class HouseAdPresenter final : public AdPresenter {
 public:
  static constexpr const char* kRootName = "AdOverlay";

  // With `simulatedPlayer`, the headless presenter's player ends full-screen ads from that script.
  explicit HouseAdPresenter(const AdScript* simulatedPlayer = nullptr);
  ~HouseAdPresenter() override;

  void ShowBanner(BannerEdge edge, BannerSize size, const HouseAd& ad) override;
  void HideBanner(BannerEdge edge) override;
  void ShowFullScreen(const FullScreenAd& ad, FullScreenCallbacks callbacks) override;
  void Tick(float unscaledDeltaTime) override;

  bool bannerVisible(BannerEdge edge) const override;
  bool fullScreenShowing() const override { return showing_.has_value(); }
  bool CloseFullScreen() override;

  // The widgets of the full-screen ad on screen.
  struct FullScreenWidgets {
    Ref<GameObject> object;
    Ref<UIPanel> panel;
    Ref<GameObject> card;
    Ref<GameObject> star;  // the poster's emoji, which hops about in a video
    Ref<UIButton> close;
    Ref<UILabel> closeLabel;
    Ref<UILabel> status;  // videos only
    Ref<UIProgressBar> bar;
  };

 private:
  struct Banner {
    Ref<GameObject> object;
    float shown = 0;  // 0..1 of its slide-in
  };
  struct Showing {
    FullScreenAd ad;
    FullScreenCallbacks callbacks;
    FullScreenWidgets widgets;
    float elapsed = 0;
  };

  GameObject& Root();
  static FullScreenWidgets BuildFullScreen(Transform& parent, Vector2 screen, const FullScreenAd& request);
  void CloseTapped();
  void End(ShowOutcome outcome);
  void AnimateBanners(float dt);
  void AnimateFullScreen();
  void Play(const AudioClipPtr& clip);

  std::unique_ptr<HeadlessAdPresenter> player_;  // null: the person at the screen plays
  Ref<GameObject> root_;
  Banner banners_[2];
  std::optional<Showing> showing_;
  AudioClipPtr appear_;  // a soft pop as a full-screen ad comes up
  AudioClipPtr close_;   // the usual button tock
};

}  // namespace brimble
