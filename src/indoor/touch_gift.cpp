/*
 * Builds the gift button and decides once, after a delay, whether to reveal it. BuildGiftBox makes
 * an active holder with the TouchGift on it and a hidden button below; the timer begun in Start
 * shows that button, and a tap goes through Click to the ad panel.
 */
#include "indoor/touch_gift.h"

#include "ads/ads_vedio.h"
#include "ads/mobile_ads_manager.h"
#include "content/audio/sound_bank.h"
#include "content/ui_kit.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tweener.h"
#include "shell/audio_manager.h"

namespace brimble {

void TouchGift::Awake() { instace = *this; }

void TouchGift::Start() { StartSequence(ShowGiftLater()); }

Sequence TouchGift::ShowGiftLater() {
  co_await WaitSeconds(kDelay);
  const MobileAdsManager* ads = MobileAdsManager::Instance.Get();
  // Either kind of rewarded ad is enough. With no ads manager, or neither ad ready, the sequence
  // ends and the box stays hidden.
  if (!ads || !(ads->IsRewardedVideoReady() || ads->IsRewardedAdReady())) co_return;
  if (_gift) {
    _gift->SetActive(true);
    AudioManager::PlaySound(SoundBank::Pop());
  }
}

void TouchGift::Click() {
  AudioManager::PlayButtonClick();
  if (AdsVedio::instace) AdsVedio::instace->Show(nullptr);
}

TouchGift& BuildGiftBox(Transform& uiRoot) {
  DeferAwake defer;
  GameObject& holder = GameObject::Create("GiftBox", &uiRoot);
  TouchGift& gift = holder.AddComponent<TouchGift>();

  UIButton& box = UiKit::RoundButton(holder.transform(), "Gift", "🎁", {540, 200}, 120, Color::Hex(0xffb3c7),
                                     UiKit::Call(gift, &TouchGift::Click));
  UiKit::Title(box.transform(), "Label", Tr("Gift/Label"), {0, -78}, 30, UiKit::Colors::White, 6);
  // A gentle wiggle, so a child notices it.
  TweenRotation& wiggle = box.gameObject().AddComponent<TweenRotation>();
  // The tween swings the box through 16 degrees in 0.6 s and then back, so a full wiggle takes 1.2
  // s.
  wiggle.from = {0, 0, -8};
  wiggle.to = {0, 0, 8};
  wiggle.duration = 0.6f;
  wiggle.style = UITweenStyle::PingPong;
  wiggle.method = Ease::InOutSine;
  // Only the button is hidden. The holder stays active so that its TouchGift can start and run the
  // timer.
  box.gameObject().SetActive(false);
  gift._gift = box.gameObject();
  return gift;
}

}  // namespace brimble
