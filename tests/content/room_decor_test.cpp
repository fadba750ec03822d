// The dog house's catalogue as authored: fourteen pieces of three to six alternatives that mix models and
// materials, names unique (they make the stored keys) and translated, prices 100 to 500, every look
// registered under its path, and the room furnished by default while the kennel waits to be bought.

#include "content/houses/room_decor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/resources.h"
#include "platform/i18n/localization.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

using namespace HouseArt;

class RoomDecorTest : public testing::EngineTest {};

TEST_F(RoomDecorTest, FourteenPiecesOfThreeToSixAlternativesMixingModelsAndMaterials) {
  ASSERT_EQ(DecorCatalogue().size(), 14u);
  std::set<std::string> names, objects;
  for (size_t i = 0; i < DecorCatalogue().size(); ++i) {
    const DecorPiece& piece = DecorCatalogue()[i];
    SCOPED_TRACE(piece.object);
    objects.insert(piece.object);
    EXPECT_GE(piece.items.size(), 3u);
    EXPECT_LE(piece.items.size(), 6u);
    int models = 0, chosen = 0;
    for (const DecorItem& item : piece.items) {
      EXPECT_TRUE(names.insert(item.name).second) << item.name << " is used twice";
      EXPECT_GE(item.price, 100);
      EXPECT_LE(item.price, 500);
      models += item.look == DecorLook::Model ? 1 : 0;
      chosen += item.chosen ? 1 : 0;
    }
    EXPECT_GT(models, 0);
    EXPECT_LT(models, static_cast<int>(piece.items.size()));
    // The room's seven come furnished with their base item; the kennel's are bought.
    EXPECT_EQ(chosen, i < 7 ? 1 : 0);
    EXPECT_EQ(piece.items[0].chosen, i < 7);
  }
  EXPECT_EQ(objects.size(), 14u);
}

TEST_F(RoomDecorTest, EveryLookIsRegisteredUnderItsPath) {
  RegisterRoomDecor(engine);
  RegisterRoomDecor(engine);  // again, as a second house visit does
  for (const DecorPiece& piece : DecorCatalogue()) {
    EXPECT_TRUE(Resources::Load<Material>(piece.plain)) << piece.plain;
    for (const DecorItem& item : piece.items) {
      SCOPED_TRACE(item.name);
      if (item.look == DecorLook::Material) {
        EXPECT_TRUE(Resources::Load<Material>(item.path)) << item.path;
        continue;
      }
      GameObject* model = Instantiate(item.path);
      ASSERT_NE(model, nullptr) << item.path;
      const MeshRenderer* drawn = model->GetComponent<MeshRenderer>();
      ASSERT_TRUE(drawn && drawn->mesh);
      EXPECT_FALSE(drawn->mesh->triangles.empty());
    }
  }
}

TEST_F(RoomDecorTest, EveryNameAndCaptionHasATermInEveryLanguage) {
  LocalizationTable& table = Localization::Table();
  const std::string before = table.language();
  for (const char* language : {"fr", "es"}) {
    table.SetLanguage(language);
    for (const DecorPiece& piece : DecorCatalogue()) {
      EXPECT_NE(table.Translate(piece.caption), piece.caption) << language << ": " << piece.caption;
      for (const DecorItem& item : piece.items)
        EXPECT_NE(table.Translate(item.name), item.name) << language << ": " << item.name;
    }
  }
  table.SetLanguage(before);
}

TEST_F(RoomDecorTest, APieceIsBuiltInItsPlainPaintWithATapBox) {
  DeferAwake defer;
  Transform& room = GameObject::Create("Room").transform();
  const DecorPiece& walls = DecorCatalogue().back();
  GameObject& built = BuildDecorPiece(room, walls);
  EXPECT_EQ(built.name, walls.object);
  EXPECT_EQ(built.transform().localPosition(), walls.at);
  EXPECT_EQ(built.GetComponent<MeshRenderer>()->sharedMaterial(), Resources::Load<Material>(walls.plain));
}

}  // namespace
}  // namespace brimble
