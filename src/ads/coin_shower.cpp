/*
 * Plays the coin animation after a reward. Play resets the counters, places the coins in a ring
 * and gives each a delayed flight; every arrival calls Land, which hides that coin and moves the
 * shown balance on, while HideLater puts the whole layer away after a fixed time. The purse is not
 * touched here: the numbers come from the caller and are only displayed. Tweens and the hiding
 * delay both run on unscaled time, so they stay in step when the game's time scale changes.
 */
#include "ads/coin_shower.h"

#include <cmath>

#include "platform/motion/tween.h"
#include "platform/ui/ui_label.h"
#include "shell/audio_manager.h"
#include "shell/panel_camera.h"

namespace brimble {

namespace {
constexpr float kFirstCoinDelay = 0.35f;
constexpr float kCoinGap = 0.08f;
constexpr float kFlight = 0.6f;
}  // namespace

void CoinShower::Start() {
  // Play may already have been called before Start runs; the camera must then stay on.
  if (!playing()) SetPanelCameraVisible(*this, false);
}

void CoinShower::Play(int before, int after) {
  before_ = before;
  after_ = after;
  landed_ = 0;
  if (!_layer) return;
  SetPanelCameraVisible(*this, true);
  _layer->SetActive(true);
  if (_amount_label) {
    _amount_label->text = "+" + std::to_string(after - before);
    Transform& t = _amount_label->transform();
    Tweens::Kill(t);
    t.SetLocalScale({0.2f, 0.2f, 1});
    Tweens::Scale(t, {1, 1, 1}, 0.45f).SetEase(Ease::OutBack).SetUnscaledTime();
  }
  if (_balance_label) _balance_label->text = std::to_string(before);

  const Vector3 target = _landing;
  for (size_t i = 0; i < _coins.size(); ++i) {
    if (!_coins[i]) continue;
    Transform& coin = _coins[i]->transform();
    Tweens::Kill(coin);
    // A little ring around the number, so the coins seem to spill out of it.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(_coins.size());
    coin.SetLocalPosition({std::cos(angle) * 190, -10 + std::sin(angle) * 95, 0});
    coin.SetLocalScale({1, 1, 1});
    _coins[i]->SetActive(true);
    Tweens::LocalMove(coin, target, kFlight)
        .SetDelay(kFirstCoinDelay + kCoinGap * static_cast<float>(i))
        .SetEase(Ease::InQuad)
        .SetUnscaledTime()
        .OnComplete([this, i, self = Ref<CoinShower>(*this)] {
          if (self) Land(i);
        });
  }
  // A shower that follows closely on another gets its full time, as the earlier hiding is stopped.
  if (hide_) StopSequence(hide_);
  hide_ = StartSequence(HideLater());
}

void CoinShower::Land(size_t index) {
  if (_coins[index]) _coins[index]->SetActive(false);
  ++landed_;
  const size_t total = _coins.size();
  // The share is cut to a whole number: from 100 to 137 with ten coins, the third landing shows
  // 100 + 11 = 111. The last landing shows after_ itself, so rounding cannot leave the final
  // balance short.
  const int shown = landed_ >= total ? after_
                                     : before_ + static_cast<int>(static_cast<float>(after_ - before_) *
                                                                  static_cast<float>(landed_) / static_cast<float>(total));
  if (_balance_label) _balance_label->text = std::to_string(shown);
  if (_balance_chip) {
    Transform& chip = *_balance_chip;
    Tweens::Kill(chip);
    chip.SetLocalScale({1.3f, 1.3f, 1});
    Tweens::Scale(chip, {1, 1, 1}, 0.15f).SetUnscaledTime();
  }
  if (landed_ == total) AudioManager::PlayButtonGetCoin();
}

Sequence CoinShower::HideLater() {
  co_await WaitSecondsRealtime(kShowSeconds);
  if (_layer) _layer->SetActive(false);
  SetPanelCameraVisible(*this, false);
  hide_ = {};
}

}  // namespace brimble
