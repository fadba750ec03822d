/*
 * Adds the physics, animation and tween systems to an engine, in that order, and leaves alone any
 * the engine already has.
 */
#include "platform/motion/motion_systems.h"

#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics_world.h"

namespace brimble {

void InstallMotionSystems(Engine& engine) {
  if (!engine.GetSystem<PhysicsWorld>()) engine.AddSystem<PhysicsWorld>();
  if (!engine.GetSystem<AnimationSystem>()) engine.AddSystem<AnimationSystem>();
  if (!engine.GetSystem<TweenSystem>()) engine.AddSystem<TweenSystem>();
}

}  // namespace brimble
