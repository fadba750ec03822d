#pragma once
// Animation: the legacy clip player. It holds named clips, plays one at a time (Play stops the others),
// and advances with the frame like the animator.
//
//   auto& wobble = block.AddComponent<Animation>();
//   wobble.SetClip(art::WoggleClip());  // its name is "Woggle"
//   wobble.Play();
//   co_await WaitSeconds(wobble["Woggle"]->length);

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/pose.h"
#include "platform/core/component.h"

namespace brimble {

// One clip's playback on one Animation.
struct AnimationState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float time = 0;  // seconds
  float speed = 1;
  float length = 0;
  WrapMode wrapMode = WrapMode::Once;
  bool enabled = false;  // playing
  float normalizedTime() const { return length > 0 ? time / length : 0.f; }
};

class Animation final : public Component {
 public:
  ~Animation() override;

  // The default clip, played by Play() and when the component starts; it is added as a clip too.
  void SetClip(std::shared_ptr<const AnimationClip> clip);
  const AnimationClip* clip() const { return clip_.get(); }
  bool playAutomatically = true;

  // Adds (or replaces) a clip under `name`, its own name by default.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  const AnimationClip* GetClip(std::string_view name) const;
  // The state of a clip, or nullptr when there is no clip of that name.
  AnimationState* operator[](std::string_view name);
  const AnimationState* operator[](std::string_view name) const;

  // Plays the default clip / the named clip from where it is (from the start unless it is playing) and
  // stops every other. False when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  // Stops every clip (or one) and rewinds it.
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  void Advance(float seconds);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  AnimationState* StateFor(std::string_view name);
  void Sample(const AnimationState& state);

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<AnimationState> states_;
  Pose pose_;
  std::unique_ptr<PoseTarget> target_;
};

}  // namespace brimble
