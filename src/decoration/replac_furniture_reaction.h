#pragma once
// ReplacFurnitureReaction: one exchangeable piece and its alternatives, in browsing order; item 0 is the
// base item that unlocking buys. A tap opens the furniture info panel on the piece.
//
// Every look is whole. A material item paints the targets and brings back the piece's own shape (a model
// standing in its place goes, the targets draw again); a model item stands in the piece's place under the
// first target, whose own drawing stops. So a preview,
// whatever it was, is undone by showing the stored choice again, and each choice looks the same however the
// player got there. Inactive objects under the first target are never touched.

#include <memory>
#include <vector>

#include "decoration/furniture_data.h"
#include "decoration/reaction.h"
#include "platform/core/engine.h"

namespace brimble {

class UIFurnitureInfo;

class ReplacFurnitureReaction final : public Reaction {
 public:
  Ref<UIFurnitureInfo> uifurnitureinfo;
  std::vector<Ref<GameObject>> replacefurnitureparent;
  std::vector<std::shared_ptr<FurnitureData>> furnituredatas;

  void ShowSelecttagObj();
  void ShowCurrentTagObj(int _current_tag);
  void SelectCurrentTag(int _current_tag);

  // The highest index whose item is the cached choice, or -1.
  int SelectedIndex() const;
  FurnitureData* Item(int index) const;
  int Count() const { return static_cast<int>(furnituredatas.size()); }

  void SpecificInit() override;
  void ImmediateReaction() override;

 private:
  void Paint(const FurnitureMetialData& item);
  void PlaceModel(const FurnitureModelData& item);
  void RemovePlacedModels();
  void DrawTargets(bool drawn);
};

}  // namespace brimble
