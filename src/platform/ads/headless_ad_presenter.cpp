// The headless presenter: no pixels, a simulated player who does what the script says.

#include <algorithm>
#include <utility>

#include "platform/ads/ad_presenter.h"

namespace brimble {

const char* ToString(ShowOutcome outcome) {
  switch (outcome) {
    case ShowOutcome::Completed:
      return "completed";
    case ShowOutcome::Skipped:
      return "skipped";
    case ShowOutcome::ClosedEarly:
      return "closed early";
    case ShowOutcome::Failed:
      return "failed";
  }
  return "?";
}

void HeadlessAdPresenter::ShowBanner(BannerEdge edge, BannerSize size, const HouseAd&) {
  banners_[Index(edge)] = {true, size};
}

void HeadlessAdPresenter::HideBanner(BannerEdge edge) { banners_[Index(edge)].visible = false; }

float HeadlessAdPresenter::EndTime(const FullScreenAd& ad, ShowOutcome outcome) const {
  const AdTiming& timing = script_.timing;
  switch (outcome) {
    case ShowOutcome::Completed:
      // An interstitial stays for the longer of the two times: with closeDelay 5 and
      // interstitialLook 3 it ends at 5. Videos run their full length.
      return ad.kind == FullScreenKind::Interstitial ? std::max(ad.closeDelay, timing.interstitialLook) : ad.length;
    case ShowOutcome::Skipped:
      return ad.closeDelay;
    case ShowOutcome::ClosedEarly:
      // The ad's own end caps the interruption: interruptAfter 20 on a video of length 15 gives
      // 15.
      return std::min(timing.interruptAfter, ad.kind == FullScreenKind::Interstitial ? ad.closeDelay : ad.length);
    case ShowOutcome::Failed:
      return 0;
  }
  return 0;
}

// Only records the show; Tick reports its end. A Failed outcome has end time 0, so it is reported
// by the next Tick and not inside this call.
void HeadlessAdPresenter::ShowFullScreen(const FullScreenAd& ad, FullScreenCallbacks callbacks) {
  const ShowOutcome outcome = ad.scriptedOutcome;
  const float endsAt = EndTime(ad, outcome);
  // The cap makes a late scripted click still fire, at the latest in the tick that ends the ad. -1
  // means no click is due.
  const float clickAt = ad.scriptedClick ? std::min(script_.timing.clickAfter, endsAt) : -1.f;
  showing_ = Showing{ad, std::move(callbacks), outcome, endsAt, clickAt};
}

// A manual close ignores the scripted outcome and goes by elapsed time. A video of length 15 with
// closeDelay 5 refuses at 3 and reports Skipped at 8. An interstitial counts as Completed as soon
// as it may be closed.
bool HeadlessAdPresenter::CloseFullScreen() {
  if (!showing_ || showing_->elapsed + 1e-4f < showing_->ad.closeDelay) return false;
  const FullScreenAd& ad = showing_->ad;
  const bool watched = ad.kind == FullScreenKind::Interstitial || showing_->elapsed >= ad.length;
  Showing done = std::move(*showing_);
  showing_.reset();
  if (done.callbacks.finished) done.callbacks.finished(watched ? ShowOutcome::Completed : ShowOutcome::Skipped);
  return true;
}

void HeadlessAdPresenter::Tick(float unscaledDeltaTime) {
  if (!showing_) return;
  Showing& show = *showing_;
  show.elapsed += unscaledDeltaTime;
  if (show.clickAt >= 0 && show.elapsed >= show.clickAt) {
    // Cleared before the call so that the click is reported once.
    show.clickAt = -1;
    if (show.callbacks.clicked) show.callbacks.clicked();
  }
  // The small tolerance keeps rounding in the summed frame times from holding the ad for one more
  // tick.
  if (show.elapsed + 1e-4f < show.endsAt) return;
  // Take the ad off the screen before telling anyone, so the callback may show the next one.
  Showing done = std::move(*showing_);
  showing_.reset();
  if (done.callbacks.finished) done.callbacks.finished(done.outcome);
}

}  // namespace brimble
