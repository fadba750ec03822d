#pragma once
// FurnitureDataCollection: a list of catalogue items with no look of its own, initialised for the entered
// house when it starts.

#include <memory>
#include <vector>

#include "decoration/furniture_data.h"
#include "platform/core/engine.h"

namespace brimble {

class FurnitureDataCollection final : public Component {
 public:
  std::vector<std::shared_ptr<FurnitureData>> furnituredatas;

  void SelectCurrentTag(int _current_tag);

  void Start() override;
};

}  // namespace brimble
