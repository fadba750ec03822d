// Objects and handles: Ref, destruction, find, components in children, messages, templates.

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace brimble {
namespace {

// Exercises game objects, components and the Ref handles to them through the fixture's engine. The
// cases build small hierarchies, change them by destroying, deactivating, messaging or
// reparenting, and check what handles, searches and transforms report afterwards. The order of
// calls matters: Destroy takes effect when a Frame runs, while DestroyImmediate and SetActive show
// at once. Small component types carry the evidence, either as something to search for or as a
// record of what Awake and messages handed them. The later cases check transform maths: world
// against local pose, Euler angles and look direction.
class Marker : public Component {
 public:
  int value = 0;
};
// Derives from Marker so that lookups by base type can be checked: a search for Marker must also
// return one of these.
class OtherMarker : public Marker {};

class ObjectsTest : public testing::EngineTest {};

TEST_F(ObjectsTest, RefTurnsFalseAtTheEndOfTheFrameAfterDestroy) {
  auto& go = GameObject::Create("Doomed");
  Ref<GameObject> object = go;
  Ref<Marker> marker = go.AddComponent<Marker>();
  Ref<Transform> transform = go.transform();
  Destroy(object);
  EXPECT_TRUE(object);  // still there until the end of the frame
  Frame();
  // The three handles name the object, an added component and its transform; all go false because
  // the components die with their object.
  EXPECT_FALSE(object);
  EXPECT_FALSE(marker);
  EXPECT_FALSE(transform);
  EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(ObjectsTest, DestroyImmediateTurnsRefsFalseAtOnceAndCopiesAgree) {
  auto& go = GameObject::Create("Now");
  Ref<Marker> marker = go.AddComponent<Marker>();
  // A Ref converts to a Ref of a base type. All three handles share one target, so destroying it
  // once must show in each.
  Ref<Component> asComponent = marker;
  Ref<Marker> copy = marker;
  DestroyImmediate(marker.Get());
  EXPECT_FALSE(marker);
  EXPECT_FALSE(asComponent);
  EXPECT_FALSE(copy);
  EXPECT_EQ(go.GetComponent<Marker>(), nullptr);  // the object itself lives on
  EXPECT_TRUE(go.IsAlive());
}

TEST_F(ObjectsTest, RefsCompareByTargetAndCastDown) {
  auto& go = GameObject::Create("Cast");
  auto& other = go.AddComponent<OtherMarker>();
  Ref<Component> base = other;
  // As goes by the real type behind the base handle: the component is an OtherMarker, so this
  // holds, while Transform below gives an empty Ref.
  EXPECT_TRUE(base.As<OtherMarker>());
  EXPECT_FALSE(base.As<Transform>());
  // Equality looks at the target and not at the handle's static type, so a Ref<Component> can
  // equal a Ref<OtherMarker>.
  EXPECT_TRUE(base == Ref<OtherMarker>(other));
  EXPECT_TRUE(Ref<Marker>() == nullptr);
}

TEST_F(ObjectsTest, DestroyingAParentDestroysItsChildren) {
  auto& parent = GameObject::Create("Parent");
  Ref<GameObject> child = GameObject::Create("Child", &parent.transform());
  Ref<GameObject> grandchild = GameObject::Create("Grandchild", &child->transform());
  // The grandchild shows that destruction runs down the whole tree and not just one level.
  DestroyImmediate(&parent);
  EXPECT_FALSE(child);
  EXPECT_FALSE(grandchild);
}

TEST_F(ObjectsTest, DestroyingAChildDetachesItFromItsParent) {
  auto& parent = GameObject::Create("Parent");
  auto& child = GameObject::Create("Child", &parent.transform());
  DestroyImmediate(&child);
  // No Frame runs in between: the parent's child list must be right as soon as DestroyImmediate
  // returns.
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(ObjectsTest, FindSeesActiveObjectsByNameOrRootPath) {
  auto& hud = GameObject::Create("HUD");
  auto& base = GameObject::Create("Base", &hud.transform());
  GameObject::Create("Text", &base.transform());
  auto& hidden = GameObject::Create("Hidden");
  hidden.SetActive(false);

  EXPECT_EQ(GameObject::Find("HUD"), &hud);
  EXPECT_NE(GameObject::Find("HUD/Base/Text"), nullptr);
  EXPECT_EQ(GameObject::Find("Base/Text"), nullptr);  // a path starts at a root
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  // Transform::Find starts at the transform itself, so the path that failed from the scene roots
  // succeeds here.
  EXPECT_NE(hud.transform().Find("Base/Text"), nullptr);
  EXPECT_EQ(hud.transform().Find("Base/Nope"), nullptr);

  base.SetActive(false);
  // Only Base was switched off, but Text lies below it and so counts as inactive for the global
  // search.
  EXPECT_EQ(GameObject::Find("HUD/Base/Text"), nullptr);
  EXPECT_NE(hud.transform().Find("Base/Text"), nullptr);  // child paths find inactive children too
}

TEST_F(ObjectsTest, TagsFindActiveObjectsOnly) {
  auto& a = GameObject::Create("A");
  a.tag = "Tile";
  auto& b = GameObject::Create("B");
  b.tag = "Tile";
  GameObject::Create("C").tag = "Other";
  b.SetActive(false);
  // B carries the same tag but is inactive, which leaves A as the only match here and in the list
  // below.
  EXPECT_EQ(GameObject::FindWithTag("Tile"), &a);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Tile").size(), 1u);
  EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
}

TEST_F(ObjectsTest, ComponentsAreFoundOnSelfChildrenAndParents) {
  auto& root = GameObject::Create("Root");
  auto& mid = GameObject::Create("Mid", &root.transform());
  auto& leaf = GameObject::Create("Leaf", &mid.transform());
  auto& onLeaf = leaf.AddComponent<Marker>();
  auto& onMid = mid.AddComponent<OtherMarker>();
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &onMid);  // depth first, the nearest first
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
  EXPECT_EQ(leaf.GetComponentInParent<OtherMarker>(), &onMid);
  // Switching off mid also hides leaf beneath it, so the default search finds neither marker.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  // Passing true includes inactive objects, which brings back both markers.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &onMid);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
  mid.SetActive(true);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
  EXPECT_EQ(FindObjectOfType<OtherMarker>(), &onMid);
  (void)onLeaf;
}

// Registers its handlers in Awake and keeps what they receive. SetTurn overwrites its value, while
// ChangeScore adds up, so a message delivered twice would show in the score.
class Receiver : public Component {
 public:
  void Awake() override {
    OnMessage("SetTurn", [this](MessageValue v) { turn = v.AsFloat(); });
    OnMessage("ChangeScore", [this](MessageValue v) { score += v.AsInt(); });
  }
  float turn = 0;
  int score = 0;
};

TEST_F(ObjectsTest, MessagesReachEveryComponentThatHandlesTheName) {
  auto& go = GameObject::Create("Runner");
  auto& first = go.AddComponent<Receiver>();
  auto& second = go.AddComponent<Receiver>();
  // Marker handles no messages; its presence must not turn the results of SendMessage below to
  // false.
  go.AddComponent<Marker>();
  EXPECT_TRUE(go.SendMessage("SetTurn", 90.f));
  EXPECT_TRUE(go.SendMessage("ChangeScore", 2.7f));  // taken as a whole number
  EXPECT_FALSE(go.SendMessage("Nobody"));
  EXPECT_FLOAT_EQ(first.turn, 90.f);
  EXPECT_FLOAT_EQ(second.turn, 90.f);
  EXPECT_EQ(first.score, 2);
}

// Copies its speed and world position in Awake, so that a test can tell whether both were already
// set at that moment.
class Configured : public Component {
 public:
  void Awake() override { seenAtAwake = speed; positionAtAwake = transform().position(); }
  float speed = 1;
  // Starts at -1, a value no template sets, so an Awake that never ran is told apart from one that
  // saw the default speed of 1.
  float seenAtAwake = -1;
  Vector3 positionAtAwake{};
};

TEST_F(ObjectsTest, TemplatesAreConfiguredAndPlacedBeforeAwake) {
  engine.RegisterTemplate("Coin", [](Transform* parent) -> GameObject& {
    auto& go = GameObject::Create("Coin", parent);
    // Speed is set after AddComponent returns, so Awake has to be held back until the builder is
    // done. If it ran inside AddComponent, seenAtAwake would be 1 and not 5.
    go.AddComponent<Configured>().speed = 5;
    return go;
  });
  auto& holder = GameObject::Create("Holder");
  GameObject* coin = Instantiate("Coin", Vector3(1, 2, 3), Rot::identity, &holder.transform());
  ASSERT_NE(coin, nullptr);
  auto* c = coin->GetComponent<Configured>();
  EXPECT_FLOAT_EQ(c->seenAtAwake, 5.f);
  EXPECT_EQ(c->positionAtAwake, Vector3(1, 2, 3));
  EXPECT_EQ(coin->transform().parent(), &holder.transform());

  LogCapture log;
  EXPECT_EQ(Instantiate("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("no template named 'Nope'"));
}

TEST_F(ObjectsTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  auto& parent = GameObject::Create("Parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(Rot::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = GameObject::Create("Child");
  child.transform().SetPosition({10, 0, 5});

  child.transform().SetParent(&parent.transform());
  EXPECT_NEAR(glm::distance(child.transform().position(), Vector3(10, 0, 5)), 0.f, 1e-5f);
  // The child is 5 units along world z from the parent. A yaw of 90 degrees points the parent's
  // local x along world -z, and its scale of 2 halves local distances, so the offset becomes
  // (-2.5, 0, 0).
  EXPECT_NEAR(glm::distance(child.transform().localPosition(), Vector3(-2.5f, 0, 0)), 0.f, 1e-5f);

  // With false the local numbers are kept. Without a parent they are read as world numbers, so the
  // child jumps to (-2.5, 0, 0).
  child.transform().SetParent(nullptr, false);
  EXPECT_NEAR(glm::distance(child.transform().position(), Vector3(-2.5f, 0, 0)), 0.f, 1e-5f);
}

TEST_F(ObjectsTest, ParentingIntoADescendantIsRefused) {
  LogCapture log;
  auto& a = GameObject::Create("A");
  auto& b = GameObject::Create("B", &a.transform());
  // B is already below A, so accepting this would close a loop in the tree. A stays a root and a
  // warning is logged.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_FALSE(log.Warnings().empty());
}

// Pairs Euler angles in degrees with the forward direction they must produce.
struct EulerCase {
  Vector3 euler;
  Vector3 forward;
};

TEST_F(ObjectsTest, EulerAnglesFollowYawPitchRollAndRoundTrip) {
  // In the last row a pitch of 30 gives y = -sin 30 = -0.5 and leaves cos 30 = 0.866 in the plane,
  // which a yaw of 45 splits into 0.612 for both x and z.
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},   // yaw right
      {{0, 270, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},  // pitch down
      {{30, 45, 0}, {0.612372f, -0.5f, 0.612372f}},
  };
  auto& go = GameObject::Create("Turner");
  for (const auto& c : cases) {
    go.transform().SetEulerAngles(c.euler);
    EXPECT_NEAR(glm::distance(go.transform().forward(), c.forward), 0.f, 1e-4f) << c.euler.x << "," << c.euler.y;
    const Vector3 back = go.transform().eulerAngles();
    // One rotation can be written with different angles, above all at a pitch of 90, so the
    // rotations are compared and not the numbers.
    EXPECT_NEAR(Rot::Angle(Rot::Euler(back), Rot::Euler(c.euler)), 0.f, 0.05f);
  }
  // Away from that pitch the numbers themselves must return: a yaw of 200 has to read 200 and not
  // -160.
  go.transform().SetEulerAngles({10, 200, 30});
  const Vector3 e = go.transform().eulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 200, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST_F(ObjectsTest, LookAtPointsForwardAtTheTarget) {
  auto& go = GameObject::Create("Eye");
  go.transform().SetPosition({1, 1, 1});
  go.transform().LookAt(Vector3(1, 1, -4));
  EXPECT_NEAR(glm::distance(go.transform().forward(), Vector3(0, 0, -1)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::distance(go.transform().up(), Vector3(0, 1, 0)), 0.f, 1e-5f);
}

TEST_F(ObjectsTest, WorldMatricesFollowAParentThatMoves) {
  auto& parent = GameObject::Create("Parent");
  auto& child = GameObject::Create("Child", &parent.transform());
  child.transform().SetLocalPosition({0, 1, 0});
  // Reading the position before the parent moves matters: a world matrix kept from this read would
  // be stale in the checks below.
  EXPECT_EQ(child.transform().position(), Vector3(0, 1, 0));
  parent.transform().SetPosition({5, 0, 0});
  EXPECT_EQ(child.transform().position(), Vector3(5, 1, 0));
  parent.transform().Rotate(Vector3(0, 0, 1), 90.f);
  // A quarter turn about z takes the child's offset (0, 1, 0) to (-1, 0, 0); added to the parent
  // at (5, 0, 0) that gives (4, 0, 0).
  EXPECT_NEAR(glm::distance(child.transform().position(), Vector3(4, 0, 0)), 0.f, 1e-5f);
}

}  // namespace
}  // namespace brimble
