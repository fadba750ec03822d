/*
 * Shows and hides a notice by timed sequences: ShowPaomptBg opens the panel with its camera and
 * slides the background in, then StayThenLeave slides it out and calls Hide. The active state of
 * `_panel` tells whether a notice is up.
 */
#include "shell/ui_prompt.h"

#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tweener.h"
#include "shell/audio_manager.h"
#include "shell/panel_camera.h"

namespace brimble {

void UIPrompt::Awake() { instance = *this; }

void UIPrompt::Start() { StartSequence(HideLater()); }

Sequence UIPrompt::HideLater() {
  co_await WaitSeconds(0.5);
  Hide();
}

void UIPrompt::Hide() {
  SetPanelCameraVisible(*this, false);
  if (_panel) _panel->SetActive(false);
}

void UIPrompt::ShowPaomptBg() {
  // A call while the notice is up is dropped, so it starts no second timer.
  if (_panel && _panel->activeSelf()) return;
  if (_showPrompt) AudioManager::PlaySound(_showPrompt);
  SetPanelCameraVisible(*this, true);
  if (_panel) _panel->SetActive(true);
  Slide(_out, _in);
  StartSequence(StayThenLeave());
}

void UIPrompt::Slide(const Ref<Transform>& from, const Ref<Transform>& to) {
  if (!_spritebg || !from || !to) return;
  TweenPosition* tween = _spritebg->GetComponent<TweenPosition>();
  if (!tween) return;
  tween->from = from->localPosition();
  tween->to = to->localPosition();
  tween->ResetToBeginning();
  tween->PlayForward();
}

Sequence UIPrompt::StayThenLeave() {
  co_await WaitSeconds(3);
  Slide(_in, _out);
  // Leaves time for the slide out; Hide comes about 3.6 seconds after the notice opened.
  co_await WaitSeconds(0.6);
  Hide();
}

}  // namespace brimble
