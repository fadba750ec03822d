/*
 * Ties a renderer's enabled state to the current render system: enabling registers it, disabling
 * unregisters it, and both do nothing when no system is running.
 */
#include "platform/render/renderer.h"

#include "platform/render/render_system.h"

namespace brimble {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::OnEnable() {
  if (RenderSystem* system = RenderSystem::Current()) system->Register(*this);
}

void Renderer::OnDisable() {
  if (RenderSystem* system = RenderSystem::Current()) system->Unregister(*this);
}

void Renderer::SetVisible(bool visible) { visible_ = visible; }

}  // namespace brimble
