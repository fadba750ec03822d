/*
 * Plays `_clip` anew at each visibility event, keeping no state between them.
 */
#include "town/became_sound.h"

#include "shell/audio_manager.h"

namespace brimble {

void BecameSound::OnBecameVisible() { AudioManager::PlaySound(_clip); }

}  // namespace brimble
