/*
 * Puts a piece's alternatives on show in the scene and keeps what is shown apart from what is
 * chosen. ShowCurrentTagObj changes the scene, SelectCurrentTag goes through the items' choice
 * flags, and ShowSelecttagObj joins the two by showing whichever item is flagged. The item's
 * dynamic type decides between painting the targets and placing a model.
 */
#include "decoration/replac_furniture_reaction.h"

#include "decoration/ui_furniture_info.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace brimble {

void ReplacFurnitureReaction::SpecificInit() {
  uifurnitureinfo = FindObjectOfType<UIFurnitureInfo>();
  // The items come first, because ShowSelecttagObj reads the choice flags cached in them.
  for (const auto& item : furnituredatas)
    if (item) item->Init();
  ShowSelecttagObj();
}

void ReplacFurnitureReaction::ImmediateReaction() {
  if (uifurnitureinfo) uifurnitureinfo->ShowFurnitureInfo(this);
}

FurnitureData* ReplacFurnitureReaction::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return furnituredatas[static_cast<size_t>(index)].get();
}

int ReplacFurnitureReaction::SelectedIndex() const {
  // Searches from the end so that the last flagged item wins, as it does in ShowSelecttagObj,
  // which shows flagged items in ascending order: flags on 1 and 3 give 3.
  for (int i = Count() - 1; i >= 0; --i)
    if (Item(i) && Item(i)->furniture_is_slelect) return i;
  return -1;
}

void ReplacFurnitureReaction::ShowSelecttagObj() {
  for (int i = 0; i < Count(); ++i)
    if (Item(i) && Item(i)->furniture_is_slelect) ShowCurrentTagObj(i);
}

void ReplacFurnitureReaction::ShowCurrentTagObj(int _current_tag) {
  // A bad index or an empty slot gives null; both casts then fail and the look stays as it was.
  FurnitureData* item = Item(_current_tag);
  if (const auto* paint = dynamic_cast<FurnitureMetialData*>(item)) {
    Paint(*paint);
  } else if (const auto* model = dynamic_cast<FurnitureModelData*>(item)) {
    PlaceModel(*model);
  }
}

void ReplacFurnitureReaction::SelectCurrentTag(int _current_tag) {
  // Clears every flag but one, so the choice moves; an index outside the list would leave nothing
  // chosen.
  for (int j = 0; j < Count(); ++j)
    if (Item(j)) Item(j)->SetFurnitreIsSelect(j == _current_tag);
}

void ReplacFurnitureReaction::Paint(const FurnitureMetialData& item) {
  RemovePlacedModels();
  DrawTargets(true);
  for (const Ref<GameObject>& target : replacefurnitureparent) {
    if (!target) continue;
    if (MeshRenderer* renderer = target->GetComponent<MeshRenderer>())
      renderer->SetSharedMaterial(Resources::Load<Material>(item.furniture_material));
  }
}

void ReplacFurnitureReaction::PlaceModel(const FurnitureModelData& item) {
  if (replacefurnitureparent.empty() || !replacefurnitureparent.front()) return;
  RemovePlacedModels();
  DrawTargets(false);
  Transform& parent = replacefurnitureparent.front()->transform();
  if (GameObject* model = Instantiate(item.furniture_gameobj, &parent)) {
    model->SetActive(true);
    model->transform().SetLocalPosition(Vector3(0));
  }
}

void ReplacFurnitureReaction::RemovePlacedModels() {
  if (replacefurnitureparent.empty() || !replacefurnitureparent.front()) return;
  // Copied: destroying changes the list. Hidden at once, so a second look shown this frame sees it gone.
  const std::vector<Transform*> children = replacefurnitureparent.front()->transform().children();
  for (Transform* child : children) {
    GameObject& object = child->gameObject();
    if (!object.activeSelf()) continue;
    object.SetActive(false);
    Destroy(&object);
  }
}

// A model stands in the first target's place, so the target draws only while it is painted.
void ReplacFurnitureReaction::DrawTargets(bool drawn) {
  for (size_t i = 0; i < replacefurnitureparent.size(); ++i) {
    const Ref<GameObject>& target = replacefurnitureparent[i];
    // Switching off stops at the first target, the only one a model replaces; switching on covers
    // them all.
    if (!target || (!drawn && i > 0)) continue;
    if (MeshRenderer* renderer = target->GetComponent<MeshRenderer>()) renderer->SetEnabled(drawn);
  }
}

}  // namespace brimble
