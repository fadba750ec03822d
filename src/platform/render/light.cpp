/*
 * Lights join the current render system's list when enabled and leave it when disabled; without a
 * render system, lookups search the scene's objects or use a fixed ambient colour.
 */
#include "platform/render/light.h"

#include "platform/core/game_object.h"
#include "platform/render/render_system.h"

namespace brimble {

void Light::OnEnable() {
  if (RenderSystem* system = RenderSystem::Current()) system->Register(*this);
}

void Light::OnDisable() {
  if (RenderSystem* system = RenderSystem::Current()) system->Unregister(*this);
}

Light* Light::main() {
  RenderSystem* system = RenderSystem::Current();
  for (Light* light : system ? system->lights() : FindObjectsOfType<Light>())
    if (light->isActiveAndEnabled() && light->type == LightType::Directional) return light;
  return nullptr;
}

Color RenderSettings::ambientLight() {
  RenderSystem* system = RenderSystem::Current();
  return system ? system->ambientLight : Color(0.34f, 0.34f, 0.4f, 1);
}

void RenderSettings::SetAmbientLight(const Color& color) {
  // Without a current render system the colour is dropped, and ambientLight() keeps returning its
  // fixed fallback.
  if (RenderSystem* system = RenderSystem::Current()) system->ambientLight = color;
}

}  // namespace brimble
