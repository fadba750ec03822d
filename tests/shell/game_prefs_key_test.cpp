// Game-wide state: defaults of a fresh install, the coin clamp, switches, pet names and tags.

#include <gtest/gtest.h>

#include "shell/shell_fixture.h"

namespace brimble {
namespace {

// Checks the game-wide state through its static functions and, beside them, through the raw stored
// keys, which pins both the key names and the values written under them. Tests often plant a value
// directly in PlayerPrefs, including ones the game would not write itself, and then read it
// through GamePrefsKey to see how it is corrected. Coins, switches and purchases have their own
// rules for values out of range.
class GamePrefsKeyTest : public testing::ShellTest {};

TEST_F(GamePrefsKeyTest, AFreshInstallReadsItsDefaults) {
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 200);
  EXPECT_EQ(GamePrefsKey::GetTownName(), "Mossvale");
  EXPECT_TRUE(GamePrefsKey::GetIsSound());
  EXPECT_TRUE(GamePrefsKey::GetIsMusic());
  for (int tag = 0; tag < 10; ++tag) EXPECT_FALSE(GamePrefsKey::getPlayerIsBuy(GamePrefsKey::GetPetName(tag)));
  EXPECT_TRUE(GamePrefsKey::IsFirstLoad);
  EXPECT_EQ(GamePrefsKey::CurrentSelectHouseTag, 0);
  // The index is the pet tag: tag 0 costs nothing and tag 9 costs 700.
  EXPECT_EQ(GamePrefsKey::PetPrice, (std::array<int, 10>{0, 100, 200, 200, 300, 400, 400, 500, 600, 700}));
}

TEST_F(GamePrefsKeyTest, CoinsNeverGoBelowZeroAndEveryAddIsStored) {
  PlayerPrefs::SetInt("GameCoins", 50);
  // 50 - 80 would be -30 and is stored as 0. The shortfall is not remembered, so adding 35 next
  // gives 35.
  GamePrefsKey::AddGameCoins(-80);
  EXPECT_EQ(PlayerPrefs::GetInt("GameCoins", -1), 0);
  GamePrefsKey::AddGameCoins(35);
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 35);

  PlayerPrefs::DeleteKey("GameCoins");
  GamePrefsKey::AddGameCoins(0);  // still writes the balance
  EXPECT_TRUE(PlayerPrefs::HasKey("GameCoins"));
  EXPECT_EQ(PlayerPrefs::GetInt("GameCoins"), 200);
}

TEST_F(GamePrefsKeyTest, AHugeRewardStopsAtTheLargestBalanceInsteadOfWrapping) {
  PlayerPrefs::SetInt("GameCoins", INT32_MAX - 5);
  // The sum would pass INT32_MAX by 44, so it is held at the maximum.
  GamePrefsKey::AddGameCoins(49);
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), INT32_MAX);
}

TEST_F(GamePrefsKeyTest, ANegativeStoredBalanceReadsAsAFreshInstallsAndIsSaidOnce) {
  PlayerPrefs::SetInt("GameCoins", -40);
  LogCapture log;
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 200);
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 200);
  EXPECT_EQ(log.Warnings().size(), 1u);
  // The sum is 200 + 5, not -40 + 5.
  GamePrefsKey::AddGameCoins(5);  // spending and earning start from the valid balance
  EXPECT_EQ(PlayerPrefs::GetInt("GameCoins"), 205);
}

TEST_F(GamePrefsKeyTest, APurchaseTakesThePriceAndStoresTheGoodsTogetherOrNotAtAll) {
  PlayerPrefs::SetInt("GameCoins", 250);
  EXPECT_EQ(GamePrefsKey::Purchase(300, SettingsTransaction().SetInt("buyPetE", 1)),
            GamePrefsKey::PurchaseResult::TooFewCoins);
  EXPECT_FALSE(PlayerPrefs::HasKey("buyPetE"));
  // A negative price is refused like one that is too high; taken literally it would pay out 5
  // coins.
  EXPECT_EQ(GamePrefsKey::Purchase(-5, SettingsTransaction().SetInt("buyPetE", 1)),
            GamePrefsKey::PurchaseResult::TooFewCoins);
  // A price equal to the balance is allowed, and both goods keys are stored along with the new
  // balance of 0.
  EXPECT_EQ(GamePrefsKey::Purchase(250, SettingsTransaction().SetInt("buyPetE", 1).SetInt("PetEIsBuy", 1)),
            GamePrefsKey::PurchaseResult::Bought);
  EXPECT_EQ(GamePrefsKey::GetGameCoins(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("buyPetE"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PetEIsBuy"), 1);
}

TEST_F(GamePrefsKeyTest, SwitchesAreOnOnlyForExactlyOne) {
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (auto [stored, on] : cases) {
    PlayerPrefs::SetInt("IsSound", stored);
    PlayerPrefs::SetInt("IsMusic", stored);
    EXPECT_EQ(GamePrefsKey::GetIsSound(), on) << stored;
    EXPECT_EQ(GamePrefsKey::GetIsMusic(), on) << stored;
  }
  GamePrefsKey::SaveIsSound(true);
  EXPECT_EQ(PlayerPrefs::GetInt("IsSound"), 1);
  GamePrefsKey::SaveIsMusic(false);
  // The fallback of 7 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("IsMusic", 7), 0);
}

TEST_F(GamePrefsKeyTest, BoughtPetsAreStoredUnderBuyAndTheirName) {
  GamePrefsKey::SavePlayerIsBuy("PetC", true);
  EXPECT_EQ(PlayerPrefs::GetInt("buyPetC"), 1);
  EXPECT_TRUE(GamePrefsKey::getPlayerIsBuy("PetC"));
  GamePrefsKey::SavePlayerIsBuy("PetC", false);
  EXPECT_FALSE(GamePrefsKey::getPlayerIsBuy("PetC"));
  // As with the switches, only a stored 1 counts as bought.
  PlayerPrefs::SetInt("buyPetD", 3);
  EXPECT_FALSE(GamePrefsKey::getPlayerIsBuy("PetD"));
}

TEST_F(GamePrefsKeyTest, PetNamesAndTagsMapBothWays) {
  // Tags outside 0 to 9 fall back to PetA.
  const std::pair<int, const char*> names[] = {{0, "PetA"}, {1, "PetB"}, {9, "PetJ"}, {10, "PetA"}, {-3, "PetA"}};
  for (auto [tag, name] : names) EXPECT_EQ(GamePrefsKey::GetPetName(tag), name) << tag;
  // Matching is case-sensitive and unknown names give 0, which is also PetA's tag, so a result of
  // 0 does not prove that the name was known.
  const std::pair<const char*, int> tags[] = {{"PetC", 2}, {"PetJ", 9}, {"petc", 0}, {"", 0}, {"PetK", 0}};
  for (auto [name, tag] : tags) EXPECT_EQ(GamePrefsKey::GetPetTag(name), tag) << name;
}

TEST_F(GamePrefsKeyTest, TheTownNameIsStored) {
  GamePrefsKey::SetTownName("Puddleby");
  EXPECT_EQ(GamePrefsKey::GetTownName(), "Puddleby");
  EXPECT_EQ(PlayerPrefs::GetString("GameTownName"), "Puddleby");
}

}  // namespace
}  // namespace brimble
