#pragma once
// Pets in a headless engine: the shell's cold start (audio on the frame clock, run state reset), the art
// kit's real models, scenes loaded by name (the roster and the walkers ask which scene is active), and a
// stick pushed the way a gamepad pushes it.

#include <functional>
#include <string>

#include "pet/pet_prefab.h"
#include "pet/player_ani_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "shell/shell_fixture.h"

namespace brimble::testing {

class PetTest : public ShellTest {
 protected:
  // A pet model of the art kit, awake, in the active scene.
  GameObject& Pet(int tag, PetOptions options = {}, Transform* parent = nullptr) {
    DeferAwake defer;
    return BuildPet(tag, parent, options);
  }
  // Registers `build` as the scene `name`, loads it and runs its first frame.
  void Open(const std::string& name, std::function<void(Scene&)> build) {
    engine.RegisterScene(name, std::move(build));
    engine.LoadScene(name);
    Frame();
    Frame();
  }
  // A floor to stand and walk on.
  void Floor() {
    BoxCollider& floor = GameObject::Create("Floor").AddComponent<BoxCollider>();
    floor.SetSize({200, 1, 200});
    floor.SetCenter({0, -0.5f, 0});
  }
  // The gamepad's left stick: x to the right, y away from the player.
  void Stick(float x, float y) {
    engine.input().Queue(InputEvent::Axis(GamepadAxis::LeftX, x));
    engine.input().Queue(InputEvent::Axis(GamepadAxis::LeftY, -y));
  }

  static Animator& AnimatorOf(GameObject& pet) { return *pet.GetComponent<Animator>(); }
  static PlayerAniController& ControllerOf(GameObject& pet) { return *pet.GetComponent<PlayerAniController>(); }
  static std::string StateOf(GameObject& pet) { return AnimatorOf(pet).GetCurrentAnimatorStateInfo(0).name; }
  // Past its greeting: the pet has dropped in and settled into its idle.
  bool Settle(GameObject& pet) {
    const bool greeted = RunUntilState(pet, "enterGame", 0.5) && RunUntilState(pet, "idle", 2);
    Frames(15);  // the fade into idle is over
    return greeted;
  }
  // Runs frames until the pet's animator is in `state` (at most `seconds`); true when it got there.
  bool RunUntilState(GameObject& pet, const std::string& state, double seconds = 3) {
    return engine.RunUntil([&] { return StateOf(pet) == state; }, static_cast<int>(seconds * 60));
  }
};

}  // namespace brimble::testing
