// Showing an item on a piece: a model stands in the piece's place under its first target (inactive
// objects there are left alone), a material paints every target and brings the piece's own shape back.

#include "decoration/replac_furniture_reaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "shell/game_prefs_key.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Runs one piece on its own, without the house scene: a bed and a pillow as targets, and three
// items that cover a material, a registered model and a model nobody registered. Tests show items
// by index and read back the renderers and the bed's active children. What a change removes no
// longer counts as placed straight away, but whether the object itself is gone is checked only
// after Frame(), so tests that care about destruction have to run one.
class ReplacFurnitureReactionTest : public testing::EngineTest {
 protected:
  ReplacFurnitureReactionTest() {
    // The run state is static and outlives a test, so it is reset before anything here reads or
    // stores a choice.
    GamePrefsKey::ResetRunState();
    // The template builds a fresh basket under the given parent each time it is asked for. The
    // handle gives it a subtree, which must not make it count as two models.
    engine.RegisterTemplate("Test/Basket", [](Transform* parent) -> GameObject& {
      GameObject& basket = GameObject::Create("Basket", parent);
      basket.transform().SetLocalPosition({5, 5, 5});  // placing puts it at the target
      GameObject::Create("Handle", &basket.transform());
      return basket;
    });
    pink = Material::Lit(Color::Hex(0xffb3c7));
    Resources::Register("Test/Pink", pink);
    bed = &Target("Bed", {1, 0, 2});
    pillow = &Target("Pillow", {1, 0.4f, 2});
    GameObject& hidden = GameObject::Create("Blanket", &bed->transform());  // authored, switched off
    hidden.SetActive(false);
    blanket = hidden;
    reaction.replacefurnitureparent = {*bed, *pillow};
    // The tests refer to these by index: 0 paints, 1 places the basket, 2 names a template that
    // does not exist.
    reaction.furnituredatas = {Paint("Rose bed", "Test/Pink"), Model("Basket bed", "Test/Basket"),
                               Model("Missing bed", "Test/Nothing")};
  }

  // Each target gets a white material of its own, so a later match with `pink` can only come from
  // the piece having painted it.
  GameObject& Target(const char* name, Vector3 at) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<MeshRenderer>(Mesh::Box(), Material::Lit(Color::White()));
    return go;
  }
  static std::shared_ptr<FurnitureData> Paint(const char* name, const char* path) {
    auto item = std::make_shared<FurnitureMetialData>();
    item->furniture_name = name;
    item->furniture_material = path;
    return item;
  }
  static std::shared_ptr<FurnitureData> Model(const char* name, const char* path) {
    auto item = std::make_shared<FurnitureModelData>();
    item->furniture_name = name;
    item->furniture_gameobj = path;
    return item;
  }
  // The active objects directly under the bed.
  std::vector<GameObject*> Placed() const {
    std::vector<GameObject*> placed;
    for (Transform* child : bed->transform().children())
      if (child->gameObject().activeSelf()) placed.push_back(&child->gameObject());
    return placed;
  }
  static MeshRenderer& Drawn(GameObject* go) { return *go->GetComponent<MeshRenderer>(); }

  ReplacFurnitureReaction reaction;
  std::shared_ptr<Material> pink;
  GameObject* bed = nullptr;
  GameObject* pillow = nullptr;
  // A Ref turns false once its object is destroyed, so it can show whether the blanket survived a
  // change.
  Ref<GameObject> blanket;
};

TEST_F(ReplacFurnitureReactionTest, AModelStandsInThePiecesPlaceAndLeavesInactiveObjectsBeneathIt) {
  // An active child that was there before the model. Unlike the switched-off blanket, it has to
  // make way.
  Ref<GameObject> old = GameObject::Create("OldCushion", &bed->transform());
  reaction.ShowCurrentTagObj(1);
  ASSERT_EQ(Placed().size(), 1u);
  GameObject& basket = *Placed().front();
  EXPECT_EQ(basket.name, "Basket");
  // The template's own offset must be overridden: had (5, 5, 5) been kept, the basket would stand
  // at (6, 5, 7) and not at the bed's (1, 0, 2).
  EXPECT_EQ(basket.transform().localPosition(), Vector3(0));
  EXPECT_EQ(basket.transform().position(), Vector3(1, 0, 2));
  EXPECT_FALSE(Drawn(bed).enabled());
  EXPECT_TRUE(Drawn(pillow).enabled());  // a model uses the first target only
  Frame();
  EXPECT_FALSE(old);  // the active object went, with its subtree
  ASSERT_TRUE(blanket);
  EXPECT_EQ(blanket->transform().parent(), &bed->transform());

  reaction.ShowCurrentTagObj(1);  // the same model again, in the same frame: still one
  EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(ReplacFurnitureReactionTest, AMaterialPaintsEveryTargetAndBringsThePieceBackFromAModel) {
  // The model goes first because it switches the bed's renderer off. Painting afterwards then has
  // to switch it on again, as well as remove the basket.
  reaction.ShowCurrentTagObj(1);
  reaction.ShowCurrentTagObj(0);
  EXPECT_TRUE(Placed().empty());
  for (GameObject* target : {bed, pillow}) {
    SCOPED_TRACE(target->name);
    EXPECT_TRUE(Drawn(target).enabled());
    // Compares pointers, so both targets must share the registered material and not a copy in the
    // same colour.
    EXPECT_EQ(Drawn(target).sharedMaterial(), pink);
  }
  Frame();
  EXPECT_TRUE(blanket);
}

TEST_F(ReplacFurnitureReactionTest, AModelNobodyRegisteredRemovesTheOldOneAndPlacesNothing) {
  reaction.ShowCurrentTagObj(1);
  // The basket must go even though nothing can replace it. The piece is not left showing the item
  // chosen before.
  reaction.ShowCurrentTagObj(2);
  EXPECT_TRUE(Placed().empty());
  // The piece has indices 0 to 2, so 7 is out of range and has to be ignored.
  reaction.ShowCurrentTagObj(7);  // no such item: nothing happens
  EXPECT_TRUE(Placed().empty());
}

TEST_F(ReplacFurnitureReactionTest, TheStoredChoicesAreShownInIndexOrderSoTheLastOneStays) {
  for (const auto& item : reaction.furnituredatas) item->Init();
  // Two items are marked as chosen at once to make the order visible. Index 0 paints and index 1
  // then places the basket; in the opposite order the paint would come last and nothing would be
  // placed.
  reaction.furnituredatas[0]->SetFurnitreIsSelect(true);
  reaction.furnituredatas[1]->SetFurnitreIsSelect(true);
  reaction.ShowSelecttagObj();
  ASSERT_EQ(Placed().size(), 1u);
  EXPECT_EQ(Placed().front()->name, "Basket");
  EXPECT_EQ(reaction.SelectedIndex(), 1);
}

TEST_F(ReplacFurnitureReactionTest, APieceWithNoItemsShowsAndStoresNothing) {
  // It has a target but no items, so even index 0 is out of range. SelectedIndex() reports -1 for
  // this, and the bed keeps its own shape.
  ReplacFurnitureReaction empty;
  empty.replacefurnitureparent = {*bed};
  empty.SpecificInit();
  empty.ShowCurrentTagObj(0);
  empty.SelectCurrentTag(0);
  EXPECT_EQ(empty.SelectedIndex(), -1);
  EXPECT_TRUE(Drawn(bed).enabled());
  EXPECT_FALSE(PlayerPrefs::HasKey("PetARose bedIsSelect"));
}

}  // namespace
}  // namespace brimble
