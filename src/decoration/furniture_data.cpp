/*
 * Reads and writes an item's flags in the stored settings, updating the cached members along the
 * way. Keys are rebuilt on each call from the house selected at that moment, so the same item
 * answers differently once another house is entered.
 */
#include "decoration/furniture_data.h"

#include "platform/store/settings_store.h"
#include "shell/game_prefs_key.h"

namespace brimble {

std::string FurnitureData::SaveName() const {
  return GamePrefsKey::GetPetName(GamePrefsKey::CurrentSelectHouseTag);
}

void FurnitureData::SpecificInit() {
  // A later visit refreshes just the choice; the ownership flag stays as cached until
  // GetFurnitreIsBuy is called.
  if (PlayerPrefs::GetInt(KeyOf(s_isfirst), 0) != 0) {
    GetFurnitreIsSelect();
    return;
  }
  // One commit, "IsFirst" with the rest: a house is never marked initialised without its default choice.
  SettingsTransaction first;
  first.SetInt(KeyOf(s_isselect), furniture_is_slelect ? 1 : 0);
  if (furniture_is_slelect) first.SetInt(KeyOf(s_isbuy), 1);
  first.SetInt(KeyOf(s_isfirst), 1);
  PlayerPrefs::Commit(first);
  if (furniture_is_slelect) furniture_is_buy = true;
}

bool FurnitureData::GetFurnitreIsSelect() {
  // Replaces the authored default; a key never stored reads as 0, not chosen.
  furniture_is_slelect = PlayerPrefs::GetInt(KeyOf(s_isselect), 0) == 1;
  return furniture_is_slelect;
}

void FurnitureData::SetFurnitreIsSelect(bool _is_select) {
  PlayerPrefs::SetInt(KeyOf(s_isselect), _is_select ? 1 : 0);
  furniture_is_slelect = _is_select;
}

bool FurnitureData::GetFurnitreIsBuy() {
  furniture_is_buy = PlayerPrefs::GetInt(KeyOf(s_isbuy), 0) == 1;
  return furniture_is_buy;
}

void FurnitureData::SetFurntureIsBuy() {
  PlayerPrefs::SetInt(KeyOf(s_isbuy), 1);
  furniture_is_buy = true;
}

}  // namespace brimble
