#include "shell/player_prefs_key.h"

#include "platform/core/time.h"

namespace brimble {

void PlayerPrefsKey::ResetRunState() {
  IsShowNetMore = false;
  SafeArea = {0, 0, 800, 480};
  MoreCloseTime = 0;
}

}  // namespace brimble
