/*
 * Keeps the stored game state behind one set of static functions. Coins are read through
 * GetGameCoins, which replaces a negative value with the default, and written by AddGameCoins or
 * Purchase, which then read the balance back and refresh the labels. Sound, music and bought flags
 * are stored as 1 or 0, while the run-only values stay in memory and go back to their first state
 * in ResetRunState.
 */
#include "shell/game_prefs_key.h"

#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "indoor/ui_p_layer_in_door.h"
#include "platform/ui/ui_camera.h"
#include "town/ui_control.h"
#include "town/ui_p_layer_out_door.h"

namespace brimble {

namespace {
constexpr const char* kPetNames[] = {"PetA", "PetB", "PetC", "PetD", "PetE",
                                     "PetF", "PetG", "PetH", "PetI", "PetJ"};

// A key never written reads as 1, so sound and music start switched on.
bool ReadSwitch(const char* key) { return PlayerPrefs::GetInt(key, 1) == 1; }
}  // namespace

// A negative balance can only come from outside the game: it reads as a fresh install's.
int GamePrefsKey::GetGameCoins() {
  const int coins = PlayerPrefs::GetInt("GameCoins", kDefaultCoins);
  if (coins >= 0) return coins;
  // The last reported value is remembered, so repeated reads of the same negative balance log
  // once.
  static int reported = 0;
  if (reported != coins) Log::Warning("settings: the stored 'GameCoins' {} is negative; it reads as {}", coins, kDefaultCoins);
  reported = coins;
  return kDefaultCoins;
}

namespace {
// The sum is taken in 64 bits and then limited: 30 coins with a change of -50 give 0, and
// 2147483600 with 100 give 2147483647.
int ClampedBalance(int coins, long long change) {
  const long long sum = static_cast<long long>(coins) + change;
  return sum < 0 ? 0 : (sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum));
}

// Every coin label on screen, in this order; each HUD may be absent from the scene.
void ShowBalance(int total) {
  if (UIControl::instance) UIControl::instance->ChangeCurrentCoin(total);
  if (UIPLayerInDoor::instance) UIPLayerInDoor::instance->ChangeCurrentCoin(total);
  if (UIPLayerOutDoor::instance) UIPLayerOutDoor::instance->ChangeCoinNum(total);
}
}  // namespace

bool GamePrefsKey::AddGameCoins(int Coins) {
  const bool stored = PlayerPrefs::SetInt("GameCoins", ClampedBalance(GetGameCoins(), Coins));
  ShowBalance(GetGameCoins());
  return stored;
}

GamePrefsKey::PurchaseResult GamePrefsKey::Purchase(int price, SettingsTransaction goods) {
  const int coins = GetGameCoins();
  // A negative price is refused too, since subtracting it would add coins; a price equal to the
  // balance passes and leaves 0.
  if (price < 0 || coins < price) return PurchaseResult::TooFewCoins;
  goods.SetInt("GameCoins", coins - price);
  if (!PlayerPrefs::Commit(goods)) return PurchaseResult::NotStored;
  ShowBalance(GetGameCoins());
  return PurchaseResult::Bought;
}

std::string GamePrefsKey::GetTownName() { return PlayerPrefs::GetString("GameTownName", kDefaultTownName); }

void GamePrefsKey::SetTownName(const std::string& _townname) {
  PlayerPrefs::SetString("GameTownName", _townname);
  if (UIControl::instance) UIControl::instance->ChangeCurrentTownName(_townname);
}

void GamePrefsKey::SaveIsSound(bool is_var) { PlayerPrefs::SetInt("IsSound", is_var ? 1 : 0); }
bool GamePrefsKey::GetIsSound() { return ReadSwitch("IsSound"); }
void GamePrefsKey::SaveIsMusic(bool is_var) { PlayerPrefs::SetInt("IsMusic", is_var ? 1 : 0); }
bool GamePrefsKey::GetIsMusic() { return ReadSwitch("IsMusic"); }

void GamePrefsKey::SavePlayerIsBuy(const std::string& goods_name, bool is_var) {
  PlayerPrefs::SetInt("buy" + goods_name, is_var ? 1 : 0);
}

// Reads the "buy" prefix that SavePlayerIsBuy writes, so goods passed to Purchase need the same
// key to count as bought here.
bool GamePrefsKey::getPlayerIsBuy(const std::string& goods_name) {
  return PlayerPrefs::GetInt("buy" + goods_name, 0) == 1;
}

std::string GamePrefsKey::GetPetName(int _pet_tag) {
  return (_pet_tag >= 1 && _pet_tag <= 9) ? kPetNames[_pet_tag] : kPetNames[0];
}

// An unknown name returns 0, the same as "PetA".
int GamePrefsKey::GetPetTag(std::string_view _pet_name) {
  for (int tag = 0; tag < 10; ++tag)
    if (_pet_name == kPetNames[tag]) return tag;
  return 0;
}

bool GamePrefsKey::IsMouseOverUI() { return UICamera::IsMouseOverUI(); }

// These values repeat the initialisers in the header: change both together.
void GamePrefsKey::ResetRunState() {
  ads_show_count = 0;
  ads_show_max = 0;
  CurrentSelectHouseTag = 0;
  IsFirstLoad = true;
  PetPrice = {0, 100, 200, 200, 300, 400, 400, 500, 600, 700};
}

}  // namespace brimble
