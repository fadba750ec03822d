// Art a scene makes ahead on the loading worker is the art its build would have made itself: the same
// pixels whichever thread made it, and a prepared scene's build makes none of it again.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "content/minigames/card_art.h"
#include "content/minigames/tile_art.h"
#include "content/pets/pet_voices.h"
#include "pet/pet_prefab.h"
#include "platform/core/resource_cache.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

class PreparedArtTest : public testing::EngineTest {
 protected:
  // The render system is installed before a test body runs, so it is in place when the first
  // texture or material is made.
  PreparedArtTest() { RenderSystem::Install(engine); }

  static bool SamePixels(const Texture& a, const Texture& b) {
    // Sizes are compared first, and std::equal is given both ends of both ranges, so pixel lists
    // of different length count as different and are not read past their end.
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin(), b.pixels().end());
  }
  // The join comes straight after the start, so the work runs on another thread but never at the
  // same time as the test. That shows whether the result depends on the thread, not whether two
  // threads can work at once.
  static void OnWorker(const std::function<void()>& work) { std::thread(work).join(); }
};

TEST_F(PreparedArtTest, CardsMadeOnTheWorkerAreTheCardsMadeOnTheMainThread) {
  // Taken by value, unlike the lists fetched later, because the cache is emptied before these are
  // compared.
  const auto onMain = CardArt::Faces();
  const auto backsOnMain = CardArt::Backs();
  // Without this the worker could be handed the pictures already made here, and the test would
  // compare them with themselves.
  ResourceCache::Get().Clear();
  OnWorker([] {
    CardArt::Faces();
    CardArt::Backs();
  });
  const auto& onWorker = CardArt::Faces();
  const auto& backsOnWorker = CardArt::Backs();
  ASSERT_EQ(onWorker.size(), onMain.size());
  for (size_t i = 0; i < onMain.size(); ++i)
    EXPECT_TRUE(SamePixels(*onMain[i]->texture, *onWorker[i]->texture)) << "face " << onMain[i]->name;
  ASSERT_EQ(backsOnWorker.size(), backsOnMain.size());
  for (size_t i = 0; i < backsOnMain.size(); ++i)
    EXPECT_TRUE(SamePixels(*backsOnMain[i]->texture, *backsOnWorker[i]->texture)) << "back " << backsOnMain[i]->name;
}

TEST_F(PreparedArtTest, NumberTilesArePaintedOnceWhetherPreparedOrNot) {
  TileArt::RegisterTileMaterials();
  // Holding the textures here keeps the first set alive through the clearing of the cache below.
  std::vector<std::shared_ptr<Texture>> plain;
  for (int value = 2; value <= TileArt::kHighestValue; value *= 2)
    plain.push_back(Resources::Load<Material>("Materials/" + std::to_string(value))->mainTexture);

  ResourceCache::Get().Clear();
  OnWorker(TileArt::PrepareTileArt);
  TileArt::RegisterTileMaterials();
  size_t i = 0;
  // The index moves in step with the doubling value: i = 0 is tile 2, i = 1 is tile 4 and i = 2 is
  // tile 8.
  for (int value = 2; value <= TileArt::kHighestValue; value *= 2, ++i) {
    const auto texture = Resources::Load<Material>("Materials/" + std::to_string(value))->mainTexture;
    EXPECT_TRUE(SamePixels(*plain[i], *texture)) << "tile " << value;
  }
  // The blank faces were used up by the materials, not kept beside them.
  EXPECT_EQ(ResourceCache::Get().Find<Texture>("TileArt/Face/2"), nullptr);
}

TEST_F(PreparedArtTest, PreparedPetsAreBuiltWithoutMakingTheirVoicesAgain) {
  OnWorker(PrepareAllPets);
  const auto voices = PetArt::VoicesOf(3);
  // Counted after the voices are fetched, so anything that call might add is not blamed on the
  // build.
  const size_t cached = ResourceCache::Get().size();
  GameObject& pet = BuildPet(3, nullptr);
  EXPECT_EQ(pet.name, "PetD");
  EXPECT_EQ(PetArt::VoicesOf(3), voices);
  EXPECT_EQ(ResourceCache::Get().size(), cached) << "the build made something the prepare had not";
}

}  // namespace
}  // namespace brimble
