// A piece's catalogue items and what each house stores about them: the authored default on a first visit,
// the stored choice afterwards, one set of entries per house, one choice per piece.

#include "decoration/furniture_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "decoration/furniture_data_collection.h"
#include "decoration/replac_furniture_reaction.h"
#include "platform/store/settings_store.h"
#include "shell/game_prefs_key.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

// The name becomes part of the stored keys, and `chosen` is only the authored default, which
// counts until the house has stored a choice.
std::shared_ptr<FurnitureData> Item(const std::string& name, bool chosen = false) {
  auto item = std::make_shared<FurnitureMetialData>();
  item->furniture_name = name;
  item->furniture_is_slelect = chosen;
  item->furniture_material = "Test/" + name;
  return item;
}

class FurnitureDataTest : public testing::EngineTest {
 protected:
  // The entered house is static state and outlives a fixture, so it is reset before each test or
  // one test's house would leak into the next.
  FurnitureDataTest() { GamePrefsKey::ResetRunState(); }
  // A missing key reads as -1, which keeps "never stored" apart from a stored 0.
  static int Stored(const std::string& key) { return PlayerPrefs::GetInt(key, -1); }
  // A house's three items, authored with `chosen` as the default, initialised for the entered house.
  std::vector<std::shared_ptr<FurnitureData>> Visit(int houseTag) {
    // The house is set before Init, because the keys that Init works with begin with the entered
    // house's name.
    GamePrefsKey::CurrentSelectHouseTag = houseTag;
    // New items on each visit, again with Oak as the default, so anything that differs on a second
    // visit can only have come from the store.
    std::vector<std::shared_ptr<FurnitureData>> items = {Item("Oak", true), Item("Sky"), Item("Rose")};
    for (const auto& item : items) item->Init();
    return items;
  }
};

TEST_F(FurnitureDataTest, AFirstVisitStoresTheAuthoredChoiceAsOwnedAndLeavesTheOthersUnbought) {
  auto items = Visit(0);
  // A key is house, item and suffix joined: PetA + Oak + IsFirst. The 1 marks the first visit as
  // done, and the items that were not chosen get it too.
  EXPECT_EQ(Stored("PetAOakIsFirst"), 1);
  EXPECT_EQ(Stored("PetAOakIsSelect"), 1);
  EXPECT_EQ(Stored("PetAOakIsBuy"), 1);
  for (const char* other : {"Sky", "Rose"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(Stored(std::string("PetA") + other + "IsFirst"), 1);
    EXPECT_EQ(Stored(std::string("PetA") + other + "IsSelect"), 0);
    // Not 1 instead of equal to 0: an item that was never bought may have no entry at all.
    EXPECT_NE(Stored(std::string("PetA") + other + "IsBuy"), 1);
  }
  EXPECT_TRUE(items[0]->furniture_is_buy);
  EXPECT_FALSE(items[1]->GetFurnitreIsBuy());
}

TEST_F(FurnitureDataTest, ASecondVisitShowsTheStoredChoiceNotTheAuthoredOne) {
  auto first = Visit(0);
  // The old choice is cleared by hand, as each call is made on one item; clearing the others is
  // the work of SelectCurrentTag, tested below.
  first[0]->SetFurnitreIsSelect(false);
  first[2]->SetFurntureIsBuy();
  first[2]->SetFurnitreIsSelect(true);

  auto second = Visit(0);
  EXPECT_FALSE(second[0]->furniture_is_slelect);  // authored true, stored 0
  EXPECT_TRUE(second[2]->furniture_is_slelect);
  EXPECT_EQ(Stored("PetAOakIsBuy"), 1);            // ownership is never cleared
  EXPECT_EQ(Stored("PetARoseIsSelect"), 1);
}

TEST_F(FurnitureDataTest, EachHouseKeepsItsOwnEntriesForTheSameItem) {
  auto puppy = Visit(0);
  puppy[1]->SetFurntureIsBuy();
  puppy[1]->SetFurnitreIsSelect(true);
  puppy[0]->SetFurnitreIsSelect(false);

  // The puppy's changes are all made before this visit, because it switches the entered house for
  // the whole program.
  auto kitty = Visit(1);
  EXPECT_EQ(kitty[0]->SaveName(), "PetB");
  EXPECT_TRUE(kitty[0]->furniture_is_slelect);  // a first visit of its own
  EXPECT_FALSE(kitty[1]->GetFurnitreIsBuy());
  EXPECT_EQ(Stored("PetBSkyIsSelect"), 0);
  EXPECT_EQ(Stored("PetASkyIsSelect"), 1);
  EXPECT_EQ(Stored("PetAOakIsSelect"), 0);
  EXPECT_EQ(Stored("PetBOakIsSelect"), 1);
}

TEST_F(FurnitureDataTest, ATagOutsideThePetsFallsBackToThePuppysHouse) {
  GamePrefsKey::CurrentSelectHouseTag = 12;
  // Tag 12 names no pet, so the key starts with PetA. The item needs no Init to build its key.
  EXPECT_EQ(Item("Oak")->KeyOf("IsBuy"), "PetAOakIsBuy");
}

// Both holders of items store one choice the same way.
struct SelectCase {
  const char* name;
  // Wraps a holder's own call, so that one test body can drive both kinds; the int is the index of
  // the item to choose.
  std::function<void(std::vector<std::shared_ptr<FurnitureData>>&, int)> select;
};
// GoogleTest finds this by its name and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.name; }

class SelectCurrentTagTest : public FurnitureDataTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectCurrentTagTest, StoresTheOneChoiceAndClearsTheRest) {
  std::vector<std::shared_ptr<FurnitureData>> items = {Item("A", true), Item("B"), Item("C"), Item("D")};
  for (const auto& item : items) item->Init();
  // The choice moves from item 0, the authored one, to item 2, so the test sees an old choice
  // cleared as well as a new one set.
  GetParam().select(items, 2);
  const int expected[] = {0, 0, 1, 0};
  for (size_t j = 0; j < items.size(); ++j) {
    SCOPED_TRACE(items[j]->furniture_name);
    EXPECT_EQ(Stored("PetA" + items[j]->furniture_name + "IsSelect"), expected[j]);
    // The flag in memory must follow the store, or the item would show one choice now and another
    // on the next visit.
    EXPECT_EQ(items[j]->furniture_is_slelect, expected[j] == 1);
  }
  EXPECT_EQ(Stored("PetAAIsBuy"), 1);  // choosing buys nothing and sells nothing
  EXPECT_NE(Stored("PetACIsBuy"), 1);
}

// The last argument names each run after its case, so a failure reads as Reaction or
// DataCollection and not as a number. Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Holders, SelectCurrentTagTest,
    ::testing::Values(SelectCase{"Reaction",
                                 [](std::vector<std::shared_ptr<FurnitureData>>& items, int tag) {
                                   ReplacFurnitureReaction reaction;
                                   // The vector is copied but its shared pointers lead to the same
                                   // items, so the test sees the changes through its own list.
                                   reaction.furnituredatas = items;
                                   reaction.SelectCurrentTag(tag);
                                 }},
                      SelectCase{"DataCollection",
                                 [](std::vector<std::shared_ptr<FurnitureData>>& items, int tag) {
                                   // This holder is a component, so unlike the reaction it needs
                                   // an object to live on.
                                   GameObject& holder = GameObject::Create("Holder");
                                   FurnitureDataCollection& collection = holder.AddComponent<FurnitureDataCollection>();
                                   collection.furnituredatas = items;
                                   collection.SelectCurrentTag(tag);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brimble
