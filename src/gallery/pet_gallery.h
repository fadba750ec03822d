#pragma once
// PetGallery: the ten pets side by side on a sunny lawn, each with its name, alive and tappable (pat a
// head, tickle a belly, swipe to spin), so a glance (or a screenshot) tells whether they look right.
// `--scene PetGallery`.

#include "platform/core/math.h"

namespace brimble {

class Engine;
class Scene;

inline constexpr const char* kPetGalleryScene = "PetGallery";

void RegisterPetGallery(Engine& engine);
void BuildPetGallery(Scene& scene);

// A camera at `eye` looking at `look`, the sun and a lawn to stand on: where pets are shown off.
void BuildSunnyLawn(const Vector3& eye, const Vector3& look, float fieldOfView, float lawnSize);

}  // namespace brimble
