// The UI system's lists never lag behind the scene: every change that moves a widget to another camera,
// hides it, removes it or reorders it shows in the very next query of the same frame, after the lists
// were already built by an earlier query.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"
#include "support/render_fixture.h"

namespace brimble {
namespace {

// A root camera drawing a backdrop and a badge at the left; two panels with their own cameras, "Shop"
// (depth 10) in the middle and "Map" (depth 20) at the right, each with a card.
class UIListsTest : public testing::RenderTest {
 public:  // the table of changes below reaches in
  void SetUp() override {
    ui = &UIFactory::Root("UI");
    backdrop = &UIFactory::Sprite(ui->transform(), "Backdrop", {0, 0}, {1280, 720}, Color::White());
    badge = &UIFactory::Sprite(ui->transform(), "Badge", kLeft, {100, 100}, Color::White());
    badge->depth = 1;
    shop = &UIFactory::Panel(ui->transform(), "Shop", 10, true);
    shopCard = &UIFactory::Sprite(shop->transform(), "ShopCard", {0, 0}, {300, 300}, Color::White());
    map = &UIFactory::Panel(ui->transform(), "Map", 20, true);
    mapCard = &UIFactory::Sprite(map->transform(), "MapCard", kRight, {300, 300}, Color::White());
    Frame();
    Warm();
  }
  // Queries every list, so that what follows tests a change against lists already built.
  void Warm() {
    for (UICamera* camera : UICamera::ActiveCameras()) (void)camera->Widgets();
    (void)UICamera::Raycast(ScreenCentre());
  }
  GameObject* HitAt(Vector2 uiPoint) {
    UIWidget* w = UICamera::Raycast(ScreenCentre() + uiPoint);
    return w ? &w->gameObject() : nullptr;
  }
  UICamera& CameraOf(GameObject& holder) { return *holder.transform().Find("Camera")->gameObject().GetComponent<UICamera>(); }
  static bool Lists(UICamera& camera, const UIWidget* widget) {
    const auto widgets = camera.Widgets();
    return std::find(widgets.begin(), widgets.end(), widget) != widgets.end();
  }

  static constexpr Vector2 kLeft{-400, 0};
  static constexpr Vector2 kRight{400, 0};
  GameObject* ui = nullptr;
  GameObject* shop = nullptr;
  GameObject* map = nullptr;
  UISprite* backdrop = nullptr;
  UISprite* badge = nullptr;
  UISprite* shopCard = nullptr;
  UISprite* mapCard = nullptr;
};

TEST_F(UIListsTest, AWidgetMovedUnderAnotherPanelIsDrawnAndHitByThatPanelsCamera) {
  badge->transform().SetParent(&map->transform());
  EXPECT_TRUE(Lists(CameraOf(*map), badge));
  EXPECT_FALSE(Lists(CameraOf(*ui), badge));
  EXPECT_TRUE(CameraOf(*map).Owns(*badge));
  EXPECT_FALSE(CameraOf(*ui).Owns(*badge));

  // Under the shop's card, in the middle, the badge is now above the card because the map's camera is.
  badge->transform().SetLocalPosition({0, 0, 0});
  EXPECT_EQ(HitAt({0, 0}), &badge->gameObject());
  badge->transform().SetParent(&ui->transform());
  EXPECT_EQ(HitAt({0, 0}), &shopCard->gameObject()) << "back under the root camera, below the shop again";
}

struct Change {
  const char* what;
  std::function<void(UIListsTest&)> apply;
  Vector2 at;                 // where to look, in UI units from the centre
  const char* expectedHit;    // the object hit there afterwards
};

void PrintTo(const Change& change, std::ostream* os) { *os << change.what; }

class UIListsChangeTest : public UIListsTest, public ::testing::WithParamInterface<Change> {};

TEST_P(UIListsChangeTest, TheNextQueryOfTheFrameSeesIt) {
  GetParam().apply(*this);
  GameObject* hit = HitAt(GetParam().at);
  ASSERT_NE(hit, nullptr) << GetParam().what;
  EXPECT_EQ(hit->name, GetParam().expectedHit) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIListsChangeTest,
    ::testing::Values(
        Change{"a panel deactivated", [](UIListsTest& t) { t.shop->SetActive(false); }, {0, 0}, "Backdrop"},
        Change{"a panel's camera disabled", [](UIListsTest& t) { t.CameraOf(*t.shop).SetEnabled(false); }, {0, 0}, "Backdrop"},
        Change{"a widget disabled", [](UIListsTest& t) { t.shopCard->SetEnabled(false); }, {0, 0}, "Backdrop"},
        Change{"a widget destroyed at once", [](UIListsTest& t) { DestroyImmediate(t.shopCard); }, {0, 0}, "Backdrop"},
        Change{"a widget's object destroyed at once", [](UIListsTest& t) { DestroyImmediate(&t.shopCard->gameObject()); },
               {0, 0}, "Backdrop"},
        Change{"a widget added", [](UIListsTest& t) {
                 UIFactory::Sprite(t.map->transform(), "Sticker", {0, 0}, {50, 50}, Color::White());
               }, {0, 0}, "Sticker"},
        // The shop's camera is gone: its panel falls to the root camera, below the map but above the backdrop.
        Change{"a panel's camera destroyed", [](UIListsTest& t) { DestroyImmediate(&t.CameraOf(*t.shop).gameObject()); },
               {0, 0}, "ShopCard"},
        Change{"a widget's depth lowered under its sibling", [](UIListsTest& t) {
                 t.badge->transform().SetLocalPosition({0, 0, 0});
                 t.shop->SetActive(false);
                 (void)t.HitAt({0, 0});  // the badge is on top already
                 t.badge->depth = -1;
               }, {0, 0}, "Backdrop"},
        Change{"a panel's depth lowered below a plain widget", [](UIListsTest& t) {
                 DestroyImmediate(&t.CameraOf(*t.shop).gameObject());  // the shop now shares the root camera
                 UIFactory::Sprite(t.ui->transform(), "Cover", {0, 0}, {200, 200}, Color::White()).depth = 50;
                 (void)t.HitAt({0, 0});  // the shop's panel depth 10 beats any root widget
                 t.shop->GetComponent<UIPanel>()->depth = -1;
               }, {0, 0}, "Cover"},
        Change{"a camera's depth raised over another", [](UIListsTest& t) {
                 t.mapCard->transform().SetLocalPosition({0, 0, 0});
                 (void)t.HitAt({0, 0});  // the map is on top
                 t.CameraOf(*t.shop).depth = 30;
               }, {0, 0}, "ShopCard"},
        Change{"a sibling moved first, at equal depths", [](UIListsTest& t) {
                 t.shop->SetActive(false);
                 UIFactory::Sprite(t.ui->transform(), "First", {0, 0}, {80, 80}, Color::White());
                 UISprite& second = UIFactory::Sprite(t.ui->transform(), "Second", {0, 0}, {80, 80}, Color::White());
                 (void)t.HitAt({0, 0});  // the later sibling is on top
                 second.transform().SetAsFirstSibling();
               }, {0, 0}, "First"}),
    [](const ::testing::TestParamInfo<Change>& info) {
      std::string name = info.param.what;
      std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
      return name;
    });

TEST_F(UIListsTest, ADeferredDestroyKeepsTheWidgetUntilTheEndOfTheFrame) {
  Destroy(shopCard);
  EXPECT_EQ(HitAt({0, 0}), &shopCard->gameObject()) << "Destroy waits for the end of the frame";
  Frame();
  EXPECT_EQ(HitAt({0, 0}), &backdrop->gameObject());
  EXPECT_TRUE(CameraOf(*shop).Widgets().empty());
}

TEST_F(UIListsTest, CamerasComeAndGoFromTheListTopmostFirst) {
  const auto names = [] {
    std::vector<std::string> out;
    for (UICamera* c : UICamera::ActiveCameras()) out.push_back(c->transform().parent()->gameObject().name);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Map", "Shop", "UI"}));
  EXPECT_EQ(UICamera::eventCamera(), &CameraOf(*map));
  CameraOf(*ui).depth = 50;
  EXPECT_EQ(names(), (std::vector<std::string>{"UI", "Map", "Shop"}));
  map->SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"UI", "Shop"}));
  CameraOf(*ui).depth = 0;
  map->SetActive(true);
  GameObject& late = UIFactory::Panel(ui->transform(), "Late", 10, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"Map", "Late", "Shop", "UI"})) << "at equal depths the newer is on top";
  DestroyImmediate(&late);
  EXPECT_EQ(names(), (std::vector<std::string>{"Map", "Shop", "UI"}));
}

// A walk of the scene done the plain way, as a reference: each widget belongs to the first UI camera
// among the children of the nearest object at or above it that has one.
std::vector<UIWidget*> ReferenceWidgets(const UICamera& camera) {
  if (!camera.isActiveAndEnabled() || !camera.transform().parent()) return {};
  const auto ownerOf = [](const Transform& start) -> const UICamera* {
    for (const Transform* t = &start; t; t = t->parent())
      for (const Transform* child : t->children())
        if (auto* c = child->gameObject().GetComponent<UICamera>()) return c;
    return nullptr;
  };
  std::vector<UIWidget*> widgets;
  for (UIWidget* w : camera.transform().parent()->gameObject().GetComponentsInChildren<UIWidget>())
    if (w->isActiveAndEnabled() && ownerOf(w->transform()) == &camera) widgets.push_back(w);
  const auto panelDepth = [](const UIWidget* w) { return w->panel() ? w->panel()->depth : 0; };
  std::stable_sort(widgets.begin(), widgets.end(), [&](const UIWidget* a, const UIWidget* b) {
    if (panelDepth(a) != panelDepth(b)) return panelDepth(a) < panelDepth(b);
    return a->depth < b->depth;
  });
  return widgets;
}

// Hundreds of random changes, each followed at once by a query of every camera.
TEST_F(UIListsTest, RandomChangesNeverLeaveAListStale) {
  std::mt19937 random(7);
  const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  std::vector<GameObject*> holders{ui, shop, map};
  for (int i = 0; i < 3; ++i) holders.push_back(&UIFactory::Panel(holders[pick(holders.size())]->transform(), "Inner" + std::to_string(i), i, i == 1));
  std::vector<Ref<UIWidget>> widgets;
  for (int i = 0; i < 24; ++i)
    widgets.emplace_back(&UIFactory::Sprite(holders[pick(holders.size())]->transform(), "W" + std::to_string(i), {0, 0}, {10, 10}, Color::White()));

  const auto anyWidget = [&]() -> UIWidget* {
    std::erase_if(widgets, [](const Ref<UIWidget>& w) { return !w; });
    return widgets.empty() ? nullptr : widgets[pick(widgets.size())].Get();
  };
  for (int step = 0; step < 400; ++step) {
    UIWidget* w = anyWidget();
    GameObject* holder = holders[pick(holders.size())];
    if (!w) break;
    switch (pick(9)) {
      case 0: w->transform().SetParent(&holder->transform()); break;
      case 1: w->gameObject().SetActive(!w->gameObject().activeSelf()); break;
      case 2: w->SetEnabled(!w->enabled()); break;
      case 3: w->depth = static_cast<int>(pick(5)); break;
      case 4: if (auto* p = holder->GetComponent<UIPanel>()) p->depth = static_cast<int>(pick(30)); break;
      case 5: if (holder != ui) holder->SetActive(!holder->activeSelf()); break;
      case 6: w->transform().SetSiblingIndex(static_cast<int>(pick(4))); break;
      case 7: if (step % 5 == 0) DestroyImmediate(w); break;
      case 8:
        widgets.emplace_back(&UIFactory::Sprite(holder->transform(), "New" + std::to_string(step), {0, 0}, {10, 10}, Color::White()));
        break;
    }
    if (step % 40 == 0) Frame();
    for (GameObject* h : holders)
      if (Transform* camera = h->transform().Find("Camera")) {
        const UICamera& c = *camera->gameObject().GetComponent<UICamera>();
        ASSERT_EQ(c.Widgets(), ReferenceWidgets(c)) << "step " << step << ", camera of " << h->name;
      }
  }
}

TEST_F(UIListsTest, AQuietFrameWalksNoList) {
  UISystem& system = UISystem::Current();
  Frame();
  const int64_t before = system.rebuilds();
  MoveMouse(ScreenCentre() + kRight);
  Frames(3);
  Warm();
  EXPECT_EQ(system.rebuilds(), before) << "moving the pointer changes nothing below the cameras";
  mapCard->transform().SetLocalPosition({0, 100, 0});
  EXPECT_EQ(HitAt({0, 100}), &mapCard->gameObject()) << "a move is seen without a walk: hits use live positions";
  EXPECT_EQ(system.rebuilds(), before);
}

}  // namespace
}  // namespace brimble
