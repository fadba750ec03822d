/*
 * Simulates particles on the CPU and draws them as quads turned to the camera. Simulate ages and
 * moves the living particles, removes the expired ones, then turns elapsed time into new ones
 * through Spawn, which Emit also uses for bursts. Play, Stop and Pause only set the state that
 * Simulate reads. Positions are in world space or in the object's own space depending on
 * worldSpace, and bounds and Submit convert them accordingly.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"

namespace brimble {

namespace {
// A soft round dot, the look of a particle without a texture.
const std::shared_ptr<Texture>& SoftDot() {
  static const std::shared_ptr<Texture> dot = Texture::Generate(64, 64, [](int x, int y) {
    // Samples at pixel centres, scaled so the texture spans -1 to 1: x = 0 gives about -0.98.
    const float dx = (x + 0.5f) / 32.f - 1.f, dy = (y + 0.5f) / 32.f - 1.f;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float a = Mathf::Clamp01(1.f - d);
    // Smoothstep falloff, flat at the centre and at the rim: half way out the alpha is 0.5, three
    // quarters out about 0.16.
    return Color(1, 1, 1, a * a * (3 - 2 * a));
  });
  return dot;
}

// A direction within `angle` degrees of `axis`, spread evenly over the cone's cap.
Vector3 InCone(const Vector3& axis, float angle) {
  // Equal steps in height cover equal areas of a sphere, so picking z evenly between 1 and the
  // cosine avoids crowding at the axis. At 25 degrees z runs from about 0.91 to 1.
  const float cosMax = std::cos(Mathf::Clamp(angle, 0.f, 180.f) * Mathf::Deg2Rad);
  const float z = Mathf::LerpUnclamped(1.f, cosMax, Random::value());
  const float phi = Random::value() * 2.f * Mathf::PI;
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  const Vector3 local(r * std::cos(phi), z, r * std::sin(phi));  // around +Y
  return Rot::FromToRotation(Vec3::up, axis) * local;
}
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Resuming from a pause keeps the cycle's time; only a stopped system starts again from zero.
  if (!playing_) time_ = 0;
  playing_ = true;
  paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  paused_ = false;
  emitDebt_ = 0;
  if (clear) Clear();
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  const Vector3 axis = worldSpace ? transform().up() : Vec3::up;
  p.position = worldSpace ? transform().position() : Vec3::zero;
  p.velocity = InCone(axis, coneAngle) * startSpeed;
  // The minimum keeps the age / lifetime division in Submit away from zero.
  p.lifetime = std::max(0.01f, startLifetime);
  p.size = startSize;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
  if (paused_ || deltaTime <= 0) return;
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.velocity.y -= gravity * deltaTime;
    p.position += p.velocity * deltaTime;
  }
  // Expired particles go before emission, so their places under maxParticles are free for this
  // step's new ones.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // A stopped system still gets this far, which lets its living particles finish.
  if (!playing_) return;
  time_ += deltaTime;
  emitDebt_ += emissionRate * deltaTime;
  // Whole particles are spawned and the fraction is carried over: 10 per second over 0.25 s gives
  // 2.5, so two now and 0.5 kept. The debt is paid even when Spawn refuses at the limit, so no
  // backlog bursts out later.
  while (emitDebt_ >= 1.f) {
    Spawn();
    emitDebt_ -= 1.f;
  }
  if (time_ >= duration) {
    // Keeps the overshoot, so 5.1 s into a 5 s cycle continues at 0.1.
    if (loop) time_ = std::fmod(time_, std::max(0.01f, duration));
    else playing_ = false;
  }
}

Bounds ParticleSystem::bounds() const {
  const Matrix4& m = transform().localToWorldMatrix();
  auto world = [&](const Vector3& p) { return worldSpace ? p : Vector3(m * Vector4(p, 1.f)); };
  Bounds b(transform().position(), Vector3(startSize));
  for (const Particle& p : particles_) b.Encapsulate(world(p.position));
  // While playing, the volume the next particles may reach counts too, so an emitter that just started is seen.
  if (playing_) b.Expand(startSpeed * startLifetime * 2.f);
  b.Expand(startSize);
  return b;
}

void ParticleSystem::Submit(DrawList& list, const Camera& camera) {
  if (particles_.empty()) return;
  const Transform& eye = camera.transform();
  const Vector3 right = eye.right(), up = eye.up();
  const Matrix4& m = transform().localToWorldMatrix();
  const float depth = glm::dot(transform().position() - eye.position(), eye.forward());
  // All particles share one batch and the emitter's depth; they are not sorted among themselves.
  auto quads = list.AddQuads((texture ? texture : SoftDot()).get(), particleCount(), blend, sortingOrder, depth);
  for (size_t i = 0; i < particles_.size(); ++i) {
    const Particle& p = particles_[i];
    const float t = p.age / p.lifetime;
    // Half the current edge: size 0.2 with end factor 0.3 at mid-life gives 0.2 * 0.65 * 0.5 =
    // 0.065.
    const float half = p.size * Mathf::LerpUnclamped(1.f, endSizeFactor, t) * 0.5f;
    const Vector3 c = worldSpace ? p.position : Vector3(m * Vector4(p.position, 1.f));
    const Vector3 corners[4] = {c - right * half - up * half, c - right * half + up * half, c + right * half + up * half,
                                c + right * half - up * half};
    WriteQuad(quads.subspan(i * 4, 4), corners, {0, 0, 1, 1}, QuadVertex::Pack(Color::Lerp(startColor, endColor, t)));
  }
}

}  // namespace brimble
