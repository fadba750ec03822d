#pragma once
// The arithmetic-quiz scene "GameMath": the kit's frame, the menu, the exercise with its time bar and four
// big answer buttons, the sound switch, and the game.

#include "platform/core/engine.h"

namespace brimble {

void BuildGameMath(Scene& scene);

}  // namespace brimble
