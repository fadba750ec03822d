#pragma once
// ParticleSystem: a simple emitter of camera-facing soft dots (or a texture) that fly out in a cone
// along the object's up axis, fall with gravity, shrink and fade over their life.

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace brimble {

class ParticleSystem : public Renderer {
 public:
  // --- the emitter, as designers set it ---
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.f;           // seconds of one emission cycle
  float emissionRate = 10.f;      // particles per second while playing
  float startLifetime = 1.5f;
  float startSpeed = 2.f;
  float startSize = 0.2f;
  float endSizeFactor = 0.3f;     // size at the end of life, times startSize
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float gravity = 0.f;            // world units per second squared, downwards
  float coneAngle = 25.f;         // degrees from the emission axis
  int maxParticles = 500;
  bool worldSpace = true;         // particles stay where they were emitted when the object moves
  BlendMode blend = BlendMode::Transparent;
  std::shared_ptr<Texture> texture;  // null: a soft round dot

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
  };

  void Play();
  void Stop(bool clear = false);  // no new particles; the living ones finish unless cleared
  void Pause();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  // Advances the particles by `deltaTime` seconds.
  void Simulate(float deltaTime);
  void Tick(float deltaTime) override { Simulate(deltaTime); }
  bool ticks() const override { return true; }

  void Awake() override;
  Bounds bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;

 private:
  void Spawn();
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
};

}  // namespace brimble
