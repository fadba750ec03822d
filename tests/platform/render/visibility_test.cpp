// Visibility from camera view volumes, with the null renderer: callbacks as a camera turns, layers,
// disabling; and the camera's projection conventions.

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/render_fixture.h"

namespace brimble {
namespace {

class Watcher : public Component {
 public:
  // Nothing resets these totals, so the tests compare running sums: a second entry reads as 2, and
  // an unchanged number means that no callback came.
  int seen = 0, lost = 0;
  void OnBecameVisible() override { ++seen; }
  void OnBecameInvisible() override { ++lost; }
};

class VisibilityTest : public testing::RenderTest {
 protected:
  // The order of these members matters: they are initialised from top to bottom, and camera and
  // watcher are taken from the objects declared before them.
  GameObject& cameraObject = MakeCamera();
  Camera& camera = *cameraObject.GetComponent<Camera>();
  GameObject& box = MakeBox();
  Watcher& watcher = box.AddComponent<Watcher>();

  static GameObject& MakeCamera() {
    GameObject& go = GameObject::Create("Camera");
    go.AddComponent<Camera>();
    return go;
  }
  static GameObject& MakeBox() {
    GameObject& go = GameObject::Create("Box");
    go.transform().SetPosition({0, 0, 5});
    go.AddComponent<MeshRenderer>(Mesh::Box(), Material::Lit(Color::White()));
    return go;
  }
  void Turn(float yaw) {
    // The yaw is absolute, not added to the last one. The frame after it is what brings visibility
    // up to date, so assertions can follow directly.
    cameraObject.transform().SetRotation(Rot::Euler(0, yaw, 0));
    Frame();
  }
};

TEST_F(VisibilityTest, EnterAndLeaveAsTheCameraTurns) {
  Frame();
  EXPECT_EQ(watcher.seen, 1);
  EXPECT_TRUE(box.GetComponent<MeshRenderer>()->isVisible());
  Turn(90);
  EXPECT_EQ(watcher.lost, 1);
  Turn(180);
  Turn(270);
  EXPECT_EQ(watcher.lost, 1) << "no repeats while it stays out of view";
  Turn(360);
  EXPECT_EQ(watcher.seen, 2);
  Turn(20);  // still inside a 60 degree view
  EXPECT_EQ(watcher.seen, 2);
  EXPECT_EQ(watcher.lost, 1);
}

TEST_F(VisibilityTest, AnyCameraCounts) {
  // Turning before the first frame means the box has never been in view, so seen starts at 0 for
  // the second camera, which looks back at the box from z = 10.
  Turn(180);
  EXPECT_EQ(watcher.seen, 0);
  GameObject& second = GameObject::Create("Second");
  second.transform().SetPosition({0, 0, 10});
  second.transform().SetRotation(Rot::Euler(0, 180, 0));
  second.AddComponent<Camera>();
  Frame();
  EXPECT_EQ(watcher.seen, 1);
}

TEST_F(VisibilityTest, CullingLayersAndTheFarPlane) {
  Frame();
  camera.cullingMask = ~LayerMask::Only(Layers::Default);
  Frame();
  EXPECT_EQ(watcher.lost, 1);
  camera.cullingMask = LayerMask::Everything();
  // The mask is restored and the far plane pulled in before the same frame, so the box passes from
  // one reason for being hidden to the other without a callback. The final count of 2 depends on
  // there being no frame between them.
  camera.farClipPlane = 3;
  Frame();
  EXPECT_FALSE(box.GetComponent<MeshRenderer>()->isVisible());
  camera.farClipPlane = 100;
  Frame();
  EXPECT_EQ(watcher.seen, 2);
}

TEST_F(VisibilityTest, DisablingTheRendererOrTheCameraIsLeavingView) {
  Frame();
  box.GetComponent<MeshRenderer>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(watcher.lost, 1);
  box.GetComponent<MeshRenderer>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(watcher.seen, 2);
  camera.SetEnabled(false);
  Frame();
  EXPECT_EQ(watcher.lost, 2);
}

TEST_F(VisibilityTest, ACallbackMayDestroyTheObject) {
  class SelfDestruct : public Component {
    // The object goes away while its own visibility callback is still running, so whoever makes
    // the call must not touch it afterwards.
    void OnBecameVisible() override { DestroyImmediate(&gameObject()); }
  };
  GameObject& other = GameObject::Create("Other");
  other.transform().SetPosition({1, 0, 5});
  // There is no material here: becoming visible does not depend on having one.
  other.AddComponent<MeshRenderer>(Mesh::Sphere(), nullptr);
  other.AddComponent<SelfDestruct>();
  // Frames after the one with the destruction would bring out a reference to the dead object that
  // was left behind.
  Frames(3);
  EXPECT_EQ(GameObject::Find("Other"), nullptr);
  EXPECT_EQ(watcher.seen, 1);
}

TEST(CameraConventions, LooksDownPlusZWithPlusXToTheRight) {
  // This test has no fixture, so it needs an engine of its own before the first object is created.
  // The expected centre of (640, 360) means a screen of 1280 by 720.
  Engine engine;
  GameObject& go = GameObject::Create("Camera");
  Camera& c = go.AddComponent<Camera>();
  const Vector3 ahead = c.WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 640, 0.01f);
  EXPECT_NEAR(ahead.y, 360, 0.01f);
  // The z of a screen point is the distance ahead of the camera in world units, not a depth
  // between 0 and 1; the 7 in the round trip below is meant the same way.
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  EXPECT_GT(c.WorldToScreenPoint({1, 0, 10}).x, 640) << "+X is to the right";
  EXPECT_GT(c.WorldToScreenPoint({0, 1, 10}).y, 360) << "+Y is up (screen origin bottom-left)";
  const Ray ray = c.ScreenPointToRay({640, 360});
  EXPECT_NEAR(ray.direction.z, 1, 1e-4f);
  const Vector3 back = c.ScreenToWorldPoint({900, 100, 7});
  const Vector3 again = c.WorldToScreenPoint(back);
  EXPECT_NEAR(again.x, 900, 0.01f);
  EXPECT_NEAR(again.y, 100, 0.01f);
  EXPECT_NEAR(again.z, 7, 1e-3f);
  c.orthographic = true;
  c.orthographicSize = 5;
  // With a half height of 5, a point at y = 5 lies on the top edge, which is 720.
  EXPECT_NEAR(c.WorldToScreenPoint({0, 5, 3}).y, 720, 0.01f) << "orthographic size is half the height";
}

}  // namespace
}  // namespace brimble
