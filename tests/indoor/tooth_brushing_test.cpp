// Tooth brushing: the brush's hop to the mouth and back, the foam that waits 0.9 s, the bar filled by
// scrubbing at the mouth until the panel closes itself, and the panel's scrub effect fading 0.4 s after
// the finger lifts.

#include <gtest/gtest.h>

#include "indoor/touch_tooth_brush_move_zone_trigger.h"
#include "indoor/ui_birstles.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/world_pointer_events.h"
#include "shell/audio_manager.h"
#include "shell/shell_fixture.h"
#include "platform/render/render_system.h"

namespace brimble {
namespace {

// Seen from -X: a wall behind the pet's mouth at the origin, the brush resting below and to the side.
class BrushingTest : public testing::ShellTest {
 protected:
  // Builds the brush with its two end poses first, then the panel with its bar, effect and hud.
  // The panel is switched off and on only after its fields are set, so its opening finds them
  // filled in.
  void SetUp() override {
    RenderSystem::Install(engine);
    GameObject& eye = GameObject::Create("Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({-10, 0, 0});
    eye.transform().LookAt(Vector3(0, 0, 0));
    camera = &eye.AddComponent<Camera>();
    eye.AddComponent<WorldPointerEvents>().eventMask = LayerMask::Everything();
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({6, 0, 0});
    wall.AddComponent<BoxCollider>().SetSize({1, 20, 20});

    rest = &GameObject::Create("Rest").transform();
    rest->SetPosition(kRest);
    atMouth = &GameObject::Create("AtMouth").transform();
    // The position is left at the origin, where the mouth is, so only the tilt needs setting.
    atMouth->SetRotation(Rot::Euler(80, 0, 0));
    GameObject& brushObject = GameObject::Create("Brush");
    brushObject.transform().SetPosition(kRest);
    brushObject.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    brushObject.layer = Layers::IgnoreRaycast;
    // A child of the brush, so it travels along. It starts hidden, and the tests read its active
    // flag to see whether foam was shown.
    foam = &GameObject::Create("Foam", &brushObject.transform());
    foam->SetActive(false);
    brush = &brushObject.AddComponent<TouchToothBrushMoveZoneTrigger>();
    brush->toothbrush_start = *rest;
    brush->toothbrush_end = *atMouth;
    brush->proam_obj = *foam;
    // The first number of each pair bounds Y and the second bounds Z. The brush can thus move half
    // a unit up or down and one unit to either side of the mouth.
    brush->boundaryMin = {-0.5f, -1.f};
    brush->boundaryMax = {0.5f, 1.f};

    GameObject& ui = UIFactory::Root("UI");
    hud = &UIFactory::Sprite(ui.transform(), "Hud", {0, 300}, {200, 60}, Color::White()).gameObject();
    GameObject& panelObject = GameObject::Create("Brushing", &ui.transform());
    panel = &panelObject.AddComponent<UIBirstles>();
    panel->_slider = UIFactory::ProgressBar(panelObject.transform(), "Bar", {0, 250}, {400, 40}, Color::White(), Color::Black());
    UISprite& effect = UIFactory::Sprite(panelObject.transform(), "Effect", {0, 0}, {60, 60}, Color::White());
    effect.gameObject().SetActive(false);
    panel->_ca_effect = effect.gameObject();
    panel->_uipanelplayer = *hud;
    // 24000 samples at 48000 a second make a clip of half a second.
    panel->_ca = AudioClip::Create("Scrub", std::vector<float>(24000, 0.1f), 1, 48000);
    // Hidden beforehand, so that finding it shown after the panel closes means the panel did it.
    hud->SetActive(false);
    panelObject.SetActive(false);  // opened as the house opens it, by a button
    panelObject.SetActive(true);
    Frames(2);
  }

  Vector2 OnScreen(const Vector3& world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  Vector3 position() const { return brush->transform().position(); }
  // Records the finger's place, which MoveBy shifts and Release lifts from. Press must therefore
  // come first in a gesture.
  void Press(Vector2 at) {
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, at));
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseDown, at));
    finger = at;
    Frame();
  }
  void MoveBy(Vector2 by) {
    finger += by;
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, finger));
    Frame();
  }
  void Release() {
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseUp, finger));
    Frame();
  }
  // Grabs the brush: pressed on it and moved past the drag threshold.
  void Grab() {
    // Aims at the resting place, not at the brush's current position, so the brush must be back at
    // rest before another grab.
    Press(OnScreen(kRest));
    MoveBy({0, 15});
  }
  // Scrubs left and right by `pixels` each way, one stroke per frame, for `frames` frames.
  void Scrub(float pixels, int frames) {
    // Even frames go one way and odd frames go back, so an even number of frames ends where it
    // began. Twenty frames of half a unit make ten units of travel with no net shift.
    for (int i = 0; i < frames; ++i) MoveBy({i % 2 == 0 ? pixels : -pixels, 0});
  }

  static constexpr Vector3 kRest{0, -2, 1.5f};
  Camera* camera = nullptr;
  Transform* rest = nullptr;
  Transform* atMouth = nullptr;
  GameObject* foam = nullptr;
  GameObject* hud = nullptr;
  TouchToothBrushMoveZoneTrigger* brush = nullptr;
  UIBirstles* panel = nullptr;
  Vector2 finger{0, 0};
};

TEST_F(BrushingTest, AGrabHopsToTheMouthAndTiltsAndALetGoHopsBackAfterAPause) {
  Grab();
  // The ends of the hop lie at heights -2 and 0, so a height above 0.1 at this moment can only
  // come from the arc between them.
  Seconds(0.25);
  EXPECT_GT(position().y, 0.1f) << "a hop, higher than both ends";
  EXPECT_LT(Rot::Angle(brush->transform().rotation(), Rot::identity), 1.f) << "the tilt waits 0.3 s";
  // Makes 0.9 s since the grab, by which time both the hop and the delayed tilt must be finished.
  Seconds(0.65);
  EXPECT_NEAR(glm::length(position()), 0.f, 1e-4f);
  EXPECT_LT(Rot::Angle(brush->transform().rotation(), atMouth->rotation()), 0.5f);

  Release();
  const Vector3 dropped = position();
  Seconds(0.25);
  EXPECT_EQ(position(), dropped) << "it rests a moment before hopping back";
  // About 0.95 s after the lift, the pause and the hop back are both over and the tilt is undone.
  Seconds(0.7);
  EXPECT_NEAR(glm::length(position() - kRest), 0.f, 1e-4f);
  EXPECT_LT(Rot::Angle(brush->transform().rotation(), Rot::identity), 0.5f);
}

TEST_F(BrushingTest, FoamShowsAfterPointNineSecondsAndNeverForAShorterGrab) {
  const struct {
    double held;
    bool foamed;
  } cases[] = {{0.2, false}, {0.85, false}, {1.0, true}};
  // The held times fall well short of 0.9 s, just short of it and just past it.
  for (const auto& c : cases) {
    Grab();
    Seconds(c.held);
    EXPECT_EQ(foam->activeSelf(), c.foamed) << c.held;
    Release();
    EXPECT_FALSE(foam->activeSelf()) << c.held;
    // Longer than the 0.9 s wait, so foam left pending by a short grab would have shown by now. It
    // also gives the brush time to get back to rest for the next round's Grab.
    Seconds(1.5);
    EXPECT_FALSE(foam->activeSelf()) << "the pending foam was called off: " << c.held;
  }
}

TEST_F(BrushingTest, ScrubbingAtTheMouthFillsTheBarByTheDistanceTheBrushTravels) {
  // Screen pixels per world unit at the mouth's distance. The point at Z = 1 lies further left, so
  // subtracting its x gives a positive number.
  const float unit = OnScreen({0, 0, 0}).x - OnScreen({0, 0, 1}).x;  // +Z runs to the left
  Grab();
  Scrub(0.5f * unit, 20);  // during the hop: nothing counts
  EXPECT_EQ(panel->_slider->value(), 0.f);
  Seconds(0.7);
  Scrub(0.5f * unit, 20);
  // Twenty strokes of half a unit are ten units, and the bar holds that as a fraction of the full
  // cleaning distance.
  EXPECT_NEAR(panel->_slider->value(), 20 * 0.5f / TouchToothBrushMoveZoneTrigger::kCleanTeethDistance, 0.01f);
  const float before = panel->_slider->value();
  // The finger goes three units left, but the brush starts from the middle and its rectangle ends
  // one unit away, so the bar may gain only that one unit.
  MoveBy({-3 * unit, 0});  // to the rectangle's edge: a unit of travel at most, however far the finger goes
  EXPECT_NEAR(panel->_slider->value() - before, 1.f / TouchToothBrushMoveZoneTrigger::kCleanTeethDistance, 0.01f);
  EXPECT_TRUE(AudioManager::GetPLayAudioSource(panel->_clip_tag)->isPlaying()) << "the brushing sound";
}

TEST_F(BrushingTest, AFullBarClosesThePanelAndShowsTheHudAgainAndReopeningStartsAtZero) {
  const float unit = OnScreen({0, 0, 0}).x - OnScreen({0, 0, 1}).x;
  Grab();
  Seconds(0.7);
  // Each stroke covers half a unit. The cast drops a fraction, so one extra stroke makes up for it
  // and another is spare: a distance of 10 would give 22 strokes.
  const int strokes = static_cast<int>(TouchToothBrushMoveZoneTrigger::kCleanTeethDistance / 0.5f) + 2;
  Scrub(0.5f * unit, strokes);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  // The finger is still down when the panel closes, so it is lifted before the panel is opened
  // again.
  Release();
  panel->gameObject().SetActive(true);
  EXPECT_EQ(panel->_slider->value(), 0.f);
}

TEST_F(BrushingTest, TheScrubEffectFollowsAMovingFingerAndFadesPointFourSecondsAfterItLifts) {
  Press({300, 300});
  EXPECT_FALSE(panel->_ca_effect->activeSelf()) << "a finger that has not moved";
  MoveBy({40, 0});
  ASSERT_TRUE(panel->_ca_effect->activeSelf());
  // The press at x 300 and the move of 40 put the finger at 340, and the effect must lie at that
  // point as the UI camera sees it.
  const Vector3 under = UICamera::eventCamera()->ScreenToWorld({340, 300});
  EXPECT_NEAR(glm::length(panel->_ca_effect->transform().position() - under), 0.f, 1e-3f);
  Seconds(1);
  EXPECT_TRUE(panel->_ca_effect->activeSelf()) << "a finger resting on the screen keeps it";
  Release();
  // The two waits end at 0.35 s and 0.42 s after the lift, either side of the 0.4 s fade.
  Seconds(0.35);
  EXPECT_TRUE(panel->_ca_effect->activeSelf());
  Seconds(0.07);
  EXPECT_FALSE(panel->_ca_effect->activeSelf());
}

}  // namespace
}  // namespace brimble
