#include "pet/player_info.h"

#include "platform/store/settings_store.h"
#include "shell/game_prefs_key.h"

namespace brimble {

void PlayerInfo::InitPlayerData() {
  if (PlayerName != "PetA" || PlayerPrefs::GetInt("IsFirst", 1) != 1) return;
  PlayerPrefs::SetInt("IsFirst", 0);
  GamePrefsKey::SavePlayerIsBuy("PetA", true);
}

}  // namespace brimble
