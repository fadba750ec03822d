#pragma once
// The memory cards' pictures: rounded cards with a colour emoji (animals and fruit) on their faces,
// several patterned backs, and a soft shadow. Each sprite is 256 pixels square at half a pixel per unit,
// the size the memory game lays its boards out by. Made once per engine and shared.

#include <memory>
#include <vector>

#include "platform/render/sprite.h"

namespace brimble::CardArt {

inline constexpr int kCardPixels = 256;

// Twelve faces, each its own animal or fruit on its own soft colour.
const std::vector<std::shared_ptr<Sprite>>& Faces();
// Four backs: dots, stripes, checks and hearts, each with an emblem in the middle.
const std::vector<std::shared_ptr<Sprite>>& Backs();
std::shared_ptr<Sprite> Shadow();
// The felt mat the cards are dealt on, `width` world units across (a little less high).
std::shared_ptr<Sprite> Table(float width);

}  // namespace brimble::CardArt
