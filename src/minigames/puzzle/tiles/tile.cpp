/*
 * Keeps a tile's number, its material and its label in step, so a change of value should go
 * through setValue.
 */
#include "minigames/puzzle/tiles/tile.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace brimble {

namespace {
// Big digits that still fit: a wide number gets smaller letters.
float DigitSize(size_t digits) {
  // Indexed by digit count: "2048" has four digits and gets 0.34, and from five digits on the size
  // stays 0.28.
  constexpr float kSizes[] = {0.62f, 0.62f, 0.54f, 0.44f, 0.34f, 0.28f};
  return kSizes[std::min<size_t>(digits, 5)];
}
}  // namespace

void Tile::setValue(int v) {
  value = v;
  // Zero and negative values have no finite logarithm, so they skip it and get power 0.
  power = v > 0 ? static_cast<int>(std::log10(static_cast<float>(v)) / 0.30103f) : 0;
  const std::string number = std::to_string(v);
  if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(Resources::Load<Material>("Materials/" + number));
  if (Transform* label = transform().Find("Number"))
    if (auto* text = label->gameObject().GetComponent<TextMesh>()) {
      text->text = number;
      text->characterSize = DigitSize(number.size());
    }
}

}  // namespace brimble
