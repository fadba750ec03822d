/*
 * Runs the brushing panel's sparkle, sound and progress. Update follows the first touch and fades
 * the sparkle, while the toothbrush feeds ChangeProgressNum from its drag steps. A full bar goes
 * through ButtonBack, the same exit as the button, which also hands the room back to
 * UIPLayerInDoor.
 */
#include "indoor/ui_birstles.h"

#include "indoor/ui_p_layer_in_door.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_progress_bar.h"
#include "shell/audio_manager.h"

namespace brimble {

void UIBirstles::OnEnable() {
  // Each opening starts from an empty bar, as the panel is hidden and reused, not rebuilt.
  if (_slider) _slider->SetValue(0);
}

void UIBirstles::Update() {
  if (Input::touchCount() == 0)
    iscan_visble = true;
  else if (Input::GetTouch(0).phase == TouchPhase::Moved)
    Move(Input::mousePosition());
  // The timer needs every finger lifted: one resting still keeps iscan_visble false, and the
  // sparkle stays. Any move sets the count back to zero.
  if (iscan_visble && _ca_effect && _ca_effect->activeSelf()) {
    max_distance += Time::deltaTime();
    if (max_distance >= kEffectFadeSeconds) _ca_effect->SetActive(false);
  }
}

void UIBirstles::Move(Vector3) {
  iscan_visble = false;
  max_distance = 0;
  if (!_ca_effect) return;
  _ca_effect->SetActive(true);
  if (const UICamera* camera = UICamera::eventCamera()) {
    const Vector3 pointer = Input::mousePosition();
    _ca_effect->transform().SetPosition(camera->ScreenToWorld({pointer.x, pointer.y}));
  }
}

void UIBirstles::ChangeProgressNum(float num, Vector3) {
  const AudioSource* player = AudioManager::GetPLayAudioSource(_clip_tag);
  // Called on each scrubbing step, so the sound starts again only once the last one has finished;
  // otherwise copies would pile up.
  if (_ca && !(player && player->isPlaying())) _clip_tag = AudioManager::PlaySound(_ca);
  if (!_slider) return;
  _slider->SetValue(num);
  if (_slider->value() < 1.f) return;
  if (_clean) AudioManager::PlaySound(_clean);
  ButtonBack();
}

void UIBirstles::ButtonBack() {
  AudioManager::PlayButtonClick();
  if (_uipanelplayer) _uipanelplayer->SetActive(true);
  // Hiding the panel also stops further progress, since the toothbrush adds none while the panel
  // is inactive.
  gameObject().SetActive(false);
  // In the house the brushing close-up ends with the panel: the room, its camera and the pet come back.
  if (UIPLayerInDoor::instance) UIPLayerInDoor::instance->BackFromBrushing();
}

}  // namespace brimble
