// World pointer events: taps and drags on 3D colliders under a camera, in the order listeners hear them;
// the UI taking its own touches; listeners found up the hierarchy; objects destroyed by their own events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/world_pointer_events.h"
#include "support/render_fixture.h"

namespace brimble {
namespace {

// A camera at the origin looking down +Z at a box 10 units away in the middle of the screen.
class WorldPointerTest : public testing::RenderTest {
 protected:
  // Puts a camera with WorldPointerEvents before a listening box, then runs a frame so the scene
  // is ready for the first touch. Tests send presses, moves and releases at screen points, and the
  // listeners added by Listen() append to `heard` in the order they are called. Comparing that
  // list checks the order, the receiver and the absence of extra events together. `last` keeps the
  // data of the latest event for closer checks.
  void SetUp() override {
    cameraObject = &GameObject::Create("Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    events = &cameraObject->AddComponent<WorldPointerEvents>();
    box = &Box("Box", {0, 0, 10});
    Listen(*box, "box");
    Frame();
  }

  // The position is set in world space after parenting, so a nested box lies exactly where it is
  // asked to, whatever its parent's place.
  static GameObject& Box(const char* name, Vector3 at, Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(name, parent);
    object.transform().SetPosition(at);
    object.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    return object;
  }

  // Records every event as "who:event".
  EventTrigger& Listen(GameObject& object, const std::string& who, bool drags = true) {
    // Adds a new trigger even if the object already has one, so a test can put its own listener
    // ahead of the recording ones.
    EventTrigger& trigger = object.AddComponent<EventTrigger>();
    auto record = [this, who](const char* what) {
      // `who` is copied because the listener outlives this call. `what` may stay a pointer, since
      // it is given string literals only.
      return [this, who, what](const PointerEventData& data) {
        heard.push_back(who + ":" + what);
        last = data;
      };
    };
    trigger.Add(EventTriggerType::PointerDown, record("down"));
    trigger.Add(EventTriggerType::PointerUp, record("up"));
    trigger.Add(EventTriggerType::PointerClick, record("click"));
    // Without these an object has no drag listeners at all, so a search for a drag receiver passes
    // it by and goes on to its parents.
    if (drags) {
      trigger.Add(EventTriggerType::BeginDrag, record("begin"));
      trigger.Add(EventTriggerType::Drag, record("drag"));
      trigger.Add(EventTriggerType::EndDrag, record("end"));
    }
    return trigger;
  }

  // One frame for each move, so each call is seen as a separate step with its own delta.
  void DragTo(Vector2 at) {
    MoveMouse(at);
    Frame();
  }

  GameObject* cameraObject = nullptr;
  WorldPointerEvents* events = nullptr;
  GameObject* box = nullptr;
  std::vector<std::string> heard;
  PointerEventData last;
};

using Heard = std::vector<std::string>;

TEST_F(WorldPointerTest, ATapPressesAndClicksTheObjectUnderTheFinger) {
  Tap(ScreenCentre());
  EXPECT_EQ(heard, (Heard{"box:down", "box:up", "box:click"}));
  EXPECT_FALSE(last.dragging);
  EXPECT_EQ(last.pointerPress.gameObject(), box);
  EXPECT_EQ(last.camera, cameraObject->GetComponent<Camera>());

  heard.clear();
  // Near a corner of the screen, clear of the box in the middle.
  Tap({40, 40});
  EXPECT_TRUE(heard.empty()) << "a tap on empty space reaches nothing";
}

TEST_F(WorldPointerTest, SmallMovesStayATapAndLongerOnesBecomeADrag) {
  const Vector2 centre = ScreenCentre();
  Press(centre);
  Frame();
  DragTo(centre + Vector2(6, 0));
  EXPECT_EQ(heard, (Heard{"box:down"})) << "within the drag threshold";
  // The first move past the threshold gives both "begin" and "drag" in one frame, and the next
  // gives "drag" alone. The last delta is (30, 5) - (20, 0) = (10, 5), measured from the previous
  // move and not from the press.
  DragTo(centre + Vector2(20, 0));
  DragTo(centre + Vector2(30, 5));
  EXPECT_EQ(heard, (Heard{"box:down", "box:begin", "box:drag", "box:drag"}));
  EXPECT_EQ(last.delta, Vector2(10, 5));
  EXPECT_EQ(last.pressPosition, centre);
  EXPECT_TRUE(last.dragging);
  Release(centre + Vector2(30, 5));
  Frame();
  EXPECT_EQ(heard, (Heard{"box:down", "box:begin", "box:drag", "box:drag", "box:up", "box:click", "box:end"}))
      << "lifted over the object it pressed: the click comes, marked as a drag, before the drag ends";
  EXPECT_TRUE(last.dragging);
}

TEST_F(WorldPointerTest, LiftingAwayFromThePressedObjectIsNoClick) {
  const Vector2 centre = ScreenCentre();
  Press(centre);
  Frame();
  // One jump off the box is a drag from the start. "up" and "end" still go to the object that was
  // pressed, wherever the finger is.
  DragTo({40, 40});
  Release({40, 40});
  Frame();
  EXPECT_EQ(heard, (Heard{"box:down", "box:begin", "box:drag", "box:up", "box:end"}));
}

TEST_F(WorldPointerTest, TouchesThatBeginOnAWidgetBelongToTheUI) {
  GameObject& ui = UIFactory::Root("UI");
  // The sprite covers the box in the middle of the screen, so the press lands on the widget, and
  // the whole touch is then kept from the world.
  UIFactory::Sprite(ui.transform(), "Cover", {0, 0}, {200, 200}, Color::White());
  Frame();
  Press(ScreenCentre());
  Frame();
  DragTo(ScreenCentre() + Vector2(100, 0));
  Release(ScreenCentre() + Vector2(100, 0));
  Frame();
  EXPECT_TRUE(heard.empty());
}

TEST_F(WorldPointerTest, ListenersAreFoundUpTheHierarchyAndDragsGoToTheNearestThatTakesThem) {
  // The holder has listeners but no collider, so it can be reached only by climbing from its
  // children.
  GameObject& holder = GameObject::Create("Holder");
  GameObject& part = Box("Part", {0, 3, 10}, &holder.transform());
  GameObject& tip = Box("Tip", {0, -3, 10}, &part.transform());
  Listen(holder, "holder");
  Listen(part, "part", false);
  // Asks the camera where the tip appears, so the press hits it without fixed pixel numbers.
  const Vector3 onScreen = cameraObject->GetComponent<Camera>()->WorldToScreenPoint({0, -3, 10});
  const Vector2 tipOnScreen{onScreen.x, onScreen.y};
  Frame();
  Press(tipOnScreen);
  Frame();
  DragTo(tipOnScreen + Vector2(0, -100));
  // The finger is lifted away from the tip, so the list has no click.
  Release(tipOnScreen + Vector2(0, -100));
  Frame();
  EXPECT_EQ(heard, (Heard{"part:down", "holder:begin", "holder:drag", "part:up", "holder:end"}))
      << "the tip has no listeners: its parent takes the press, the grandparent the drag";
  // pointerPress names the object the ray hit, although its parent handled the press.
  EXPECT_EQ(last.pointerPress.gameObject(), &tip);
}

TEST_F(WorldPointerTest, TheEventMaskDecidesWhatTheRaySees) {
  // The default event mask leaves this layer out, so the ray misses the box until the mask is
  // widened.
  box->layer = Layers::IgnoreRaycast;
  Tap(ScreenCentre());
  EXPECT_TRUE(heard.empty());
  events->eventMask = LayerMask::Everything();
  Tap(ScreenCentre());
  EXPECT_EQ(heard, (Heard{"box:down", "box:up", "box:click"}));
}

TEST_F(WorldPointerTest, AnObjectMayDestroyItselfFromAnyOfItsEvents) {
  // Each round destroys the object at a different stage of one gesture, and the later stages must
  // cope with a pressed object that is gone.
  for (EventTriggerType type : {EventTriggerType::PointerDown, EventTriggerType::BeginDrag, EventTriggerType::Drag,
                                EventTriggerType::PointerClick, EventTriggerType::EndDrag}) {
    // Two units nearer than the box, so it takes the press.
    GameObject& doomed = Box("Doomed", {0, 0, 8});
    // Added before the recording trigger, so the object goes while other listeners for the same
    // event may still be waiting. DestroyImmediate also removes the component that holds this very
    // listener.
    doomed.AddComponent<EventTrigger>().Add(type, [&doomed](const PointerEventData&) { DestroyImmediate(&doomed); });
    Listen(doomed, "doomed");
    Frame();
    heard.clear();
    Press(ScreenCentre());
    Frame();
    DragTo(ScreenCentre() + Vector2(20, 0));
    // Still over the object, so the click comes even after a drag, and the PointerClick round gets
    // its event.
    Release(ScreenCentre() + Vector2(20, 0));
    Frame();
    EXPECT_TRUE(GameObject::Find("Doomed") == nullptr) << static_cast<int>(type);
    // Once the object is gone the box lies under the finger, but a press already begun must not
    // start again on it.
    EXPECT_TRUE(std::find(heard.begin(), heard.end(), "box:down") == heard.end()) << "the box was behind it";
  }
}

TEST_F(WorldPointerTest, SwitchingTheCameraOffEndsTheDragWithoutAClick) {
  Press(ScreenCentre());
  Frame();
  DragTo(ScreenCentre() + Vector2(20, 0));
  // No frame runs between this and the release. The drag must still be closed with "up" and "end",
  // so listeners are not left holding it, and there is no click although the finger is over the
  // box.
  cameraObject->SetActive(false);
  Release(ScreenCentre() + Vector2(20, 0));
  Frame();
  EXPECT_EQ(heard, (Heard{"box:down", "box:begin", "box:drag", "box:up", "box:end"}));
}

}  // namespace
}  // namespace brimble
