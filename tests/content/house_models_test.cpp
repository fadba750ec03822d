// The houses, the empty plot and the town they stand in: every house fits its plot and its tap box, the
// plots are laid out where the map's taps reach them, and each house view looks at its house.

#include <gtest/gtest.h>

#include <set>

#include "content/houses/house_models.h"
#include "pet/p_layer_house_ground.h"
#include "pet/pet_fixture.h"
#include "pet/town_world.h"
#include "content/game_layers.h"
#include "platform/render/camera.h"
#include "town/gl_ipt_controller.h"

namespace brimble {
namespace {

class HouseTest : public testing::PetTest {};

TEST_F(HouseTest, TenDifferentHousesEachFitTheirPlotAndTapBox) {
  std::set<const Mesh*> meshes;
  for (int tag = 0; tag < 10; ++tag) {
    const auto house = HouseArt::HouseMesh(tag);
    ASSERT_TRUE(house && !house->triangles.empty()) << tag;
    meshes.insert(house.get());
    const Bounds b = house->bounds();
    EXPECT_LE(std::max(std::fabs(b.min().x), std::fabs(b.max().x)), HouseArt::kPlotSize * 0.5f) << tag;
    EXPECT_LE(std::max(std::fabs(b.min().z), std::fabs(b.max().z)), HouseArt::kPlotSize * 0.5f) << tag;
    EXPECT_GE(b.min().y, -0.01f) << tag;
    EXPECT_LE(b.max().y, HouseArt::kTapHeight) << tag;
    EXPECT_GT(b.max().y, 2.5f) << tag;  // a house, not a shed
  }
  EXPECT_EQ(meshes.size(), 10u);
  EXPECT_EQ(HouseArt::HouseMesh(4).get(), HouseArt::HouseMesh(4).get());  // made once, shared
}

TEST_F(HouseTest, TheEmptyPlotIsTheTappableCityHallBottom) {
  DeferAwake defer;
  GameObject& ground = HouseArt::BuildEmptyPlot(nullptr);
  EXPECT_EQ(ground.name, PLayerHouseGround::kBottomName);
  EXPECT_EQ(ground.layer, GameLayers::Floor);
  const BoxCollider* tap = ground.GetComponent<BoxCollider>();
  ASSERT_TRUE(tap);
  EXPECT_TRUE(tap->isTrigger());
  EXPECT_GE(tap->size().x, HouseArt::kPlotSize);
}

// Most plots are empty at first; each costs the map far less to draw than the house it waits for.
TEST_F(HouseTest, AnEmptyPlotIsLighterThanAnyHouse) {
  size_t lightest = SIZE_MAX;
  for (int tag = 0; tag < 10; ++tag) lightest = std::min(lightest, HouseArt::HouseMesh(tag)->triangles.size());
  const auto plot = HouseArt::EmptyPlotMesh();
  EXPECT_LT(plot->triangles.size(), lightest);
  const Bounds b = plot->bounds();
  EXPECT_LE(std::max(std::fabs(b.min().x), std::fabs(b.max().x)), HouseArt::kPlotSize * 0.5f);
  EXPECT_GT(b.max().y, 1.f);  // the sign still stands up where the map can see it
}

TEST_F(HouseTest, ThePlotsLieWhereTheMapsTapsReachThemAndNeverOverlap) {
  TownWorld town;
  Open("OutDoor", [&town](Scene& scene) { town = BuildTownWorld(scene); });
  const Vector3 eye = town.mapCamera->transform().position();
  for (int a = 0; a < kTownPlots; ++a) {
    const Vector3 plot = PlotPosition(a);
    for (float dx : {-1.f, 1.f})
      for (float dz : {-1.f, 1.f}) {
        const Vector3 corner = plot + Vector3(dx, 0, dz) * (HouseArt::kPlotSize * 0.5f);
        EXPECT_LT(glm::distance(eye, corner), GLIptController::kRayLength) << a;
        const Vector3 seen = town.mapCamera->GetComponent<Camera>()->WorldToViewportPoint(corner);
        EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1) << a;
      }
    for (int b = a + 1; b < kTownPlots; ++b) {
      const Vector3 gap = glm::abs(PlotPosition(b) - plot);
      EXPECT_TRUE(gap.x >= HouseArt::kPlotSize || gap.z >= HouseArt::kPlotSize) << a << " " << b;
    }
    // The pet's home is in its own front yard, and the house view looks at the house.
    const Vector3 home = town.homeSpots[static_cast<size_t>(a)]->position() - plot;
    EXPECT_LT(std::fabs(home.x), HouseArt::kPlotSize * 0.5f);
    EXPECT_LT(home.z, -HouseArt::kHouseFootprint * 0.5f);
    const Transform& view = *town.houseViews[static_cast<size_t>(a)];
    const Vector3 towards = glm::normalize(plot + Vector3(0, 1.3f, 0) - view.position());
    EXPECT_GT(glm::dot(view.forward(), towards), 0.999f) << a;
  }
}

}  // namespace
}  // namespace brimble
