#pragma once
// The house's care corners as scene content: the feeding close-up (its camera, three food spots on a
// picnic mat, the pet's mouth zone) and the brushing close-up (its camera, the spot where the pet turns
// to it, the toothbrush in its cup). The food and drink templates are registered with the first house.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace brimble {

class TouchToothBrushMoveZoneTrigger;

struct CareCorners {
  Ref<GameObject> foodCamera;
  Ref<GameObject> food;           // the spots, shown while feeding
  Ref<GameObject> brushCamera;
  Ref<GameObject> toothbrush;     // the brush, its cup and its poses, shown while brushing
  Ref<Transform> brushSpot;       // where the pet stands to have its teeth brushed
  Ref<TouchToothBrushMoveZoneTrigger> brush;
};

// "Food/Apple", "Food/Milk"...: the foods tapped into the mouth and the drinks dragged to it.
void RegisterFoodTemplates(Engine& engine);
const std::vector<std::string>& FoodTemplateNames();

CareCorners BuildCareCorners(const Vector3& foodSpot);

}  // namespace brimble
