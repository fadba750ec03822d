#include "pet/player_info.h"

#include "platform/store/settings_store.h"
#include "shell/game_prefs_key.h"

namespace brimble {

void PlayerInfo::InitPlayerData() {
  if (PlayerName != "PetA" || PlayerPrefs::GetInt("IsFirst", 1) != 1) return;
  // The gift and its "given" mark in one commit: a kill between them would lose the pet for good.
  PlayerPrefs::Commit(SettingsTransaction().SetInt("IsFirst", 0).SetInt("buyPetA", 1));
}

}  // namespace brimble
