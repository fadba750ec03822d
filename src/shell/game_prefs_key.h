#pragma once
// Game-wide state: the coin balance, pets bought, the town name and the sound switches (stored), and the
// values that live for one run of the game (the chosen house, the first-load flag, ad counters, prices).

#include <array>
#include <string>
#include <string_view>

#include "platform/store/settings_store.h"

namespace brimble {

struct GamePrefsKey {
  GamePrefsKey() = delete;

  // --- stored ---
  static int GetGameCoins();
  // Adds a signed amount (negative to spend), never going below 0, and refreshes every coin label shown.
  // False when the new balance could not be stored: the balance is then unchanged.
  static bool AddGameCoins(int Coins);

  // Buying anything with coins (a pet, a piece of furniture, a mini-game's price): the price leaves the
  // balance and `goods` (the bought flags) are stored in the same commit, so neither can happen without the
  // other. On Bought the coin labels show the new balance; otherwise nothing changed.
  enum class PurchaseResult { Bought, TooFewCoins, NotStored };
  static PurchaseResult Purchase(int price, SettingsTransaction goods);
  static std::string GetTownName();
  static void SetTownName(const std::string& _townname);
  static void SaveIsSound(bool is_var);
  static bool GetIsSound();
  static void SaveIsMusic(bool is_var);
  static bool GetIsMusic();
  static void SavePlayerIsBuy(const std::string& goods_name, bool is_var);
  static bool getPlayerIsBuy(const std::string& goods_name);

  // --- pet names and tags ---
  static std::string GetPetName(int _pet_tag);
  static int GetPetTag(std::string_view _pet_name);

  // A widget of the UI toolkit is under the pointer: touches on the world wait.
  static bool IsMouseOverUI();

  // --- for this run only ---
  static inline int ads_show_count = 0;
  static inline int ads_show_max = 0;
  static inline int CurrentSelectHouseTag = 0;
  static inline bool IsFirstLoad = true;
  static inline std::array<int, 10> PetPrice = {0, 100, 200, 200, 300, 400, 400, 500, 600, 700};

  // Puts the run-only values back to how a cold start finds them.
  static void ResetRunState();

  static constexpr int kDefaultCoins = 200;
  static constexpr const char* kDefaultTownName = "Mossvale";
};

}  // namespace brimble
