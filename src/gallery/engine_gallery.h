#pragma once
// EngineGallery: one scene that shows everything the engine draws — every generated shape, every kind
// of material, sprites, emoji, text sizes, lines, 3D text, particles and every UI widget — so a glance
// (or a screenshot) tells whether presentation works. `--scene EngineGallery`.

namespace brimble {

class Engine;

inline constexpr const char* kEngineGalleryScene = "EngineGallery";

void RegisterEngineGallery(Engine& engine);

}  // namespace brimble
