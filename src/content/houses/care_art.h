#pragma once
// The look of the house's care things: foods and drinks as emoji pictures standing up, the dishes they
// sit on, and a toothbrush with its cup and its foam. Only what is seen; the house adds what they do.

#include <string>

#include "platform/core/engine.h"

namespace brimble::CareArt {

// A picture of `emoji`, `height` units tall, upright and facing -Z. The object's origin is the middle of
// the picture. Without a renderer (tests) the object has no picture.
GameObject& FoodPicture(Transform* parent, const std::string& name, const std::string& emoji, float height);

// A shallow round dish, its top at `at`, with a soft shadow in the middle where the food stands (a shadow
// on the food itself would fly with it).
GameObject& Dish(Transform& parent, const std::string& name, Vector3 at, float radius, Color color);

// A toothbrush standing on its handle: the origin is the middle of its head, the handle runs down local -Y
// and the bristles point along local +X. "Foam" is a child, hidden.
struct Toothbrush {
  Ref<GameObject> brush;
  Ref<GameObject> foam;
};
Toothbrush BuildToothbrush(Transform& parent, const std::string& name);
// A cup for the toothbrush to stand in, its bottom at `at`.
GameObject& BrushCup(Transform& parent, Vector3 at);

}  // namespace brimble::CareArt
