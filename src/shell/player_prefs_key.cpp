/*
 * Tells when a click belongs to the promotion window, open or just closed, and restores the
 * run-only values.
 */
#include "shell/player_prefs_key.h"

#include "platform/core/time.h"
#include "platform/promo/cross_promotion.h"

namespace brimble {

bool PlayerPrefsKey::IsMouseOverUGUI() {
  if (CrossPromotion::IsPointerOverWindow()) return true;
  return Time::time() - MoreCloseTime < 0.5f;
}

void PlayerPrefsKey::ResetRunState() {
  IsShowNetMore = false;
  SafeArea = {0, 0, 800, 480};
  MoreCloseTime = 0;
}

}  // namespace brimble
