// AdEvent: handlers known by object and method, removing themselves, outlived by the event.

#include "ads/ad_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace brimble {
namespace {

using Journal = std::vector<std::string>;

// Each handler call adds the listener's name and a suffix to a journal that the test's listeners
// share, so the order of the entries is the order in which the handlers ran. Journal and event are
// held by reference and belong to the fixture, which outlives the test body.
class Listener : public Component {
 public:
  Listener(Journal& journal, AdEvent& event, std::string name) : journal_(journal), event_(event), name_(std::move(name)) {}
  void Once() {
    // The handler leaves the list while Raise is still walking it, so Raise has to cope with a
    // list that shrinks under it.
    event_.Remove(this, &Listener::Once);
    journal_.push_back(name_ + ".once");
  }
  void Always() { journal_.push_back(name_ + ".always"); }

 private:
  Journal& journal_;
  AdEvent& event_;
  std::string name_;
};

class AdEventTest : public testing::EngineTest {
 protected:
  Listener& Make(const std::string& name) {
    return GameObject::Create(name).AddComponent<Listener>(journal, event, name);
  }
  Journal journal;
  AdEvent event;
};

TEST_F(AdEventTest, AHandlerThatRemovesItselfRunsOnce) {
  Listener& a = Make("a");
  event.Add(&a, &Listener::Once);
  event.Add(&a, &Listener::Always);
  EXPECT_TRUE(event.Contains(&a, &Listener::Once));
  event.Raise();
  event.Raise();
  // The first raise gives a.once and a.always, the second only a.always. If the removal made Raise
  // skip the next handler, the first a.always would be missing.
  EXPECT_EQ(journal, (Journal{"a.once", "a.always", "a.always"}));
  EXPECT_FALSE(event.Contains(&a, &Listener::Once));
}

TEST_F(AdEventTest, RemoveTakesTheLatestMatchOfThatObjectAndMethodOnly) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  event.Add(&a, &Listener::Always);
  event.Add(&b, &Listener::Always);
  event.Add(&a, &Listener::Always);
  // The list is a, b, a, and the last entry goes. Taking the first instead would leave b, a and
  // turn the journal round.
  event.Remove(&a, &Listener::Always);
  event.Remove(&b, &Listener::Once);  // not subscribed: nothing
  EXPECT_EQ(event.size(), 2u);
  event.Raise();
  EXPECT_EQ(journal, (Journal{"a.always", "b.always"}));
}

TEST_F(AdEventTest, HandlersOfDestroyedObjectsAreSkippedAndForgotten) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  event.Add(&a, &Listener::Always);
  event.Add(&b, &Listener::Always);
  DestroyImmediate(&a.gameObject());
  event.Raise();
  EXPECT_EQ(journal, Journal{"b.always"});
  EXPECT_EQ(event.size(), 1u);
  DestroyImmediate(&b.gameObject());
  // No raise follows the second destruction, so empty() itself must not count dead subscribers.
  EXPECT_TRUE(event.empty());
}

// A handler that destroys the next subscriber's object before that one's turn.
class Destroyer : public Component {
 public:
  GameObject* victim = nullptr;
  void Act() { DestroyImmediate(victim); }
};

TEST_F(AdEventTest, AHandlerMayDestroyALaterSubscriberDuringTheRaise) {
  auto& destroyer = GameObject::Create("d").AddComponent<Destroyer>();
  Listener& a = Make("a");
  destroyer.victim = &a.gameObject();
  // The destroyer has to subscribe first: its turn must come while the other handler is still
  // waiting.
  event.Add(&destroyer, &Destroyer::Act);
  event.Add(&a, &Listener::Always);
  event.Raise();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace brimble
