#pragma once
// AdPresenter: how the simulated networks put an ad in front of the player.
//
// The networks decide what to show and when; a presenter only draws it and says what the player did.
// Two exist: the window presenter (a banner strip, a full-screen poster with a close button, a video
// card with a countdown, each with an "Ad" badge) and the headless presenter, which plays the player
// from the script. Everything here runs on the main thread, ticked once per frame by AdNetworks.

#include <functional>
#include <memory>
#include <optional>

#include "platform/ads/ad_script.h"

namespace brimble {

enum class BannerEdge : uint8_t { Top, Bottom };
enum class BannerSize : uint8_t {
  FullWidth,  // across the whole screen
  Standard,   // a fixed strip, centred
};

enum class FullScreenKind : uint8_t {
  Interstitial,   // a poster; the close button works after closeDelay
  Video,          // a clip of `length` seconds; skippable after closeDelay
  RewardedVideo,  // a countdown of `length` seconds to the reward; closing after closeDelay forfeits it
};

struct FullScreenAd {
  FullScreenKind kind = FullScreenKind::Interstitial;
  HouseAd ad;
  float closeDelay = 3.f;
  float length = 0.f;  // 0 for an interstitial
  // What the script says the player does, for the presenter that plays the player; the window
  // presenter ignores it.
  ShowOutcome scriptedOutcome = ShowOutcome::Completed;
  bool scriptedClick = false;
};

struct FullScreenCallbacks {
  std::function<void()> clicked;                 // the player tapped the poster itself
  std::function<void(ShowOutcome)> finished;     // the ad is gone; exactly once
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // One banner per edge; showing again replaces it.
  virtual void ShowBanner(BannerEdge edge, BannerSize size, const HouseAd& ad) = 0;
  virtual void HideBanner(BannerEdge edge) = 0;
  // One full-screen ad at a time; the networks never ask for a second while one shows.
  virtual void ShowFullScreen(const FullScreenAd& ad, FullScreenCallbacks callbacks) = 0;
  virtual void Tick(float unscaledDeltaTime) = 0;

  virtual bool bannerVisible(BannerEdge edge) const = 0;
  virtual bool fullScreenShowing() const = 0;
  // The back key, as a tap on the close button: closes the full-screen ad once the button works; true if it did.
  virtual bool CloseFullScreen() = 0;
};

// Plays the player from the script: completes, skips, leaves early or taps, at the script's times.
class HeadlessAdPresenter final : public AdPresenter {
 public:
  explicit HeadlessAdPresenter(const AdScript& script) : script_(script) {}

  void ShowBanner(BannerEdge edge, BannerSize size, const HouseAd& ad) override;
  void HideBanner(BannerEdge edge) override;
  void ShowFullScreen(const FullScreenAd& ad, FullScreenCallbacks callbacks) override;
  void Tick(float unscaledDeltaTime) override;
  // Forgets the ad on screen without calling back (the player ended it some other way).
  void Abandon() { showing_.reset(); }

  bool bannerVisible(BannerEdge edge) const override { return banners_[Index(edge)].visible; }
  BannerSize bannerSize(BannerEdge edge) const { return banners_[Index(edge)].size; }
  bool fullScreenShowing() const override { return showing_.has_value(); }
  bool CloseFullScreen() override;
  // What is on screen now, for tests.
  const FullScreenAd* currentFullScreen() const { return showing_ ? &showing_->ad : nullptr; }

 private:
  struct Banner {
    bool visible = false;
    BannerSize size = BannerSize::Standard;
  };
  struct Showing {
    FullScreenAd ad;
    FullScreenCallbacks callbacks;
    ShowOutcome outcome;
    float endsAt;
    float clickAt;  // negative: no tap
    float elapsed = 0;
  };
  static size_t Index(BannerEdge edge) { return edge == BannerEdge::Top ? 0 : 1; }
  float EndTime(const FullScreenAd& ad, ShowOutcome outcome) const;

  const AdScript& script_;
  Banner banners_[2];
  std::optional<Showing> showing_;
};

}  // namespace brimble
