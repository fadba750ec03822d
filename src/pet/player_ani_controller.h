#pragma once
// On each pet model, in the town and in the house: the animator's switches for walking, running and
// backing off, the body-part reactions (head, belly, feet, turning) with their voice, the greeting when
// the pet appears, and the eyelids' sleep blend shape.
//
// Touches: a tap on the pet's "Head", "Belly", "LeftFeet" or "RightFeet" collider (layer "PlayerAni")
// plays that part's reaction, and a swipe of more than 80 pixels plays a turn. A touch counts only when
// it lands on this pet, not over a widget, while the pet is not being steered and nothing has locked its
// touches (feeding, brushing: SetTouchLocked).

#include <cstdint>
#include <string>
#include <vector>

#include "content/pets/pet_type.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace brimble {

class Animator;
class AudioSource;
class SkinnedMeshRenderer;

class PlayerAniController : public Component {
 public:
  using PlayerType = PetType;
  enum class SceneType : int32_t { OutDoor = 0, KitchenRoom = 1, LivingRoom = 2, BedRoom = 3 };

  // TouchActions slots.
  static constexpr int kHeadVoice = 0, kBellyVoice = 1, kLeftFootVoice = 2, kRightFootVoice = 3, kTurnVoice = 4,
                       kGreetingVoice = 5, kVoiceCount = 6;
  static constexpr float kRayLength = 800.f;
  static constexpr float kSwipePixels = 80.f;
  static constexpr float kEyesShut = 100.f, kEyesOpen = 0.f;

  PlayerType CurrentPlayerType = PlayerType::Dog;
  SceneType CurrentScene = SceneType::OutDoor;
  std::vector<AudioClipPtr> TouchActions;  // head, belly, left foot, right foot, turn, greeting
  Ref<AudioSource> AudioSet;               // the pet's voice: one clip at a time
  Ref<SkinnedMeshRenderer> BlendShapes;    // the mesh whose sleep blend shape closes the eyes
  Ref<Transform> PlayerPos;                // the idle spot the reactions snap the pet to

  Vector3 startPosition{0, 0, 0};
  Quaternion startRatate{1, 0, 0, 0};
  Ref<Animator> playerAni;
  Vector3 TouchBegin{0, 0, 0};
  bool isCanClick = true;

  // The sleep blend shape of a type, or -1 when it has none.
  static int SleepBlendShape(PlayerType type);

  // Eyes open, start pose, "EnterGame", and the greeting (not in the kitchen). Also on every enable.
  void EnterScreen();
  // The reaction of body part `type` (1 head, 2 belly, 3 left foot, 4 right foot, 5 turn left,
  // 6 turn right). Refused while a "BigAction" or "EnterGame" state plays.
  void ClickPartsAni(int type);
  void PlayAnimation(const std::string& clipName, bool _isVar);
  void SeWalkState(bool IsWalk);
  void SetRunState(bool IsRun);
  void SetBackState(bool IsBack);
  void EnterSleep();
  void ExitSleep();
  void ResetPlayerStartPos();
  void ResetPlayerIdlePos();

  // Care screens that take the pointer for themselves (feeding, brushing) lock the pet's touches.
  void SetTouchLocked(bool locked) { is_touch_locked = locked; }
  bool IsTouchLocked() const { return is_touch_locked; }
  // Whether a touch may reach the reactions this frame.
  bool AcceptsTouch() const;

  void Awake() override;
  void OnEnable() override { EnterScreen(); }
  void Update() override;

 private:
  void PlayAudio(const AudioClipPtr& clip, bool Repeat);
  // For animation events: back to the idle spot after sleeping (the mouse sleeps where it lies).
  void ResetPlayerAfterSleep();
  // The body part whose reaction plays now (1..6), or 0.
  int PlayingPart() const;
  AudioClipPtr VoiceFor(int type) const;
  void SetSleepWeight(float weight);
  // The touch handler: a tap on a part, or a swipe.
  void TouchDown();
  void TouchUp();
  bool HitsOwnPart(std::string& partName) const;

  bool is_touch_locked = false;
};

}  // namespace brimble
