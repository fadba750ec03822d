/*
 * Turns presses and releases on a pet into animator triggers, snaps to the idle spot and voice
 * clips. Update passes a press or release on only if AcceptsTouch allows it. A press that hits
 * this pet arms isCanClick and stores TouchBegin, and the release reads both to recognise a swipe.
 * Taps and swipes both end in ClickPartsAni, which checks the animator's state before it changes
 * anything. Awake must have recorded the start pose before EnterScreen puts it back.
 */
#include "pet/player_ani_controller.h"

#include <array>
#include <string_view>

#include "pet/p_layer_move.h"
#include "platform/anim/animator.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "shell/audio_manager.h"
#include "shell/game_prefs_key.h"

namespace brimble {

namespace {
// The reaction states, by body part 1..6.
constexpr std::array<std::string_view, 6> kPartStates = {"touchHead",  "touchBelly", "touchFeet1",
                                                         "touchFeet2", "turnLeft",   "turnRight"};
// The touchable colliders, by body part 1..4.
constexpr std::array<std::string_view, 4> kPartColliders = {"Head", "Belly", "LeftFeet", "RightFeet"};
}  // namespace

int PlayerAniController::SleepBlendShape(PlayerType type) { return PetArt::SleepBlendShape(type); }

void PlayerAniController::Awake() {
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  playerAni = GetComponentInChildren<Animator>();
  // Local values, so the recorded pose stays relative to the parent. They must be read before
  // anything moves the pet.
  startPosition = transform().localPosition();
  startRatate = transform().localRotation();
  OnMessage("EnterSleep", [this](MessageValue) { EnterSleep(); });
  OnMessage("ExitSleep", [this](MessageValue) { ExitSleep(); });
  OnMessage("ResetPlayerAfterSleep", [this](MessageValue) { ResetPlayerAfterSleep(); });
}

void PlayerAniController::EnterScreen() {
  ExitSleep();
  ResetPlayerStartPos();
  if (playerAni) playerAni->SetTrigger("EnterGame");
  // The size check lets a pet with a shorter clip list appear silently instead of reading past the
  // end.
  if (CurrentScene != SceneType::KitchenRoom && TouchActions.size() > kGreetingVoice)
    PlayAudio(TouchActions[kGreetingVoice], true);
}

void PlayerAniController::ClickPartsAni(int type) {
  if (!playerAni) return;
  // Read before the trigger is set, so the tag checks below judge what was playing when the touch
  // came.
  const AnimatorStateInfo state = playerAni->GetCurrentAnimatorStateInfo(0);
  if (state.IsTag("BigAction") || state.IsTag("EnterGame")) return;
  playerAni->SetInteger("TouchType", type);
  ResetPlayerIdlePos();
  // While one part's reaction plays, only TouchType changes; the trigger is for entering the
  // reactions from elsewhere.
  if (!state.IsTag("PartsAni")) playerAni->SetTrigger("EnterTouch");
  // A second tap on the same part lets its voice run on. With "touchBelly" playing, type 2 stops
  // here, while type 1 goes on to start the head's clip.
  if (PlayingPart() == type) return;
  PlayAudio(VoiceFor(type), true);
}

int PlayerAniController::PlayingPart() const {
  if (!playerAni) return 0;
  const AnimatorStateInfo state = playerAni->GetCurrentAnimatorStateInfo(0);
  // The result is the index plus one, which leaves 0 free for "no reaction": "touchFeet1" at index
  // 2 gives 3.
  for (size_t i = 0; i < kPartStates.size(); ++i)
    if (state.IsName(kPartStates[i])) return static_cast<int>(i) + 1;
  return 0;
}

// Parts 1 to 4 map to slots 0 to 3, and both turns share slot 4. An unknown type or a list too
// short for the slot gives nullptr, which PlayAudio ignores.
AudioClipPtr PlayerAniController::VoiceFor(int type) const {
  size_t slot = 0;
  if (type >= 1 && type <= 4)
    slot = static_cast<size_t>(type - 1);
  else if (type == 5 || type == 6)
    slot = kTurnVoice;
  else
    return nullptr;
  return slot < TouchActions.size() ? TouchActions[slot] : nullptr;
}

void PlayerAniController::PlayAudio(const AudioClipPtr& clip, bool Repeat) {
  if (!clip || !AudioSet) return;
  // Without Repeat, a clip that is already playing is left alone; with it, the clip starts again
  // from the beginning.
  if (!Repeat && AudioSet->isPlaying() && AudioSet->clip() == clip) return;
  AudioSet->SetVolume(AudioManager::sfxVolume);  // the sound switch of the settings holds for voices too
  AudioSet->SetClip(clip);
  AudioSet->Play();
}

void PlayerAniController::PlayAnimation(const std::string& clipName, bool _isVar) {
  if (playerAni) playerAni->SetBool(clipName, _isVar);
}

// Each switch is set on its own: turning one on does not clear the other two, so the caller has to
// do that.
void PlayerAniController::SeWalkState(bool IsWalk) { PlayAnimation("Walk", IsWalk); }
void PlayerAniController::SetRunState(bool IsRun) { PlayAnimation("Run", IsRun); }
void PlayerAniController::SetBackState(bool IsBack) { PlayAnimation("Back", IsBack); }

void PlayerAniController::SetSleepWeight(float weight) {
  const int shape = SleepBlendShape(CurrentPlayerType);
  // A negative index means the type has no such shape, so sleeping leaves its mesh unchanged.
  if (shape < 0 || !BlendShapes) return;
  if (BlendShapes->GetBlendShapeWeight(shape) != weight) BlendShapes->SetBlendShapeWeight(shape, weight);
}

void PlayerAniController::EnterSleep() { SetSleepWeight(kEyesShut); }
void PlayerAniController::ExitSleep() { SetSleepWeight(kEyesOpen); }

void PlayerAniController::ResetPlayerAfterSleep() {
  if (CurrentPlayerType != PlayerType::Mouse) ResetPlayerIdlePos();
}

void PlayerAniController::ResetPlayerStartPos() {
  transform().SetLocalPosition(startPosition);
  transform().SetLocalRotation(startRatate);
}

void PlayerAniController::ResetPlayerIdlePos() {
  if (!PlayerPos) return;
  // The position is taken in world space because pet and spot may hang under different parents.
  // The rotation is copied as a local one, so those parents need the same orientation.
  transform().SetPosition(PlayerPos->position());
  transform().SetLocalRotation(PlayerPos->localRotation());
}

// --- touches -----------------------------------------------------------------------------------------------

bool PlayerAniController::AcceptsTouch() const {
  if (is_touch_locked || GamePrefsKey::IsMouseOverUI()) return false;
  const PLayerMove* move = GetComponent<PLayerMove>();
  return !(move && move->isActiveAndEnabled());
}

void PlayerAniController::Update() {
  const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
  if (!down && !up) return;
  if (!AcceptsTouch()) {
    // A refused press or release also disarms the swipe, so one that ends over a widget cannot
    // turn the pet later.
    isCanClick = false;
    return;
  }
  if (down) TouchDown();
  if (up) TouchUp();
}

void PlayerAniController::TouchDown() {
  // Cleared first, so a press that misses the pet leaves no older swipe armed.
  isCanClick = false;
  std::string part;
  if (!HitsOwnPart(part)) return;
  // A swipe counts only when it starts on this pet: one swipe across the town turns no one else.
  isCanClick = true;
  TouchBegin = Input::mousePosition();
  for (size_t i = 0; i < kPartColliders.size(); ++i)
    if (part == kPartColliders[i]) ClickPartsAni(static_cast<int>(i) + 1);
}

void PlayerAniController::TouchUp() {
  if (!isCanClick) return;
  isCanClick = false;
  // Only horizontal travel counts. From x 300 to 210 is -90 and plays part 5; from 300 to 380 is
  // exactly 80 and plays nothing.
  const float moved = Input::mousePosition().x - TouchBegin.x;
  if (moved < -kSwipePixels)
    ClickPartsAni(5);
  else if (moved > kSwipePixels)
    ClickPartsAni(6);
}

bool PlayerAniController::HitsOwnPart(std::string& partName) const {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const Vector3 pointer = Input::mousePosition();
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay({pointer.x, pointer.y}), hit, kRayLength,
                        LayerMask::GetMask({"PlayerAni"})))
    return false;
  const Transform* part = hit.transform();
  // Other pets' colliders can be on the same layer, so the hit must belong to this pet's own
  // hierarchy. partName is written only on success.
  if (!part || !part->IsChildOf(transform())) return false;
  partName = part->gameObject().name;
  return true;
}

}  // namespace brimble
