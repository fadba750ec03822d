/*
 * Walks its items, skipping empty entries, to initialise them or to choose one alone.
 */
#include "decoration/furniture_data_collection.h"

namespace brimble {

void FurnitureDataCollection::Start() {
  for (const auto& item : furnituredatas)
    if (item) item->SpecificInit();
}

// A tag outside the list, such as -1, deselects every item.
void FurnitureDataCollection::SelectCurrentTag(int _current_tag) {
  for (size_t j = 0; j < furnituredatas.size(); ++j)
    if (furnituredatas[j]) furnituredatas[j]->SetFurnitreIsSelect(static_cast<int>(j) == _current_tag);
}

}  // namespace brimble
